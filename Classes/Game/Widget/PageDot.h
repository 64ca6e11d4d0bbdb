#pragma once
// A small page indicator: a row of dots with the current page's dot highlighted, or the
// text "current/total" when there are more than 10 pages. The dot pictures
// "CommonDot.png" and "CommonPurpleBean.png" are sprite frames of a loaded sheet. The
// dots and the text are children of the widget. Every setter takes effect at once.
// Main thread only.

#include <vector>

#include "pf/base/Geometry.h"
#include "pf/ui/Widget.h"

namespace pf::ui {
class ImageView;
class Text;
}  // namespace pf::ui

class PageDot : public pf::ui::Widget {
public:
    enum class PageDotType { DOT = 0, TEXT = 1 };

    // Distance between the centres of two dots.
    static constexpr float DOT_SPACING = 24;

    // An indicator for `maxCount` pages; autoreleased, null when initialisation fails.
    static PageDot* create(int maxCount);

    // Initialises the widget (anchor at its middle), creates the text (font
    // "fonts/FZLTHJW--GB1-0.ttf", size 30, outline (49, 49, 49, 255) of width 1), then
    // setMaxCount(maxCount). True on success.
    virtual bool initWithMaxCount(int maxCount);
    // The highlighted page, 0 at construction.
    virtual int getSelectedIndex() const { return selectedIndex_; }
    // Highlights dot `index` and shows "index+1/maxCount" ("0/0" without pages); an index
    // without a dot is ignored.
    virtual void setSelectedIndex(int index);
    virtual PageDotType getPageDotType() const { return pageDotType_; }
    // TEXT: the widget takes the text's size (again whenever the text or its size
    // changes) and shows only the text, centred. DOT: only the dots, 24 points apart
    // centre to centre, the widget just wide enough for them.
    virtual void setPageDotType(PageDotType type);

    // Rebuilds max(maxCount, 1) dots, picks the text form above 10 pages and the dots
    // otherwise, and highlights the current index again.
    void setMaxCount(int maxCount);
    int getMaxCount() const { return maxCount_; }
    // The font size of the text.
    void setTextSize(int size);
    // The dots, in order (owned by the widget), and the text.
    const std::vector<pf::ui::ImageView*>& getDots() const { return dots_; }
    pf::ui::Text* getText() const { return text_; }

private:
    PageDot() = default;
    // The dot of `index`, or null.
    pf::ui::ImageView* dot(int index) const;
    // The text form: the widget takes the text's size, the text sits at its centre.
    void fitText();

    std::vector<pf::ui::ImageView*> dots_;
    pf::ui::Text* text_ = nullptr;
    int maxCount_ = 0;
    pf::Size dotSize_;
    PageDotType pageDotType_ = PageDotType::DOT;
    int selectedIndex_ = 0;
};
