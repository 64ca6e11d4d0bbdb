/*
 * Builds the win-line graphics over a reel grid and switches them on, off or into blinking.
 * addRectNode creates one frame and one stencil shape per cell, plus taller stencil shapes
 * spanning several rows; addLines creates one polyline node per line id. All of these start hidden
 * and are kept in tables of child pointers, which the show, hide and blink methods index.
 * addRectNode must run before blinkForLine, since it stores the grid size used to look up line
 * configurations and frames.
 */
#include "Game/Reel/ClippingRectNode.h"

#include <cstdlib>
#include <new>

#include "Game/Node/DrawSegmentNode.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"
#include "pf/action/FadeIn.h"
#include "pf/action/FadeOut.h"
#include "pf/action/RepeatForever.h"
#include "pf/action/Sequence.h"
#include "pf/scene/DrawNode.h"
#include "pf/ui/ImageView.h"

namespace {

constexpr float kPolylineWindowWidth = 770;
constexpr float kSegmentRadius = 4;

pf::Color4F toColor4F(const pf::Color4B& color) {
    return pf::Color4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// Bounds-checked lookup: a bad index gives null, which the callers treat as nothing to do.
pf::Node* at(const std::vector<pf::Node*>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

ClippingRectNode* ClippingRectNode::create() {
    auto* node = new (std::nothrow) ClippingRectNode();
    // The node starts without a stencil; addRectNode supplies it once the grid is known.
    if (node && node->initWithStencil(nullptr)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

std::string ClippingRectNode::getDescription() const { return "ClippingRectNode"; }

void ClippingRectNode::initAfterCreateNode() {}

// Line ids start at 1: id 1 is entry 0, and id 0 becomes index -1 and gives null.
pf::Node* ClippingRectNode::getLineNode(int lineId) const { return at(lineNodes_, lineId - 1); }

pf::Node* ClippingRectNode::getCellFrame(int row, int reel) const {
    // The reel needs its own check because a wrong one can still land inside the table: with 5
    // columns, row 0 and reel 5 would give index 5, which is row 1, reel 0.
    if (reel < 0 || reel >= cols_) return nullptr;
    return at(cellFrames_, row * cols_ + reel);
}

pf::Node* ClippingRectNode::createStencilShape(float height) const {
    auto* shape = pf::DrawNode::create();
    shape->setLineWidth(2);
    shape->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    shape->setContentSize(pf::Size(cellWidth_, height));
    const std::vector<pf::Vec2> corners{pf::Vec2(0, 0), pf::Vec2(0, height), pf::Vec2(cellWidth_, height),
                                        pf::Vec2(cellWidth_, 0)};
    shape->drawPolygon(corners, pf::Color4F{1, 0, 0, 0}, 1, pf::Color4F{0, 1, 0, 1});
    shape->setVisible(false);
    return shape;
}

pf::Node* ClippingRectNode::createRectNodeWithLine(pf::ui::ImageView* lineTemplate) const {
    const float side = cellWidth_;
    // Only the template's height is used, as the line thickness; the template itself is not added
    // to the frame.
    const float thickness = lineTemplate->getContentSize().height;
    auto* frame = pf::Node::create();
    frame->setContentSize(pf::Size(side, side));
    const auto edge = [&](float length, const pf::Vec2& position, float rotation) {
        auto* line = pf::ui::ImageView::create("Common/line.png");
        line->setScale9Enabled(true);
        line->setAnchorPoint(pf::Vec2(0, 0));
        line->setContentSize(pf::Size(length, thickness));
        line->setPosition(position);
        line->setRotation(rotation);
        frame->addChild(line);
    };
    edge(side, pf::Vec2(0, 0), 0);
    edge(side, pf::Vec2(0, side - thickness), 0);
    // The upright edges leave out both corners: with side 100 and thickness 4 they are 92 long and
    // start at 4, between the two horizontal edges.
    edge(side - 2 * thickness, pf::Vec2(0, thickness), -90);
    edge(side - 2 * thickness, pf::Vec2(side - thickness, thickness), -90);
    return frame;
}

void ClippingRectNode::addRectNode(const pf::Size& size, int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    cellWidth_ = size.width / static_cast<float>(cols);
    cellHeight_ = size.height / static_cast<float>(rows);
    auto* stencil = pf::Node::create();
    stencil->setAnchorPoint(pf::Vec2(0, 0));
    auto* lineTemplate = pf::ui::ImageView::create("Common/line.png");
    lineTemplate->setScale9Enabled(true);
    lineTemplate->setAnchorPoint(pf::Vec2(0, 0));
    lineTemplate->setContentSize(pf::Size(cellWidth_, lineTemplate->getContentSize().height));
    // The cells are laid out in the parent's x coordinates, so this node's own x is taken off. It
    // must be positioned before this call, as a later move does not recompute the centres.
    const float x0 = getPositionX();
    cellFrames_.assign(static_cast<std::size_t>(rows * cols), nullptr);
    cellStencils_.assign(static_cast<std::size_t>(rows * cols), nullptr);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            // For a 500 by 300 grid of 3 rows and 5 columns at x 0, row 1, column 2 is centred on
            // (250, 150).
            const pf::Vec2 centre(j * cellWidth_ + cellWidth_ / 2 - x0, i * cellHeight_ + cellHeight_ / 2);
            pf::Node* cell = createStencilShape(cellHeight_);
            cell->setPosition(centre);
            stencil->addChild(cell);
            // Row-major order, the same as in cellFrames_, so one index finds both the frame and
            // the stencil of a cell.
            cellStencils_[static_cast<std::size_t>(i * cols + j)] = cell;
            pf::Node* frame = createRectNodeWithLine(lineTemplate);
            frame->setPosition(centre);
            // Colour and opacity are later set on the frame alone; cascading carries them to its
            // four edge images.
            frame->setCascadeOpacityEnabled(true);
            frame->setCascadeColorEnabled(true);
            frame->setOpacity(255);
            addChild(frame);
            frame->setVisible(false);
            cellFrames_[static_cast<std::size_t>(i * cols + j)] = frame;
        }
    }
    // Each span covers two or more adjacent rows touching the bottom or top of the grid. Three
    // rows give three spans: rows 0-1, 0-2 and 1-2. One row gives -1, meaning none, which is why
    // the table size below is guarded.
    const int spans = 2 * rows - 3;
    spanStencils_.assign(static_cast<std::size_t>(spans > 0 ? spans * cols : 0), nullptr);
    for (int i = 0; i < spans; ++i) {
        // The middle span is the full height and the others lose one cell per step away from it.
        // With 3 rows the heights are 2, 3 and 2 cells, and the centres lie 1, 1.5 and 2 cells up.
        const float height = static_cast<float>(rows - std::abs(i - spans / 2)) * cellHeight_;
        for (int j = 0; j < cols; ++j) {
            pf::Node* span = createStencilShape(height);
            span->setPosition(
                pf::Vec2(j * cellWidth_ + cellWidth_ / 2 - x0, cellHeight_ / 2 * static_cast<float>(i + 2)));
            stencil->addChild(span);
            spanStencils_[static_cast<std::size_t>(i * cols + j)] = span;
        }
    }
    setStencil(stencil);
    setInverted(true);
    setAlphaThreshold(1);
}

void ClippingRectNode::addLines(int maxLine, float height, float width, int rows, int cols) {
    // Half the difference between a column of the 770-wide layout and one of this width: for width
    // 670 and 5 columns, 154 against 134 gives 10.
    const float shift = (kPolylineWindowWidth - width) / static_cast<float>(2 * cols);
    for (int k = 1; k <= maxLine; ++k) {
        const PolylineConfig& polyline = GetPolylineConfigMgr()->get(k, rows, cols);
        const auto mapped = [&](std::size_t p) {
            const pf::Vec2& point = polyline.points[p];
            // y is mirrored within the given height: 50 in a height of 300 becomes 250.
            return pf::Vec2(point.x - static_cast<float>(2 * p - 1) * shift, height - point.y);
        };
        auto* line = pf::Node::create();
        // Each segment joins a point to the one before it, so n points make n - 1 segments.
        for (std::size_t j = 1; j < polyline.points.size(); ++j)
            line->addChild(
                DrawSegmentNode::create(mapped(j - 1), mapped(j), kSegmentRadius, toColor4F(polyline.color)));
        addChild(line);
        line->setVisible(false);
        line->setOpacity(255);
        line->setCascadeOpacityEnabled(true);
        line->setCascadeColorEnabled(true);
        // Appended in id order, so line k sits at entry k - 1, as getLineNode expects. The table
        // is not cleared here, so lines from a second call would land behind the first ones and
        // break that match.
        lineNodes_.push_back(line);
    }
}

// Ends a blink and restores full opacity, as the fade may have been stopped halfway. Visibility is
// left to the caller.
void ClippingRectNode::reset(pf::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setOpacity(255);
}

// Repeats until the node's actions are stopped. Callers reset the node first, or two fades would
// run on it at once.
void ClippingRectNode::runBlink(pf::Node* node) {
    node->runAction(pf::RepeatForever::create(
        pf::Sequence::create(pf::FadeOut::create(kBlinkHalf), pf::FadeIn::create(kBlinkHalf))));
}

void ClippingRectNode::showAllLine(int n) {
    for (int k = 1; k <= n; ++k) {
        pf::Node* line = getLineNode(k);
        // Lines are stored without gaps, so the first missing id means that none follow; n may
        // exceed the number of lines.
        if (!line) return;
        line->setVisible(true);
        reset(line);
    }
}

void ClippingRectNode::hideAllLineAndRect() {
    for (pf::Node* line : lineNodes_) {
        line->setVisible(false);
        reset(line);
    }
    for (pf::Node* frame : cellFrames_) {
        frame->setVisible(false);
        reset(frame);
    }
    for (pf::Node* cell : cellStencils_) cell->setVisible(false);
    for (pf::Node* span : spanStencils_) span->setVisible(false);
}

void ClippingRectNode::blinkLineNotRect(int lineId) {
    pf::Node* line = getLineNode(lineId);
    if (!line) return;
    line->setVisible(true);
    reset(line);
    runBlink(line);
}

void ClippingRectNode::blinkForLine(int lineId, const std::vector<bool>& active) {
    // Besides clearing the previous line, this resets every frame, so the blinks started below do
    // not pile up on old ones.
    hideAllLineAndRect();
    blinkLineNotRect(lineId);
    const PayLineConfig cells = GetPayLineConfigMgr()->get(lineId, rows_, cols_);
    const pf::Color4B color = GetPolylineConfigMgr()->get(lineId, rows_, cols_).color;
    // Entry i of both lists belongs to reel i, and cells.cells[i] is the row the line crosses
    // there. The shorter list sets the end, and reels not marked active are skipped.
    for (std::size_t i = 0; i < active.size() && i < cells.cells.size(); ++i) {
        pf::Node* frame = active[i] ? getCellFrame(cells.cells[i], static_cast<int>(i)) : nullptr;
        if (!frame) continue;
        frame->setColor(pf::Color3B{color.r, color.g, color.b});
        runBlink(frame);
    }
}

void ClippingRectNode::blinkRectNotLine(const std::vector<std::vector<int>>& rowsPerReel) {
    for (std::size_t i = 0; i < rowsPerReel.size(); ++i) {
        for (int row : rowsPerReel[i]) {
            pf::Node* frame = getCellFrame(row, static_cast<int>(i));
            if (!frame) continue;
            frame->setVisible(false);
            // A non-null frame proves that row and reel lie inside the grid, so this index needs
            // no check of its own.
            cellStencils_[static_cast<std::size_t>(row * cols_) + i]->setVisible(false);
        }
    }
}
