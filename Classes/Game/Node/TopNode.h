#pragma once
// The bar across the top of the lobby and of every slot machine: the player's gold,
// tickets, level, experience bar, nickname and head picture, the pending gift and transfer
// counts, the held offer's countdown, the free-spin panel and the ticker of broadcast
// notices, with the shortcut buttons to the other screens and, outside the room list, the
// home button. Built by its reader wherever a layout names the class (its own layout is
// "TopNode.csb": tag 227 in the lobby, 868 in the machine HUD); the holder's layout
// callback runs initAfterCreateNode.
//
// Timing: everything it shows follows the player model's refresh events synchronously;
// gold and tickets that go up count up over kCountSeconds, the experience bar moves over
// kExpSeconds (across a level: to 100 %, to 0, to the new share, within that time). The
// offer countdown ticks every second. Free-spin panel moves take kPanelSeconds; its shown
// flag changes only when a move ends.
// Ownership: widget members point into the bar's own layout tree; listeners, timers and
// actions are bound to the node and end with it. Main thread only.

#include <cstdint>
#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

class CustomClippingNode;
class MarqueeText;
class SettingNode;
class WebImageView;

namespace pf {
class ActionTimeline;
class EventCustom;
class Ref;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class LoadingBar;
class Text;
class TextBMFont;
class Widget;
}  // namespace ui
}  // namespace pf

class TopNode : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // Where the bar is: the room list, the machine list, inside a machine.
    enum Mode { kSelectField = 0, kSelectScene = 1, kInGame = 2 };

    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kExpSeconds = 0.4f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kShortcutStep = 70.0f;
    static constexpr float kIdleAnimationPause = 3.0f;
    static constexpr const char* kCountdownKey = "TopNode::updateRemainTime";

    // A new bar node (mode 0, panel not shown), autoreleased; null on failure. Its reader
    // calls it.
    static TopNode* create();

    void onEnter() override;
    void onExit() override;
    // Binds and fills the bar: the notice manager exists afterwards, the widgets are
    // found and bound, switches applied, the ticker created, listeners registered, the
    // counters filled (the experience bar keeps its layout fill until the first
    // experience event) and the shortcut row laid out. Missing widgets are logged and
    // skipped.
    void initAfterCreateNode() override;

    // Mode setters of the holder; each also shows the head picture. Mode 0 hides the home
    // button, modes 1 and 2 show it.
    void setIsSelectField();
    void setIsSelectScene();
    void setIsInGame();
    Mode getMode() const { return mode_; }

    // Free-spin panel of the machine HUD: show (disables home, count text, moves in, then
    // shown), hide (only once shown: enables home, moves out, then hidden), count text.
    void showFreeSpin(int count);
    void hideFreeSpin();
    void setFreeCount(int count);
    bool isFreeSpinShown() const { return freeSpinShown_; }
    // Grey look and touch off (or the reverse) on the home button.
    void setBottomButtonDisable(bool disabled);

    // Refreshes, each also run by its event. Gold and tickets that went up count up when
    // `animate`; anything else is written at once.
    void refreshGold(bool animate);
    void refreshLottery(bool animate);
    void refreshNickName(bool ignored);
    void updateLevel();
    void refreshExp(bool animate);
    // The experience fill layout follows the bar's width × percent.
    void reloadLayoutSize();
    // Gift and transfer badges: hidden at 0, the number up to 99, "..." from 100 on.
    void refreshGiftCount();
    void refreshGiftNum();
    void refreshHeadImage();
    // Shows the offer button with its countdown while an offer is held; hides it otherwise.
    void updateShopButton();
    void updateRemainTime(float dt);

    // Button handlers.
    void shopButtonPressed(pf::Ref* sender);
    void addgoldButtonLayoutPressed(pf::Ref* sender);
    void sendButtonButtonPressed(pf::Ref* sender);
    void piggyButtonButtonPressed(pf::Ref* sender);
    void talkButtonPressed(pf::Ref* sender);
    void luckyButtonButtonPressed(pf::Ref* sender);
    void rightBottomButtonButtonPressed(pf::Ref* sender);
    void friendButtonButtonPressed(pf::Ref* sender);
    void settingButtonButtonPressed(pf::Ref* sender);
    void rightButtonButtonPressed(pf::Ref* sender);
    // Mode 1: posts NOTIFICATION_SELECT_FIELD; mode 2: back to the lobby through the
    // loading scene (music stopped, the scene swap in the next step); mode 0: the
    // assertion line only.
    void homeButtonButtonPressed(pf::Ref* sender);
    // The home button without a sender.
    void returnToHomeLayer();
    // Unbound: the button sound, then the shop; and nothing.
    void leftButtonButtonPressed(pf::Ref* sender);
    void exchangeButtonButtonPressed(pf::Ref* sender);

    // The ticker's notice: adds "message"."message" to the ticker and records "Index"
    // (64-bit) as the last shown notice. A text that is not JSON is logged and changes
    // nothing; a member of another type is logged and skipped.
    void showNotice(const std::string& noticeJson);

    // Widgets, for the holder and for inspection.
    pf::ui::Button* getHomeButton() const { return homeButton_; }
    pf::ui::LoadingBar* getExpBar() const { return expBar_; }
    MarqueeText* getNoticeTicker() const { return noticeTicker_; }

private:
    // Finds the member widgets in the bar's tag order, binding each button as found.
    void bindWidgets();
    // Hides the widgets the server switches turn off.
    void applySwitches();
    // The bar's idle timeline: a fresh "animation0" at 0.8 speed every 3 s.
    void startIdleAnimation();
    void registerListeners();
    // Visible children of "Buts" at kShortcutStep steps from x 0.
    void layoutShortcutRow();
    // Counts `text` up from its shown number to `value`, or writes `value` at once.
    static void refreshCounter(pf::ui::Text* text, std::uint64_t value, bool animate);
    // Badge shown with n (up to 99, else "...") or hidden at 0.
    static void refreshBadge(pf::ui::ImageView* badge, pf::ui::Text* count, std::size_t n);
    // The experience share of the level in percent, 0 to 100 (a level without need: 100).
    static float expTarget();
    // Sets the experience bar to `percent` at once, with its fill layout and the level.
    void setExpAtOnce(float percent);
    // Opens the page shared by the profile clicks.
    void headClicked(pf::Ref* sender);
    // Fetch then open under the bar.
    void fetchThenOpen(const std::string& command, const std::string& layout);
    // Back to the lobby from the running machine through the loading scene.
    void leaveMachine();

    bool freeSpinShown_ = false;
    Mode mode_ = kSelectField;
    pf::ui::Text* transferCountText_ = nullptr;
    pf::ui::ImageView* transferBadge_ = nullptr;
    pf::ui::Text* giftCountText_ = nullptr;
    pf::ui::ImageView* giftBadge_ = nullptr;
    pf::ui::Text* goldText_ = nullptr;
    pf::ui::Text* offerTimeText_ = nullptr;
    pf::ui::Layout* expFill_ = nullptr;
    pf::ui::Text* nickNameText_ = nullptr;
    pf::ui::TextBMFont* levelText_ = nullptr;
    pf::ui::LoadingBar* expBar_ = nullptr;
    pf::ui::Button* homeButton_ = nullptr;
    pf::ui::Button* settingButton_ = nullptr;
    pf::ui::Button* piggyButton_ = nullptr;
    pf::ui::Button* button1987_ = nullptr;
    pf::ui::Button* friendButton_ = nullptr;
    pf::ui::Button* giftButton_ = nullptr;
    pf::ui::Button* shopButton_ = nullptr;
    pf::ui::Button* transferButton_ = nullptr;
    pf::ui::Button* luckyButton_ = nullptr;
    SettingNode* settingMenu_ = nullptr;
    pf::ui::Button* offerButton_ = nullptr;
    pf::ui::TextBMFont* freeCountText_ = nullptr;
    pf::ui::Text* freeCaption_ = nullptr;
    pf::Sprite* sprite77_ = nullptr;
    WebImageView* headImage_ = nullptr;
    pf::Node* freeSpinPanel_ = nullptr;
    CustomClippingNode* piggyShine_ = nullptr;
    pf::ui::Layout* ticketsPanel_ = nullptr;
    pf::ui::Layout* addGoldArea_ = nullptr;
    pf::ui::Text* ticketsText_ = nullptr;
    MarqueeText* noticeTicker_ = nullptr;
    pf::ui::Button* talkButton_ = nullptr;
    // The idle timeline now on the bar (the previous one is stopped before a new one runs).
    pf::ActionTimeline* idleTimeline_ = nullptr;
};
