#pragma once
// The popup that closes a series of free spins, root of "FreeSpinResultLayer.csb": the
// total won during the series (bitmap-font label, tag 270), the free spins awarded in it
// (tag 271) and the finish button (tag 269). Finishing posts NOTIFICATION_FREE_SPIN_FINISH
// with a pointer to that total (a long long, valid during the synchronous post) and closes.
//
// Timing: with auto close the popup finishes by itself 5.0 s after setFreeSpinWin; an
// earlier press drops the pending auto close, so the total is posted once.
// Ownership: the running scene owns the popup while it is shown. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
class TextBMFont;
}  // namespace pf::ui

class FreeSpinResultLayer : public PopupUILayer,
                            public LayoutNodeProtocol,
                            public pf::ui::WidgetCallbackHandler {
public:
    // Seconds from setFreeSpinWin to the auto close.
    static constexpr float kAutoCloseDelay = 5.0f;

    // A new popup, autoreleased; null on failure. Its reader calls it.
    static FreeSpinResultLayer* create();

    // Binds the finish button and finds both labels.
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Shows `win` and `count` with thousands separators; with `autoClose` finishes by
    // itself after kAutoCloseDelay.
    void setFreeSpinWin(long long win, int count, bool autoClose);
    // Drops the auto close, plays the button sound, posts the total the win label shows
    // and closes. Also run with a null sender by the auto close.
    void finishButtonButtonPressed(pf::Ref* sender);

    // The bound widgets (null when missing from the layout).
    pf::ui::Button* getFinishButton() const { return finishButton_; }
    pf::ui::TextBMFont* getWinText() const { return winText_; }
    pf::ui::TextBMFont* getCountText() const { return countText_; }

private:
    pf::ui::Button* finishButton_ = nullptr;
    pf::ui::TextBMFont* winText_ = nullptr;
    pf::ui::TextBMFont* countText_ = nullptr;
};
