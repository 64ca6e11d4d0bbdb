/*
 * Provides a container with an optional background image that arranges its children on request.
 * requestDoLayout marks the layout as pending and registers a task; runPendingLayouts later walks
 * the running scene and lays out the marked ones. forceDoLayout does the same work at once and
 * clears the mark. The flag pending_ and the shared set are changed together, so both must be kept
 * in step.
 */
#include "pf/ui/Layout.h"

#include <set>

#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/scene/VisitPhase.h"
#include "pf/ui/Helper.h"

namespace pf::ui {
namespace {

const char* const kLayoutTask = "pf.ui.layout";
constexpr int kBackgroundZ = -100;

// The set holds plain pointers without a reference, so the destructor has to take the layout out.
std::set<Layout*>& pendingLayouts() {
    static std::set<Layout*> pending;
    return pending;
}

// Visits `node` and its subtree in draw order (children with z < 0, the node, the rest).
template <class Fn>
void visitInDrawOrder(Node* node, const Fn& fn) {
    const std::vector<Node*> children = node->getChildren();
    // Relies on the children being sorted by depth, as the first loop stops at the first one that
    // is not negative. With depths -1, 0 and 2 the order is the first child, the node, then the
    // other two.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitInDrawOrder(children[i], fn);
    fn(node);
    for (; i < children.size(); ++i) visitInDrawOrder(children[i], fn);
}

}  // namespace

Layout* Layout::create() { return createAutoreleased<Layout>(); }

Layout::~Layout() { pendingLayouts().erase(this); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

std::string Layout::getDescription() const { return "Layout"; }

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    bgImageFile_ = ResourceData{file, type};
    // An empty name removes the image, and the recorded name is then empty too, so a clone gets
    // none.
    if (file.empty()) {
        if (bgImage_) removeChild(bgImage_);
        bgImage_ = nullptr;
        return;
    }
    if (!bgImage_) {
        bgImage_ = Scale9Sprite::create();
        // Settings made while there was no image were just stored, so they are applied when it is
        // created.
        bgImage_->setScale9Enabled(bgScale9_);
        bgImage_->setCapInsets(bgCapInsets_);
        addChild(bgImage_, kBackgroundZ);
    }
    loadRendererTexture(bgImage_, file, type);
    onSizeChanged();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    bgScale9_ = enabled;
    if (bgImage_) bgImage_->setScale9Enabled(enabled);
    onSizeChanged();
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    bgCapInsets_ = insets;
    if (bgImage_) bgImage_->setCapInsets(insets);
}

void Layout::onSizeChanged() {
    if (!bgImage_) return;
    const Size& size = getContentSize();
    bgImage_->setPosition(size.width / 2, size.height / 2);
    // Without nine-patch the image keeps its own size and is merely centred.
    if (bgScale9_) bgImage_->setPreferredSize(size);
}

void Layout::requestDoLayout() {
    pending_ = true;
    pendingLayouts().insert(this);
    VisitPhase::addTask(kLayoutTask, &Layout::runPendingLayouts);
}

void Layout::forceDoLayout() {
    // Cleared before the work starts, so a request made during doLayout stays pending for a later
    // pass.
    pending_ = false;
    pendingLayouts().erase(this);
    retain();
    doLayout();
    release();
}

void Layout::doLayout() { Helper::doLayout(this); }

void Layout::runPendingLayouts() {
    bool anyRunning = false;
    // Skips the walk through the scene when none of the waiting layouts is on stage. They stay in
    // the set.
    for (const Layout* layout : pendingLayouts()) anyRunning = anyRunning || layout->isRunning();
    if (!anyRunning) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    std::vector<Layout*> due;
    visitInDrawOrder(scene, [&due](Node* node) {
        auto* layout = dynamic_cast<Layout*>(node);
        if (layout && layout->pending_) due.push_back(layout);
    });
    // One layout's work may remove another from the tree, so the whole batch is held until the
    // last loop is done.
    for (Layout* layout : due) layout->retain();
    for (Layout* layout : due) {
        // Checked again because an earlier layout in the batch may have forced this one already.
        if (layout->pending_) layout->forceDoLayout();
    }
    for (Layout* layout : due) layout->release();
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    type_ = layout->type_;
    colorType_ = layout->colorType_;
    bgColor_ = layout->bgColor_;
    bgOpacity_ = layout->bgOpacity_;
    bgScale9_ = layout->bgScale9_;
    bgCapInsets_ = layout->bgCapInsets_;
    // Comes after the nine-patch flag and insets, which setBackGroundImage reads when it creates
    // the sprite.
    if (!layout->bgImageFile_.file.empty())
        setBackGroundImage(layout->bgImageFile_.file, layout->bgImageFile_.type);
    setClippingEnabled(layout->clipping_);
}

}  // namespace pf::ui
