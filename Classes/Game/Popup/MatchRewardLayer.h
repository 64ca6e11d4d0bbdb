#pragma once
// The tournament reward popup, root of "MatchRewardLayer.csb": announces a rank and a
// ticket prize and credits the tickets when the player collects them. Nothing in the
// game opens it; layouts and scripts that use it build it through its reader.
//
// Layout widgets (by tag): rank text 603, ticket text 607, collect button 608; missing ones
// are logged at set-up and skipped.
// Timing: set-up replaces the music with the level-up tune (played once). The tickets are
// credited at the first collect press only, and the popup closes at once.
// Ownership: shown on the running scene like every popup, which owns it. Main thread only.

#include <functional>
#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
class Text;
}  // namespace pf::ui

class MatchRewardLayer : public PopupUILayer,
                         public LayoutNodeProtocol,
                         public pf::ui::WidgetCallbackHandler {
public:
    // The tune the popup plays.
    static constexpr char kMusic[] = "Music/Upgrade/LevelUpgrade.mp3";

    // A new popup, autoreleased; null on failure. Its reader calls it.
    static MatchRewardLayer* create();
    // "MatchRewardLayer".
    std::string getDescription() const override;

    // Finds the widgets, binds the collect button, gives it the title shadow, plays the
    // tune and runs the layout's timeline from frame 0 (paused).
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // The rank ("%dth" of the language table) and the tickets (plain decimal) to show.
    void setRankAndTicket(int rank, int tickets);
    // Runs `callback` when the tickets are collected (replaces an earlier one).
    void setCloseCallback(std::function<void()> callback);
    // Credits the tickets (a negative count credits nothing, logged), runs the close
    // callback and closes the popup; later presses do nothing.
    void collectButtonButtonPressed(pf::Ref* sender);

    int getTickets() const { return tickets_; }
    pf::ui::Text* getRankText() const { return rankText_; }
    pf::ui::Text* getTicketText() const { return ticketText_; }

private:
    int tickets_ = 0;
    std::function<void()> closeCallback_;
    bool collected_ = false;
    pf::ui::Text* rankText_ = nullptr;
    pf::ui::Text* ticketText_ = nullptr;
    pf::ui::Button* collectButton_ = nullptr;
};
