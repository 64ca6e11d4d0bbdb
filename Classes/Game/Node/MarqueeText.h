#pragma once
// The ticker of notices in the lobby's top bar: a clipped strip in which messages scroll
// up one after the other, and messages wider than the strip then scroll sideways.
// Main thread only.
//
// Timing (driven time, from the moment the ticker runs in a scene): the ticker cycles
// from its creation on. Each text waits in the lower (hidden) label for 5 s, scrolls up
// into view in 0.5 s while the shown one scrolls out, and the next text is taken from
// the queue when the scroll ends: at once for a text that fits, or, for a text wider
// than the strip by d, after a 0.5 s pause and a sideways scroll of d / 100 s that ends
// with the text's end in view. With an empty queue the ticker cycles with empty texts
// every 5.5 s. At 60 steps a second a text taken in step N starts scrolling up in step
// N + 300 and is fully in view in step N + 330.

#include <queue>
#include <string>
#include <vector>

#include "pf/scene/Node.h"

namespace pf {
class ClippingNode;
class Label;
}  // namespace pf

class MarqueeText : public pf::Node {
public:
    // Builds and initialises the ticker for a strip of `rect`'s size (the origin is not
    // used) centred on the node, with labels of `font` at `size`; autoreleased. Null
    // when the labels cannot be created (empty or missing font, logged).
    static MarqueeText* create(const pf::Rect& rect, const std::string& font, float size);
    // The node's own init() stays callable beside this one.
    using pf::Node::init;
    bool init(const pf::Rect& rect, const std::string& font, float size);

    // Texts the owner keeps with the ticker; the ticker itself does not show them.
    virtual std::vector<std::string> getBackupTexts() const { return backupTexts_; }
    virtual void setBackupTexts(std::vector<std::string> texts) { backupTexts_ = std::move(texts); }

    // Queues `text` to be shown after those already queued; empty texts are ignored. The
    // ticker is always cycling, so the text is taken at the next refresh.
    void addMessage(const std::string& text);
    // Puts `text` into the lower label now and starts its 5 s wait before moveLabelUp.
    void show(const std::string& text);
    // Scrolls both labels up by the strip's height over 0.5 s, from the next step; the
    // incoming label then settles and starts its sideways scroll.
    void moveLabelUp();
    // Both labels at y 0 (the start): the first stays, the second waits below the strip.
    // Otherwise the label that left at the top stops and waits below the strip, and the
    // one in view rests exactly at y 0.
    void updateLabelPositionToDefault();
    // Shows the next queued message, or the empty text when the queue is empty.
    void refreshLabelInfo();

    // Text colour of both labels, at once.
    void setTextColor(const pf::Color4B& color);
    // Colour and opacity of the clipping node, at once.
    void setBackgroundColor(const pf::Color3B& color);
    void setBackgroundOpacity(unsigned char opacity);
    // Kept unused: picks a random backup text, then answers the fixed text "本地测试用".
    std::string getBackupText();

    // The two labels (children of the clipping node) and the queue, for inspection.
    pf::Label* getFirstLabel() const { return firstLabel_; }
    pf::Label* getSecondLabel() const { return secondLabel_; }
    std::size_t getQueuedCount() const { return messages_.size(); }

private:
    // The label with the smaller y (the second on a tie).
    pf::Label* lowerLabel() const;
    // The incoming label after its scroll: a text wider than the strip scrolls left until
    // its end is in view, then the next text is shown; any other is followed at once.
    void scrollSideways(pf::Label* label);
    // A label of the ticker's font, anchored at its left middle, white, left aligned, at
    // the strip's left edge; null when the font cannot be used.
    pf::Label* createLabel(const std::string& font, float size) const;

    std::vector<std::string> backupTexts_;
    pf::ClippingNode* clippingNode_ = nullptr;
    pf::Rect clipRect_;
    bool running_ = false;
    pf::Label* firstLabel_ = nullptr;
    pf::Label* secondLabel_ = nullptr;
    std::queue<std::string> messages_;
};
