#pragma once
// A bitmap-font text. Headless: the font file must exist and its "common lineHeight=N"
// (32 when absent) is the metric size of the label that shows the text. Anchor
// (0.5, 0.5); cascading opacity and colour; the size follows the text. Main thread only.

#include <string>

#include "pf/graphics/Label.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    // Null when the font file does not exist.
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    // "TextBMFont".
    std::string getDescription() const override;

    // At once. A missing file logs "TextBMFont: cannot find %s" and changes nothing;
    // returns whether the font was taken.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    float getLineHeight() const { return label_->getFontSize(); }
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }

    Node* getVirtualRenderer() override { return label_; }
    Size getVirtualRendererSize() const override { return label_->getContentSize(); }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

private:
    Label* label_ = nullptr;
    std::string fntFile_;
};

}  // namespace pf::ui
