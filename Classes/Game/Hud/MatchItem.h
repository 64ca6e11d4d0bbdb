#pragma once
// One row of the tournament panel's ranking list, root of "MatchItem.csb": rank, name and
// gold of one player over a background picture. The list clones the row built from the
// layout for every cell, and each clone binds its own widgets.
//
// Layout widgets (by tag): rank text 199, name text 201, gold text 202, background image
// 559. A missing one is logged at set-up and skipped.
// Ownership: the list owns its cells; the panel owns the model row. Main thread only.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Game/Widget/ReuseListViewCell.h"
#include "Model/MatchPlayer.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class ImageView;
class Text;
}  // namespace pf::ui

class MatchItem : public ReuseListViewCell, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // The picture of the player's own row.
    static constexpr char kSelfBackground[] = "Match/03.png";

    // A new row, autoreleased; null on failure. Its reader and the list's cloning call it.
    static MatchItem* create();
    // "MatchItem".
    std::string getDescription() const override;

    // Finds the three texts and the background image.
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Shows `player`: rank, name, gold (plain decimal); black texts when the name is the
    // player's own nickname, light blue otherwise.
    void setPlayerDate(MatchPlayer player);
    // Gives the row the background of the player's own row.
    void setIsSelf();

    pf::ui::Text* getRankText() const { return rankText_; }
    pf::ui::Text* getNameText() const { return nameText_; }
    pf::ui::Text* getGoldText() const { return goldText_; }

protected:
    // Clones of the model row are MatchItems.
    pf::ui::Widget* createCloneInstance() override;

private:
    pf::ui::Text* rankText_ = nullptr;
    pf::ui::Text* nameText_ = nullptr;
    pf::ui::Text* goldText_ = nullptr;
    pf::ui::ImageView* background_ = nullptr;
};
