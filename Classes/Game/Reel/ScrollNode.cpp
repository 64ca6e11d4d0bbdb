/*
 * Runs a reel as a ring of 2 x rows nodes, kept sorted by height so that a node's index is its
 * key. Each frame scrollUpdate looks at the lowest node and moves it to the top with a new symbol
 * once it has left the window. stopScroll only stores the symbols; the next wrap starts the
 * braking, and the wraps after it hand out the landing rows. The nodes report back through two
 * counters, and the last one to settle triggers the column-stopped callback. startScroll clears
 * the stop state, so stopScroll has to come after it.
 */
#include "Game/Reel/ScrollNode.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Game/Reel/MachineResource.h"
#include "Manager/SoundManager.h"
#include "Model/Config/SlotConfigMgr.h"
#include "Utils/MathUtils.h"
#include "pf/action/ActionTimeline.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/Sequence.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"

namespace {

constexpr char kScrollUpdateKey[] = "ScrollNode::scrollUpdate";
constexpr pf::Color3B kLit{255, 255, 255};
constexpr pf::Color3B kDimmed{120, 120, 120};

// Views may be null here: playActiveEffect passes none when a winning cell shows no picture.
void tint(pf::Node* view, const pf::Color3B& color) {
    if (view) view->setColor(color);
}

}  // namespace

ScrollNode* ScrollNode::createWithColumnSize(const pf::Size& size, int rows,
                                             const std::vector<SlotConfig>& symbols,
                                             ColumnStoppedCallback columnStopped) {
    auto* column = new (std::nothrow) ScrollNode();
    if (column && column->initWithColumnSize(size, rows, symbols, std::move(columnStopped))) {
        column->autorelease();
        return column;
    }
    delete column;
    return nullptr;
}

// The per-frame timer captures a raw this, so it has to be gone before the column is.
ScrollNode::~ScrollNode() { unscheduleAllCallbacks(); }

bool ScrollNode::initWithColumnSize(const pf::Size& size, int rows, const std::vector<SlotConfig>& symbols,
                                    ColumnStoppedCallback columnStopped) {
    if (!pf::Node::init()) return false;
    // Zero rows would divide by zero in the row height, and an empty symbol set would leave
    // randomSymbol nothing to draw from.
    if (rows <= 0 || symbols.empty()) {
        pf::log("reel column refused: %d rows, %d symbols", rows, static_cast<int>(symbols.size()));
        return false;
    }
    columnStoppedCallback_ = std::move(columnStopped);
    setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    setContentSize(size);
    rowCount_ = rows;
    rowHeight_ = size.height / static_cast<float>(rows);
    // Comes last because the stack is placed from the content size, row count and row height set
    // above.
    setAllIcons(symbols);
    return true;
}

void ScrollNode::setAllIcons(const std::vector<SlotConfig>& symbols) {
    setAppearSlotVector(symbols);
    initIconForColumn();
}

pf::Vec2 ScrollNode::getSlotNodePosition(int k) const {
    if (k < 0 || k >= 2 * rowCount_)
        pf::logAssert(__FILE__, __func__, __LINE__, "最下面可见的index是0，每往上一个，加1");
    return pf::Vec2(getContentSize().width / 2, static_cast<float>(k) * rowHeight_ + rowHeight_ / 2);
}

SlotNode* ScrollNode::getSlotNode(int key) const {
    if (key < 0 || key >= static_cast<int>(slotNodes_.size())) return nullptr;
    return slotNodes_[static_cast<std::size_t>(key)];
}

// Needs a non-empty symbol set. The init checks this, but later calls of setAllIcons or
// setAppearSlotVector do not. The reference points into appearSlotVector_ and ends with the next
// change of the set.
const SlotConfig& ScrollNode::randomSymbol() const {
    const int last = static_cast<int>(appearSlotVector_.size()) - 1;
    return appearSlotVector_[static_cast<std::size_t>(MathUtils::randomInt(0, last))];
}

void ScrollNode::initIconForColumn() {
    for (SlotNode* node : slotNodes_) removeChild(node, true);
    slotNodes_.clear();
    for (int k = 0; k < 2 * rowCount_; ++k) {
        SlotNode* node = SlotNode::createWithSlot(
            randomSymbol(), [this](SlotNode* n) { slotNodeMoveToBottomFinished(n); },
            [this](SlotNode* n) { slotNodeMoveFinished(n); });
        node->setPosition(getSlotNodePosition(k));
        addChild(node);
        slotNodes_.push_back(node);
    }
    iniBigSlot();
}

bool ScrollNode::showsSymbol(int key, int symbolId) const {
    const SlotNode* node = getSlotNode(key);
    return node && node->getSymbolView() && node->getSlotConfig().symbolId == symbolId;
}

// Merges each run of `rows` equal symbols into one big picture held by the run's top node. It
// scans from the top, so an upper run wins over one overlapping it. With 3 rows, key 5 needs keys
// 4 and 3 to match; key 1 would need key -1, for which getSlotNode gives null, so no run reaches
// below the stack.
void ScrollNode::iniBigSlot() {
    for (int k = 2 * rowCount_ - 1; k >= 0; --k) {
        SlotNode* node = slotNodes_[static_cast<std::size_t>(k)];
        if (node->getSlotConfig().bigPicture.empty() || !node->getSymbolView()) continue;
        const int id = node->getSlotConfig().symbolId;
        bool stack = true;
        for (int below = k - 1; below > k - rowCount_ && stack; --below) stack = showsSymbol(below, id);
        if (!stack) continue;
        for (int key = k; key > k - rowCount_; --key) slotNodes_[static_cast<std::size_t>(key)]->removeSlot();
        // Copied so that reload does not receive a reference into the node it is changing.
        const SlotConfig config = node->getSlotConfig();
        node->reload(config, pf::Vec2(0, rowHeight_ / 2), true);
    }
}

// Decides whether the node just wrapped to the top completes a big picture. It must run after the
// rotation and before that node's reload: with 3 rows it compares keys 3 and 4 with the new symbol
// and ignores key 5, which still has its old one. A big view among them means that run is already
// used. On success it also clears the single pictures of keys 3 to 5, so the caller must then
// reload the top node as big.
bool ScrollNode::isBigSlot(const SlotConfig& config) {
    if (config.bigPicture.empty()) return false;
    const int top = 2 * rowCount_ - 1;
    for (int key = rowCount_; key < top; ++key) {
        const SlotNode* node = slotNodes_[static_cast<std::size_t>(key)];
        if (node->getSlotConfig().symbolId != config.symbolId || node->getBigSymbolView()) return false;
    }
    for (int key = rowCount_; key <= top; ++key) slotNodes_[static_cast<std::size_t>(key)]->removeSlot();
    return true;
}

void ScrollNode::startScroll(bool quick) {
    arrivedCount_ = 0;
    settledCount_ = 0;
    willStop_ = false;
    stoppedSlotNodes_.clear();
    stopSlotQueue_.clear();
    stopQueueFront_ = 0;
    for (SlotNode* node : slotNodes_) {
        if (quick)
            node->startMove(kQuickStartSpeed, kQuickMaxSpeed, kQuickSpinUpTime);
        else
            node->startMove(kStartSpeed, kMaxSpeed, kSpinUpTime);
    }
    // The timer stays scheduled after a stop, so a second spin must not add another. At rest the
    // lowest node is inside the window and the check does nothing.
    if (!isScheduled(kScrollUpdateKey)) schedule([this](float) { scrollUpdate(); }, 0, kScrollUpdateKey);
}

// The comparison is exact, so a single node still slightly below its top speed holds back the
// stop.
bool ScrollNode::canStop() const {
    return std::all_of(slotNodes_.begin(), slotNodes_.end(),
                       [](const SlotNode* node) { return node->getCurrentSpeed() == node->getMaxSpeed(); });
}

// Nothing brakes yet. The flag only changes what the next wrap does, so the stop begins with a
// node whose position at the top is known.
void ScrollNode::stopScroll(const std::vector<SlotConfig>& symbols) {
    pf::log("stop scroll = %d", static_cast<int>(symbols.size()));
    PF_ASSERT(static_cast<int>(symbols.size()) == rowCount_, "stop symbols differ from the rows");
    stopSlotQueue_ = symbols;
    stopQueueFront_ = 0;
    willStop_ = true;
}

// A long frame can carry several nodes past the bottom, and after each wrap the next lowest is in
// front. The bound limits a frame to one full round.
void ScrollNode::scrollUpdate() {
    // Every node that crossed the bottom this frame is wrapped, lowest first.
    for (int i = 0; i < 2 * rowCount_ && checkIfNeedMoveToTop(slotNodes_.front()); ++i) {
    }
}

bool ScrollNode::checkIfNeedMoveToTop(SlotNode* node) {
    node->setLocalZOrder(0);
    // Measures the node's upper edge, so a node wraps only when wholly below the window. With 3
    // rows of 100, y = -58 gives -8, and the node goes to 550 - 8 = 542. Keeping the 8 points
    // preserves the even spacing to the node below it at 442.
    const float bottomEdge = node->getPositionY() + rowHeight_ / 2;
    if (bottomEdge > 0) return false;
    const float over = std::fabs(bottomEdge);
    const float top =
        getContentSize().height + rowHeight_ * static_cast<float>(rowCount_ - 1) + rowHeight_ / 2;
    node->setPositionY(top - over);
    // Keeps index equal to key; isBigSlot and getSlotNode depend on it.
    std::rotate(slotNodes_.begin(), slotNodes_.begin() + 1, slotNodes_.end());
    if (!willStop_) {
        const SlotConfig& config = randomSymbol();
        node->reload(config, pf::Vec2(0, rowHeight_ / 2), isBigSlot(config));
        return true;
    }
    collectForStop(node);
    // Only the first collected node starts the braking. Later wraps happen while the nodes are
    // already slowing down and just receive their rows.
    if (stoppedSlotNodes_.size() == 1) startStopOfEveryNode(node);
    return true;
}

void ScrollNode::collectForStop(SlotNode* node) {
    // The number collected so far is the landing row, so this precedes the push_back. With rows of
    // 100 the first node ends at 50, the second at 150.
    node->setFinalPositionY(rowHeight_ * static_cast<float>(stoppedSlotNodes_.size()) + rowHeight_ / 2);
    node->setWillStop(true);
    if (stopQueueFront_ < stopSlotQueue_.size()) {
        PF_ASSERT(static_cast<int>(stoppedSlotNodes_.size()) < rowCount_,
                  "stop symbols left above the window");
        const SlotConfig config = stopSlotQueue_[stopQueueFront_++];
        const bool big = isBigSlot(config);
        pf::log("<<<<<<_willStop>>>>>>bBig==%d>>>>", big ? 1 : 0);
        node->reload(config, pf::Vec2(0, rowHeight_ / 2), big);
    } else {
        const SlotConfig& config = randomSymbol();
        node->reload(config, pf::Vec2(0, rowHeight_ / 2), isBigSlot(config));
    }
    pf::log("<<<<<<push_back>>>>>>bottomSlotNode>>>>");
    stoppedSlotNodes_.push_back(node);
}

// All nodes travel the distance that brings the first collected node to row 0 plus the overshoot.
// With 3 rows of 100 and that node at 542, it is 492 + 16.7 = 508.7. The highest other node, at
// 442, would reach -66.7 and so still wraps, which means every node is collected once. The first
// one dips to 33.3, too high to wrap again.
void ScrollNode::startStopOfEveryNode(const SlotNode* first) {
    const float back = rowHeight_ / 6;
    const float distance = (first->getPositionY() - rowHeight_ / 2) + back;
    for (SlotNode* node : slotNodes_) node->stopMove(node->getCurrentSpeed(), 0, kStopTime, distance, back);
}

void ScrollNode::slotNodeMoveToBottomFinished(SlotNode*) {
    if (++arrivedCount_ != 2 * rowCount_) return;
    SoundManager::getInstance()->playSoundeffect(machineSoundPath("Slot/Music/SlotStop.mp3"));
}

// The list holds all collected nodes, lowest first, so it also includes the rows above the window:
// with 3 rows, entries 0 to 2 are the visible ones. It is a local passed by reference and ends
// with the call.
void ScrollNode::slotNodeMoveFinished(SlotNode*) {
    if (++settledCount_ != 2 * rowCount_) return;
    std::vector<SlotConfig> symbols;
    symbols.reserve(stoppedSlotNodes_.size());
    for (const SlotNode* node : stoppedSlotNodes_) symbols.push_back(node->getSlotConfig());
    willStop_ = false;
    playHitEffect();
    if (columnStoppedCallback_) columnStoppedCallback_(this, symbols);
}

void ScrollNode::playHitEffect() {
    for (SlotNode* node : stoppedSlotNodes_) {
        const SlotConfig& config = node->getSlotConfig();
        if (!config.hitSound.empty())
            SoundManager::getInstance()->playSoundeffect(machineSoundPath(config.hitSound));
        if (config.hitAnimation.empty()) continue;
        pf::ActionTimeline* timeline = config.picture.find(".csb") != std::string::npos
                                           ? pf::LayoutLoader::createTimeline(config.picture)
                                           : nullptr;
        if (!timeline || !timeline->isAnimationInfoExists(config.hitAnimation)) {
            pf::log("hit animation %s skipped: %s is no animated layout", config.hitAnimation.c_str(),
                    config.picture.c_str());
            continue;
        }
        node->runAction(timeline);
        timeline->play(config.hitAnimation, false);
    }
}

void ScrollNode::setSlotNodeColor(const pf::Color3B& color) {
    for (SlotNode* node : slotNodes_) {
        tint(node->getSymbolView(), color);
        tint(node->getBigSymbolView(), color);
    }
}

// Symbol timelines run on the nodes and plain effects on the column, so both are stopped. Several
// plain effects can share the tag, hence the loop. Effects cut short here do not run their
// completion callbacks.
void ScrollNode::stopAllNodeAction() {
    for (SlotNode* node : slotNodes_) {
        node->stopAllActions();
        node->refreshTexture();
    }
    while (getActionByTag(kEffectActionTag)) stopActionByTag(kEffectActionTag);
}

void ScrollNode::playActiveSound(LineCheckResult::SlotWinType type, int sameCount) {
    const int machine = runningMachineId();
    if (type == LineCheckResult::BONUS || type == LineCheckResult::FREE) {
        // A free win uses symbol 1, except on machine 4, where it uses symbol 0 as a bonus does.
        const int symbol = type == LineCheckResult::FREE && machine != 4 ? 1 : 0;
        if (!GetSlotConfigMgr()->init(symbol, machine)) return;
        const std::string sound = GetSlotConfigMgr()->get(symbol, machine).activeSound;
        if (!sound.empty()) SoundManager::getInstance()->playSoundeffect(machineSoundPath(sound));
        return;
    }
    playCommonLineMusic(sameCount);
}

// With n = 5 and no files for 5 and 4, Win3 plays. The search ends at 1, which is played without
// checking that it exists.
void ScrollNode::playCommonLineMusic(int n) {
    const auto path = [](int count) {
        return machineSoundPath("Slot/Music/Win" + std::to_string(count) + ".mp3");
    };
    while (n > 1 && !pf::FileUtils::getInstance()->isFileExist(path(n))) --n;
    SoundManager::getInstance()->playSoundeffect(path(n));
}

bool ScrollNode::playActiveEffect(int row, std::function<void()> callback, int sameCount) {
    (void)sameCount;
    SlotNode* cell = getSlotNode(row);
    if (cell && cell->getSymbolView()) {
        pf::log(">>>>>>slotIndex==%d is not null", row);
        playSymbolEffect(cell, false, callback);
        return true;
    }
    // A big picture belongs to the top node of its run, so the cell's cover is at most rows - 1
    // keys higher. With 3 rows, row 1 looks at keys 1, 2 and 3.
    for (int i = 0; i < rowCount_; ++i) {
        SlotNode* cover = getSlotNode(row + i);
        if (cover && cover->getBigSymbolView() && playSymbolEffect(cover, true, callback)) return true;
    }
    // Nothing shows on the cell (a picture that could not load): the win still takes
    // its time and its continuation runs.
    pf::log("winning cell %d shows no picture", row);
    playPlainEffect(nullptr, callback);
    return true;
}

// A big picture counts as animated when it is a layout and plays the fixed "animation0"; a single
// symbol needs an activeAnimation name. Both kinds are lit first, since the layer may have dimmed
// them.
bool ScrollNode::playSymbolEffect(SlotNode* node, bool big, const std::function<void()>& callback) {
    const SlotConfig& config = node->getSlotConfig();
    const std::string& name = big ? config.bigPicture : config.picture;
    const std::string animation = big ? "animation0" : config.activeAnimation;
    const bool animated = big ? name.find(".csb") != std::string::npos : !animation.empty();
    pf::Node* view = big ? node->getBigSymbolView() : node->getSymbolView();
    if (!animated) {
        tint(view, kLit);
        playPlainEffect(view, callback);
        return true;
    }
    tint(view, kLit);
    playTimelineEffect(node, big, machinePicturePath(name), animation, callback);
    return true;
}

void ScrollNode::playTimelineEffect(SlotNode* node, bool big, const std::string& file,
                                    const std::string& animation, const std::function<void()>& callback) {
    pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline(file);
    if (!timeline->isAnimationInfoExists(animation)) {
        // A symbol whose layout lacks its animation is lit like a still picture.
        pf::log("active animation %s missing in %s", animation.c_str(), file.c_str());
        playPlainEffect(big ? node->getBigSymbolView() : node->getSymbolView(), callback);
        return;
    }
    // Raises the node among its column's nodes and the column among its siblings, so the animation
    // can spread over neighbouring cells.
    node->setLocalZOrder(2);
    setLocalZOrder(2);
    timeline->setAnimationEndCallFunc(animation, [this, node, big, timeline, callback]() {
        pf::log("1010101010101010101010");
        if (big) timeline->gotoFrameAndPause(0);
        node->stopAllActions();
        node->refreshTexture();
        // The view is fetched again because refreshTexture has rebuilt the picture.
        tint(big ? node->getBigSymbolView() : node->getSymbolView(), kDimmed);
        if (callback) callback();
        node->setLocalZOrder(0);
        setLocalZOrder(0);
    });
    node->runAction(timeline);
    timeline->setTag(kEffectActionTag);  // running takes the node's tag; the effect keeps its own
    timeline->play(animation, false);
}

// Runs on the column, not on the view, so the callback still comes after the delay when view is
// null. The view is held as a raw pointer and must last until then; stopAllNodeAction rebuilds the
// pictures and removes this sequence in the same call.
void ScrollNode::playPlainEffect(pf::Node* view, const std::function<void()>& callback) {
    auto* done = pf::CallFunc::create([view, callback]() {
        tint(view, kDimmed);
        if (callback) callback();
    });
    auto* sequence = pf::Sequence::create(pf::DelayTime::create(kPlainEffectTime), done);
    sequence->setTag(kEffectActionTag);
    runAction(sequence);
}
