#pragma once
// The pay table of the running machine, root of "PayTableDialogLayer.csb": the machine's
// pictures "Game<machine id>/Slot/PayIntro/<page>.png" (pages from 1, consecutive), paged
// with the next (tag 87) and back (tag 88) buttons, closed by the close button (tag 33).
// The background picture (tag 848) fills the screen; the page picture (tag 39) shows each
// page at its texture's own size. A paging button is enabled exactly when the page it
// leads to exists over the search paths (which hold the downloaded machine's folder).
//
// Timing: everything at once, on the main thread. Ownership: a plain layer (not a popup)
// under the HUD's pay-table parent; it removes itself when closed. Opened at page 1.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Layer.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
class ImageView;
}  // namespace pf::ui

class PayTableDialogLayer : public pf::Layer,
                            public LayoutNodeProtocol,
                            public pf::ui::WidgetCallbackHandler {
public:
    // A new layer, autoreleased; null on failure. Its reader calls it.
    static PayTableDialogLayer* create();

    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;
    // Binds the three buttons, sizes the pictures, then the button states and page 1.
    void initAfterCreateNode() override;

    // Loads the picture of `page` into the page picture.
    void showPage(int page);
    // Next enabled when page + 1 exists, back when page - 1 exists.
    void refreshButtonStatus();

    // Button sound, then page + 1 / page - 1 shown, buttons refreshed.
    void nextButtonButtonPressed(pf::Ref* sender);
    void backButtonButtonPressed(pf::Ref* sender);
    // Button sound, then removed from the parent with clean-up.
    void closeButtonButtonPressed(pf::Ref* sender);

    // The page shown (1 at construction).
    int getPage() const { return page_; }
    // The running machine's picture of `page`.
    static std::string pagePicture(int page);

    // The bound widgets (null when missing from the layout).
    pf::ui::Button* getNextButton() const { return nextButton_; }
    pf::ui::Button* getBackButton() const { return backButton_; }
    pf::ui::ImageView* getPagePicture() const { return pagePicture_; }

private:
    // Moves by `step` pages with the button sound.
    void turnPage(int step);

    pf::ui::Button* nextButton_ = nullptr;
    pf::ui::Button* backButton_ = nullptr;
    pf::ui::Button* closeButton_ = nullptr;
    pf::ui::ImageView* background_ = nullptr;
    pf::ui::ImageView* pagePicture_ = nullptr;
    int page_ = 1;
};
