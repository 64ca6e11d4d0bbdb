/*
 * Shows progress by resizing one sprite to the filled share of the bar. Changes of percentage,
 * size or nine-patch mode end in updateBar, which computes anchor, position and width afresh from
 * the stored values. The sprite is created in init, and the setters rely on it being there.
 */
#include "pf/ui/LoadingBar.h"

#include <algorithm>

namespace pf::ui {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    return create(file, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& file, TextureResType type, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(file, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    renderer_ = Scale9Sprite::create();
    if (!renderer_) return false;
    renderer_->setScale9Enabled(false);
    renderer_->setAnchorPoint(Vec2(0, 0.5f));
    addChild(renderer_, -1);
    ignoreContentAdaptWithSize(true);
    return true;
}

std::string LoadingBar::getDescription() const { return "LoadingBar"; }

void LoadingBar::loadTexture(const std::string& file, TextureResType type) {
    // With an empty name the current texture and the recorded file stay in place.
    if (file.empty()) return;
    renderFile_ = ResourceData{file, type};
    if (!loadRendererTexture(renderer_, file, type)) return;
    textureSize_ = renderer_->getContentSize();
    updateContentSizeWithTextureSize(textureSize_);
}

void LoadingBar::setPercent(float percent) {
    // Values outside the range are pulled to its ends, so 130 is stored as 100 and the fill cannot
    // exceed the bar.
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    updateBar();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    renderer_->setScale9Enabled(enabled);
    if (enabled) {
        // Read before the switch to a fixed size and set again after it, so the bar keeps its
        // present size.
        const Size size = getContentSize();
        ignoreContentAdaptWithSize(false);
        setContentSize(size);
        return;
    }
    updateBar();
}

void LoadingBar::onSizeChanged() {
    // The base class may report a size before init has created the sprite.
    if (renderer_) updateBar();
}

// The renderer shows the filled share: its width is percent of the bar's, starting at
// the side of the direction.
void LoadingBar::updateBar() {
    const Size& size = getContentSize();
    // A bar 200 wide at 25 percent is filled for 50.
    const float filled = size.width * percent_ / 100;
    const bool fromLeft = direction_ == Direction::LEFT;
    // The anchor sits on the side where filling starts, so that side stays put while the other
    // moves. Filling from the right in a bar of 200, a width of 50 covers 150 to 200.
    renderer_->setAnchorPoint(Vec2(fromLeft ? 0 : 1, 0.5f));
    renderer_->setPosition(fromLeft ? 0 : size.width, size.height / 2);
    renderer_->setPreferredSize(Size(filled, size.height));
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* model) {
    auto* bar = dynamic_cast<LoadingBar*>(model);
    if (!bar) return;
    // Kept because loadTexture may change the size to that of the texture; the nine-patch branch
    // restores it.
    const Size size = getContentSize();
    capInsets_ = bar->capInsets_;
    direction_ = bar->direction_;
    loadTexture(bar->renderFile_.file, bar->renderFile_.type);
    if (bar->scale9_) {
        setScale9Enabled(true);
        setContentSize(size);
    }
    // Comes last, since its updateBar call also brings the direction assigned above onto the
    // screen.
    setPercent(bar->percent_);
}

}  // namespace pf::ui
