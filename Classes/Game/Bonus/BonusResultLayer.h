#pragma once
// The result popup that ends a bonus game, built from "BonusResultLayer.csb" by
// BonusRequestManager::showBonusResultLayer: shows "total = win X bet X multiple" and
// the total, reports the total to the reel layer ("NOTIFICATION_LITTLEGAME_FINISHED",
// a long long* valid during the dispatch) and restores the machine when it closes.
//
// Layout widgets (by tag): finish button 216, formula text 217, total label 430
// (bitmap-font label), share button 92 (may be absent). A widget missing from the layout
// is logged and skipped; the popup still closes and reports.
//
// Timing: closes itself kAutoCloseSeconds after initAfterCreateNode unless finished
// first; the close reports once, and the popup's removal cancels the timer.
// Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
class Text;
class TextBMFont;
}  // namespace pf::ui

class BonusResultLayer : public PopupUILayer,
                         public LayoutNodeProtocol,
                         public pf::ui::WidgetCallbackHandler {
public:
    static constexpr const char* kLayoutFile = "BonusResultLayer.csb";
    static constexpr int kFinishButtonTag = 216;
    static constexpr int kFormulaTextTag = 217;
    static constexpr int kTotalLabelTag = 430;
    static constexpr int kShareButtonTag = 92;
    static constexpr float kAutoCloseSeconds = 10.0f;
    static constexpr const char* kWinEffect = "Music/Bigwin/bigWin.mp3";
    static constexpr const char* kAutoCloseKey = "BonusResultLayer::autoClose";

    // A new popup (popup initialisation), autoreleased; null on failure.
    static BonusResultLayer* create();
    // Builds the layout, centres it, initialises and shows it, then setTotalWin(win,
    // multiple). Null (logged) when the layout does not build a BonusResultLayer.
    static BonusResultLayer* open(int win, int multiple);
    // win x the machine's bet x multiple in 64-bit; a negative factor counts as 0 (logged).
    static long long totalOf(int win, int multiple);

    // Binds the widgets; the share button shows only for a Facebook login and not when the
    // server value "WeChatControl" is 0. Stops the background music, plays kWinEffect and
    // schedules autoClose every kAutoCloseSeconds.
    void initAfterCreateNode() override;
    // The layout binds no callbacks by name: empty for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Keeps win and multiple; total = totalOf(win, multiple). Shows "%s = %s X %s X %s" (total,
    // win and bet with thousands separators, the multiple in plain decimal) and the total.
    void setTotalWin(int win, int multiple);

    // Finish: button sound, background music stopped, then the close.
    void finishButtonButtonPressed(pf::Ref* sender);
    // The share button's click: opens the share screen over the popup.
    void weShareButtonButtonPressed(pf::Ref* sender);
    // The timer: button sound, all effects stopped, then the close (first call only).
    void autoClose(float dt);

    int getWin() const { return win_; }
    long long getTotal() const { return total_; }
    int getMultiple() const { return multiple_; }
    pf::ui::Button* getShareButton() const { return shareButton_; }

private:
    // First call only: the button sound, then all effects stopped (`automatic`) or the
    // background music stopped; reports the total, shows the reels and the bottom panel
    // again, empties the little-game node and removes the popup.
    void closeWithResult(bool automatic);

    int win_ = 0;
    long long total_ = 0;
    int multiple_ = 0;
    bool closed_ = false;
    pf::ui::Button* finishButton_ = nullptr;
    pf::ui::Text* formulaText_ = nullptr;
    pf::ui::TextBMFont* totalLabel_ = nullptr;
    pf::ui::Button* shareButton_ = nullptr;
};
