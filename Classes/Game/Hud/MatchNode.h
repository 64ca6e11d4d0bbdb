#pragma once
// The tournament panel of the machine HUD (tag 296 of "GameUILayer.csb", built from
// "MatchNode.csb"): a strip with the player's own rank between the players just above and
// just below, the number of players, the players' ticket total, the time left as text and
// as a bar, and a button that opens the full ranking list ("MatchItem.csb" rows).
//
// The ranking list is either closed (its rows follow every standings update) or open (its
// rows stay as they were when it opened; the fresh standings wait in latestPlayers and
// selfPlayer until it is opened again).
//
// Timing: the countdown "UpdateTime" ticks every 1.0 s of driven time from set-up and is
// restarted by every setRemainTimeSecond; each tick takes one second off a time received
// (it stops at 0 and does nothing before any time came). The ticket total counts up over
// 0.5 s.
// Ownership: built by its layout reader, owned by the HUD; the list holds its model row and
// its cells. Widgets missing from the layout are logged at set-up and skipped. Main thread
// only.

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Game/Widget/ListViewDataSource.h"
#include "Model/MatchPlayer.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

class MatchItem;
class ReuseListView;

namespace pf {
class Sprite;
namespace ui {
class Button;
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace pf

class MatchNode : public pf::Node,
                  public LayoutNodeProtocol,
                  public pf::ui::WidgetCallbackHandler,
                  public ListViewDataSource {
public:
    // The countdown's schedule key.
    static constexpr char kUpdateTimeKey[] = "UpdateTime";
    // Backgrounds of the strip's rows (sprite-frame names): the player's own row, the others.
    static constexpr char kSelfRowFrame[] = "Match/zuo03.png";
    static constexpr char kOtherRowFrame[] = "Match/zuo04.png";
    // The sprite sheet that holds the two row frames.
    static constexpr char kRowSheet[] = "Match/Match.plist";
    // Seconds the ticket total takes to count up.
    static constexpr float kTicketCountSeconds = 0.5f;

    // A new panel, autoreleased; null on failure. Its reader calls it.
    static MatchNode* create();
    // "MatchNode".
    std::string getDescription() const override;

    // Logs the layout's bindings, finds the widgets, binds the two buttons, sets the title,
    // builds the list's model row, makes the panel the list's data source and starts the
    // countdown.
    void initAfterCreateNode() override;
    // The list's rows: listPlayers.
    void updateCellAtIndex(ReuseListView* list, int index, ReuseListViewCell* cell) override;
    int numberOfCellsInListView(ReuseListView* list) override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Keeps and shows fresh standings: the strip always; the list only while it is closed.
    void setPlayersData(std::vector<MatchPlayer> players, MatchPlayer current, MatchPlayer next,
                        MatchPlayer previous);
    // The number of players, as plain decimal.
    void setPlayersNum(int number);
    // The ticket total: jumps there while the label shows "0", counts up to a larger one,
    // jumps down to a smaller one.
    void setTotalTickets(int tickets);
    // Seconds left and the tournament's length; redraws and restarts the countdown.
    void setRemainTimeSecond(int time, int duration);
    int getRemainTimeSecond() const { return remainTimeSecond_; }
    int getDurationSecond() const { return durationSecond_; }
    int getTotalTickets() const { return totalTickets_; }
    // Closes the ranking list.
    void hideRankNode();

    // The time left as "hh:mm:ss" and as the bar's percentage of the length.
    void refreshTime();
    // The ticket-total label (see setTotalTickets); `animate` counts up to a larger total.
    void refreshTotalLottery(bool animate);
    // The strip's rows 0, 1, 2 show previous, current and next.
    void updateShortRank(MatchPlayer current, MatchPlayer next, MatchPlayer previous);
    // Cancels and restarts the countdown.
    void scheduleUpdateTime();
    // Nothing to redraw on the buttons.
    void refreshButton() {}

    // Button handlers (bound at set-up).
    void rankButtonButtonPressed(pf::Ref* sender);
    void closeButtonButtonPressed(pf::Ref* sender);

    // What the list shows, the standings received last, and the bound widgets.
    const std::vector<MatchPlayer>& getListPlayers() const { return listPlayers_; }
    const std::vector<MatchPlayer>& getLatestPlayers() const { return latestPlayers_; }
    pf::Node* getRankListNode() const { return rankListNode_; }
    MatchItem* getSelfItem() const { return selfItem_; }
    ReuseListView* getRankListView() const { return rankListView_; }

private:
    // One row of the strip.
    struct StripRow {
        pf::Sprite* background = nullptr;
        pf::ui::Text* rank = nullptr;
        pf::ui::Text* name = nullptr;
        pf::ui::Text* gold = nullptr;
    };

    void bindWidgets();
    void buildItemModel();
    // Shows `player` in the strip's row `row` (1: the player's own).
    void showStripRow(const StripRow& row, const MatchPlayer& player, bool self);
    // The player's own row and the list from the standings received last.
    void showLatestInList();

    std::vector<MatchPlayer> listPlayers_;
    std::vector<MatchPlayer> latestPlayers_;
    MatchPlayer selfPlayer_;
    int remainTimeSecond_ = -1;
    int durationSecond_ = 0;
    int totalTickets_ = 0;

    pf::ui::Button* rankButton_ = nullptr;
    pf::ui::Text* playersNumText_ = nullptr;
    pf::ui::Button* closeButton_ = nullptr;
    pf::ui::Text* totalTicketsText_ = nullptr;
    pf::ui::Text* remainTimeText_ = nullptr;
    ReuseListView* rankListView_ = nullptr;
    MatchItem* selfItem_ = nullptr;
    pf::Node* rankListNode_ = nullptr;
    StripRow stripRows_[3];
    pf::ui::LoadingBar* remainTimeBar_ = nullptr;
    pf::ui::Text* titleText_ = nullptr;
};
