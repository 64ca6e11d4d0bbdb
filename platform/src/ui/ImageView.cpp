/*
 * Shows one image, either at its own size, stretched by scaling, or as a nine-patch. loadTexture
 * and setTextureRect record the natural size in textureSize_ and pass it to the widget, and
 * onSizeChanged then fits the renderer to the content size. The file, insets and nine-patch flag
 * are remembered so that a clone can repeat the setup.
 */
#include "pf/ui/ImageView.h"

namespace pf::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    auto* view = new (std::nothrow) ImageView;
    if (view && view->init(file, type)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& file, TextureResType type) {
    if (!Widget::init()) return false;
    renderer_ = Scale9Sprite::create();
    if (!renderer_) return false;
    renderer_->setScale9Enabled(false);
    addChild(renderer_, -1);
    ignoreContentAdaptWithSize(true);
    // Without a file the view is still valid and has its renderer, so a texture can be loaded
    // later.
    if (!file.empty()) loadTexture(file, type);
    return true;
}

std::string ImageView::getDescription() const { return "ImageView"; }

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    renderFile_ = ResourceData{file, type};
    if (!loadRendererTexture(renderer_, file, type)) return;
    textureSize_ = renderer_->getContentSize();
    // Insets may have been set before this texture was loaded, so they are applied again.
    renderer_->setCapInsets(capInsets_);
    updateContentSizeWithTextureSize(textureSize_);
}

void ImageView::setTextureRect(const Rect& rect) {
    renderer_->setTextureRect(rect);
    textureSize_ = rect.size;
    updateContentSizeWithTextureSize(textureSize_);
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    renderer_->setScale9Enabled(enabled);
    if (enabled) {
        // The current size is read before the switch to a fixed size and set again after it, so
        // turning the nine-patch on does not resize the view.
        const Size size = getContentSize();
        ignoreContentAdaptWithSize(false);
        setContentSize(size);
        return;
    }
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    renderer_->setCapInsets(insets);
}

Size ImageView::getVirtualRendererSize() const { return textureSize_; }

void ImageView::onSizeChanged() {
    if (!renderer_) return;
    const Size& size = getContentSize();
    renderer_->setPosition(size.width / 2, size.height / 2);
    if (scale9_) {
        // The preferred size does the stretching here, so a scale left from plain mode has to be
        // reset or it would count twice.
        renderer_->setScale(1);
        renderer_->setPreferredSize(size);
        return;
    }
    renderer_->setPreferredSize(textureSize_);
    // The checks for a positive size prevent a division by zero before a texture is loaded. A
    // 50x20 texture in a 100x60 view gets scales 2 and 3.
    const bool stretch = !isIgnoreContentAdaptWithSize() && textureSize_.width > 0 && textureSize_.height > 0;
    renderer_->setScaleX(stretch ? size.width / textureSize_.width : 1);
    renderer_->setScaleY(stretch ? size.height / textureSize_.height : 1);
}

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* model) {
    auto* view = dynamic_cast<ImageView*>(model);
    if (!view) return;
    // Taken before loadTexture, which may change the size to that of the texture. The nine-patch
    // branch puts it back.
    const Size size = getContentSize();
    setCapInsets(view->capInsets_);
    loadTexture(view->renderFile_.file, view->renderFile_.type);
    if (view->scale9_) {
        setScale9Enabled(true);
        setContentSize(size);
    }
}

}  // namespace pf::ui
