#pragma once
// The overlay over the reel window that draws the machine's pay lines: one coloured
// polyline per line id, built once from the polyline table, shown all together while the
// player changes the lines and blinked during the result playback. It also builds, per
// cell of the window, a square frame and a stencil cell (and taller stencils spanning
// several rows) for an inverted clipping stencil; they are created hidden and stay hidden.
// The tables are sized from the machine's window, so any number of rows and reels fits.
//
// Timing: a blink is a fade-out of 0.9 s and a fade-in of 0.9 s repeated without end,
// first advanced in the next step. Ownership: lines, frames and stencil shapes are owned
// by the overlay (the stencil container as its stencil). Main thread only.

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/ClippingNode.h"

namespace pf::ui {
class ImageView;
}

class ClippingRectNode : public pf::ClippingNode, public LayoutNodeProtocol {
public:
    // Seconds of each half of a blink.
    static constexpr float kBlinkHalf = 0.9f;

    // An empty overlay, autoreleased; its layout reader calls it.
    static ClippingRectNode* create();

    // "ClippingRectNode".
    std::string getDescription() const override;
    // Nothing: the reel layer calls the builders.
    void initAfterCreateNode() override;

    // Builds the frames and stencil shapes of a window of `size` with `rows` x `cols` cells.
    void addRectNode(const pf::Size& size, int rows, int cols);
    // Builds the pay lines 1 ... maxLine of a window `width` x `height` (polylines are laid
    // out for a window 770 points wide; y counts down from the window's top).
    void addLines(int maxLine, float height, float width, int rows, int cols);
    // Lines 1 ... n shown, their actions stopped, opacity 255.
    void showAllLine(int n);
    // Every line, frame and stencil shape hidden, their actions stopped, opacity 255.
    void hideAllLineAndRect();
    // Line `lineId` shown at opacity 255 and blinking; other lines are left as they are.
    void blinkLineNotRect(int lineId);
    // Everything hidden, then line `lineId` blinks, and for each reel whose flag is true
    // the frame of the line's cell on that reel takes the line's colour and blinks (hidden).
    void blinkForLine(int lineId, const std::vector<bool>& active);
    // The frame and stencil cell of every listed row of each reel hidden.
    void blinkRectNotLine(const std::vector<std::vector<int>>& rowsPerReel);

    // The node of pay line `lineId` (1-based), or null.
    pf::Node* getLineNode(int lineId) const;
    // The frame of the cell on `row` of `reel`, or null.
    pf::Node* getCellFrame(int row, int reel) const;
    // Number of pay lines built.
    int getLineCount() const { return static_cast<int>(lineNodes_.size()); }

private:
    pf::Node* createRectNodeWithLine(pf::ui::ImageView* lineTemplate) const;
    pf::Node* createStencilShape(float height) const;
    static void runBlink(pf::Node* node);
    static void reset(pf::Node* node);

    std::vector<pf::Node*> lineNodes_;  // line id k at k - 1
    int rows_ = 0;
    int cols_ = 0;
    std::vector<pf::Node*> cellFrames_;    // [row * cols + reel]
    std::vector<pf::Node*> cellStencils_;  // [row * cols + reel]
    std::vector<pf::Node*> spanStencils_;  // [i * cols + reel], i = 0 ... 2 x rows - 4
    float cellWidth_ = 0;
    float cellHeight_ = 0;
};
