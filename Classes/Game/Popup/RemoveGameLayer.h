#pragma once
// The confirmation popup before a machine's download is removed, built by its reader
// wherever a layout names the class (the game's own is "RemoveGameLayer.csb"). Whoever
// opens it hands in its texts and the delete action with setText. Widgets by tag: the
// bitmap-font title 355, the first text 2263, the second text 356, the delete button 357;
// the popup base's "CloseButton" cancels.
//
// Ownership: the running scene owns it while shown; the popup owns the delete action; the
// widget members point into its own layout tree. Main thread only.

#include <functional>
#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
class Text;
class TextBMFont;
}  // namespace pf::ui

class RemoveGameLayer : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // A new popup, autoreleased; null on failure. Its reader calls it.
    static RemoveGameLayer* create();

    // Finds the four widgets (a missing one is logged and left out), binds the delete
    // button and gives its title the common shadow.
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // `first` to the first text, `second` to the second text, `buttonTitle` to the delete
    // button's title; `onDelete` becomes the delete action. `title` is not shown: the
    // layout's bitmap-font title keeps its own text.
    void setText(const std::string& title, const std::string& first, const std::string& second,
                 const std::string& buttonTitle, std::function<void()> onDelete);
    // The button sound, the delete action when one is set, then closes the popup; a popup
    // already closed does nothing, so the action runs at most once.
    void deleteButtonButtonPressed(pf::Ref* sender);

    // The bound widgets (null when missing from the layout).
    pf::ui::TextBMFont* getTitleText() const { return titleText_; }
    pf::ui::Text* getFirstText() const { return firstText_; }
    pf::ui::Text* getSecondText() const { return secondText_; }
    pf::ui::Button* getDeleteButton() const { return deleteButton_; }

private:
    std::function<void()> deleteAction_;
    pf::ui::TextBMFont* titleText_ = nullptr;
    pf::ui::Text* firstText_ = nullptr;
    pf::ui::Text* secondText_ = nullptr;
    pf::ui::Button* deleteButton_ = nullptr;
};
