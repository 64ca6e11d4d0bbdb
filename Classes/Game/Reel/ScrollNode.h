#pragma once
// One reel of the machine: twice as many symbol nodes as the reel window has rows,
// stacked from the bottom of the window upwards (key 0 lowest; keys 0 ... rows - 1 are
// the visible rows, the others lie above the window). It spins them, wraps every node
// that passes below the window to the top with a fresh symbol, and once it has the
// server's stop symbols lands them on rows 0 ... rows - 1 (lowest first) with a small
// overshoot and spring-back. When every node has settled it plays the stopped symbols'
// hit sounds and animations and reports its symbols through the column-stopped callback.
// During the result playback it dims its symbols, plays the win sound and runs a winning
// symbol's effect with a completion callback.
//
// Timing: startScroll spins the nodes up over 0.6 s (quick: 0.3 s); the wrap check runs
// every frame in the timer phase, after the nodes have moved. The first wrap after
// stopScroll starts the stop of every node (0.6 s down, then back up a sixth of a row);
// every node that crossed the bottom in a frame is wrapped in that frame, so long frames
// land the same symbols on the same rows. "Game%d/Slot/Music/SlotStop.mp3" plays when the
// last node arrives; the callback runs in the frame the last node settles.
// Ownership: the nodes are children of the column; the callback must not outlive its
// target. Main thread only.

#include <functional>
#include <vector>

#include "Game/Reel/SlotNode.h"
#include "Model/Config/SlotConfig.h"
#include "Model/Spin/LineCheckResult.h"
#include "pf/scene/Node.h"

class ScrollNode : public pf::Node {
public:
    using ColumnStoppedCallback = std::function<void(ScrollNode*, std::vector<SlotConfig>&)>;

    // Tag of the column's own effect actions (and of a symbol's effect timeline).
    static constexpr int kEffectActionTag = 1001;
    // Speeds in points per second and spin-up times in seconds.
    static constexpr float kStartSpeed = 1000, kMaxSpeed = 2000, kSpinUpTime = 0.6f;
    static constexpr float kQuickStartSpeed = 2000, kQuickMaxSpeed = 2200, kQuickSpinUpTime = 0.3f;
    static constexpr float kStopTime = 0.6f;
    // Seconds a winning symbol without an animation stays lit.
    static constexpr float kPlainEffectTime = 2.7f;

    // A column of `size` with `rows` visible rows and the symbols that may show on it;
    // autoreleased; null when the init fails (no rows, or no symbol).
    static ScrollNode* createWithColumnSize(const pf::Size& size, int rows,
                                            const std::vector<SlotConfig>& symbols,
                                            ColumnStoppedCallback columnStopped);
    ~ScrollNode() override;

    // Engine init, the callback, anchor (0.5, 0.5), content size, rows and row height,
    // then setAllIcons. False without rows or symbols (logged).
    bool initWithColumnSize(const pf::Size& size, int rows, const std::vector<SlotConfig>& symbols,
                            ColumnStoppedCallback columnStopped);
    // The column's symbol set, then a fresh stack of 2 x rows random nodes.
    void setAllIcons(const std::vector<SlotConfig>& symbols);
    // Row k's centre (content width / 2, k x row height + row height / 2); k outside
    // 0 ... 2 x rows - 1 logs the assertion and is computed anyway.
    pf::Vec2 getSlotNodePosition(int k) const;

    // Spins every node up (resets the stop state); may be called at any time.
    void startScroll(bool quick);
    // The stop symbols, lowest visible row first; the next wrap starts the stop. A count
    // other than the rows logs a failed assertion: fewer leave random symbols on the rows
    // above them, more spill into the rows above the window.
    void stopScroll(const std::vector<SlotConfig>& symbols);
    // True when every node is at its top speed.
    bool canStop() const;

    // Tints every node's symbol view and big view.
    void setSlotNodeColor(const pf::Color3B& color);
    // Every node stops its actions and rebuilds its picture; the column stops its effect.
    void stopAllNodeAction();
    // The sound of a win: BONUS the "ActiveSound" of symbol 0, FREE that of symbol 1 (of
    // symbol 0 on machine 4), any other kind "Win%d.mp3" for sameCount or the nearest
    // lower count whose file exists.
    void playActiveSound(LineCheckResult::SlotWinType type, int sameCount);
    // Lights the winning cell on visible `row` (or the big picture covering it) and runs
    // its effect; `callback` (may be empty) runs when the effect ends. Always true.
    bool playActiveEffect(int row, std::function<void()> callback, int sameCount);

    virtual const std::vector<SlotConfig>& getAppearSlotVector() const { return appearSlotVector_; }
    virtual void setAppearSlotVector(const std::vector<SlotConfig>& symbols) { appearSlotVector_ = symbols; }
    virtual bool getWillStop() const { return willStop_; }
    virtual void setWillStop(bool willStop) { willStop_ = willStop; }

    // The node under `key` (0 lowest), or null outside 0 ... 2 x rows - 1.
    SlotNode* getSlotNode(int key) const;
    int getRowCount() const { return rowCount_; }
    float getRowHeight() const { return rowHeight_; }
    // Nodes that arrived / settled since the last startScroll.
    int getArrivedCount() const { return arrivedCount_; }
    int getSettledCount() const { return settledCount_; }

private:
    void initIconForColumn();
    void iniBigSlot();
    bool isBigSlot(const SlotConfig& config);
    bool showsSymbol(int key, int symbolId) const;
    const SlotConfig& randomSymbol() const;
    void scrollUpdate();
    bool checkIfNeedMoveToTop(SlotNode* node);
    void collectForStop(SlotNode* node);
    void startStopOfEveryNode(const SlotNode* first);
    void slotNodeMoveToBottomFinished(SlotNode* node);
    void slotNodeMoveFinished(SlotNode* node);
    void playHitEffect();
    void playCommonLineMusic(int n);
    bool playSymbolEffect(SlotNode* node, bool big, const std::function<void()>& callback);
    void playTimelineEffect(SlotNode* node, bool big, const std::string& file, const std::string& animation,
                            const std::function<void()>& callback);
    void playPlainEffect(pf::Node* view, const std::function<void()>& callback);

    std::vector<SlotConfig> appearSlotVector_;
    std::vector<SlotNode*> slotNodes_;  // index = key; children of the column
    std::vector<SlotConfig> stopSlotQueue_;
    std::size_t stopQueueFront_ = 0;           // next symbol of stopSlotQueue_ to place
    std::vector<SlotNode*> stoppedSlotNodes_;  // collected for the current stop, in order
    ColumnStoppedCallback columnStoppedCallback_;
    bool willStop_ = false;
    int rowCount_ = 0;
    float rowHeight_ = 0;
    int arrivedCount_ = 0;
    int settledCount_ = 0;
};
