/*
 * Pages through numbered pictures, with the files present on the search paths as the only record
 * of how many pages there are. Set-up binds the widgets first, then derives the button states and
 * the picture from the current page number. Each turn changes that number, loads the new picture
 * and works out both buttons again, so the enabled state is what keeps the number within the
 * existing pages.
 */
#include "Game/Layer/PayTableDialogLayer.h"

#include "Game/Reel/MachineResource.h"
#include "Game/Scene/LayoutRoot.h"
#include "Manager/SoundManager.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/ImageView.h"

namespace {

enum WidgetTag { kNextTag = 87, kBackTag = 88, kCloseTag = 33, kBackgroundTag = 848, kPageTag = 39 };

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return layoutWidgetByTag<T>(root, tag, "PayTableDialogLayer");
}

// The range test comes first, so back on page 1 asks for page 0 and gets false without a file
// lookup.
bool pageExists(int page) {
    return page >= 1 && pf::FileUtils::getInstance()->isFileExist(PayTableDialogLayer::pagePicture(page));
}

}  // namespace

PayTableDialogLayer* PayTableDialogLayer::create() { return pf::createAutoreleased<PayTableDialogLayer>(); }

pf::ui::Widget::ClickCallback PayTableDialogLayer::onLocateClickCallback(const std::string& /*name*/) {
    return {};
}

// The number is written without padding: page 2 gives "Slot/PayIntro/2.png" below the machine's
// folder.
std::string PayTableDialogLayer::pagePicture(int page) {
    return machineSoundPath("Slot/PayIntro/" + std::to_string(page) + ".png");
}

void PayTableDialogLayer::initAfterCreateNode() {
    const struct {
        pf::ui::Button** button;
        int tag;
        void (PayTableDialogLayer::*handler)(pf::Ref*);
    } bindings[] = {
        {&nextButton_, kNextTag, &PayTableDialogLayer::nextButtonButtonPressed},
        {&backButton_, kBackTag, &PayTableDialogLayer::backButtonButtonPressed},
        {&closeButton_, kCloseTag, &PayTableDialogLayer::closeButtonButtonPressed},
    };
    for (const auto& binding : bindings) {
        *binding.button = findTagged<pf::ui::Button>(this, binding.tag);
        if (!*binding.button) continue;
        // Copied out of the table because the click runs long after this local array is gone; the
        // lambda must not hold a reference to it.
        const auto handler = binding.handler;
        (*binding.button)->addClickEventListener([this, handler](pf::Ref* sender) {
            (this->*handler)(sender);
        });
    }
    background_ = findTagged<pf::ui::ImageView>(this, kBackgroundTag);
    if (background_) {
        background_->ignoreContentAdaptWithSize(false);
        background_->setContentSize(pf::Director::getInstance()->getVisibleSize());
    }
    pagePicture_ = findTagged<pf::ui::ImageView>(this, kPageTag);
    if (pagePicture_) pagePicture_->ignoreContentAdaptWithSize(true);
    refreshButtonStatus();
    showPage(page_);
}

void PayTableDialogLayer::showPage(int page) {
    if (pagePicture_) pagePicture_->loadTexture(pagePicture(page), pf::ui::Widget::TextureResType::LOCAL);
}

void PayTableDialogLayer::refreshButtonStatus() {
    // With pictures 1 to 3 and page 3 shown, next looks for 4 and is disabled, while back looks
    // for 2 and stays enabled.
    if (nextButton_) nextButton_->setEnabled(pageExists(page_ + 1));
    if (backButton_) backButton_->setEnabled(pageExists(page_ - 1));
}

void PayTableDialogLayer::turnPage(int step) {
    SoundManager::getInstance()->playButtonPressed(0);
    // There is no bounds check here: the step relies on refreshButtonStatus having disabled the
    // button that leads to a missing page.
    page_ += step;
    showPage(page_);
    refreshButtonStatus();
}

void PayTableDialogLayer::nextButtonButtonPressed(pf::Ref* /*sender*/) { turnPage(+1); }

void PayTableDialogLayer::backButtonButtonPressed(pf::Ref* /*sender*/) { turnPage(-1); }

void PayTableDialogLayer::closeButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    // Kept last, since removal can release the final reference to this layer and no member may be
    // used afterwards.
    removeFromParentAndCleanup(true);
}
