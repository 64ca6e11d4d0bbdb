#pragma once
// The top bar's drop-down settings menu, built by its reader inside "TopNode.csb" (tag 29):
// the top button (tag 2) rates the app, the middle one (tag 3, "_middleButton") opens the
// settings page, the bottom one (tag 4, "_bottomButton") the about page. Each button has a
// child text "text"; texts 6 and 7 are the top and middle captions. When the server does
// not allow the rate-us prompt, the middle button goes, the bottom one moves up into its
// place and the top one, captioned as the settings button, opens the settings page. The
// top bar hides the menu when it is built; every press hides it again.
//
// Ownership: the buttons belong to the menu's layout tree; the vector only points at them.
// Main thread only.

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/base/Geometry.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
}

class SettingNode : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // The bottom button's y when the menu has two buttons.
    static constexpr float kTwoButtonBottomY = -178.5f;

    // A new menu, autoreleased; null on failure. Its reader calls it.
    static SettingNode* create();

    // Keeps the menu's position as its origin and collects the buttons in menu order: the
    // top one, the middle one when the AppInfo rate-us switch is on (otherwise it is
    // removed, the bottom one moves to kTwoButtonBottomY and text 6 takes the string of
    // text 7), the bottom one; then binds them. A missing widget is logged and left out.
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // The one handler of every menu button: the button sound, then by the sender's tag 3
    // the settings page, 4 the about page, 2 the store's rate page (the version is marked
    // rated) while the rate-us switch is on and the settings page while it is off; any
    // other tag nothing. The menu then hides itself.
    void buttonClicked(pf::Ref* sender);
    // Binds buttonClicked to every button of the vector (an earlier binding is replaced).
    void addButtonClickEvent();
    // One more button above the others: a clone of the vector's second button captioned
    // `title`, placed where the first button stood (second in menu order), the first raised
    // by the clone's height, the handlers bound again and the menu moved to its origin less
    // that height. Nothing calls it in the game; a menu of fewer than two buttons logs and
    // adds nothing.
    void addNewButton(const std::string& title);
    // Does nothing.
    void showMoreButton() {}

    // The menu buttons in menu order.
    const std::vector<pf::ui::Button*>& getButtons() const { return buttons_; }
    // The menu's position as the layout placed it.
    const pf::Vec2& getOrigin() const { return origin_; }

private:
    std::vector<pf::ui::Button*> buttons_;
    pf::Vec2 origin_;
};
