#pragma once
// The popup that celebrates a new level inside a slot machine, root of "UpgradeLayer.csb".
// The reel layer opens it when a spin reply reports a level-up (and the server switch
// "UpgradeRewardControl" is on) and hands it the reward. It plays the level-up music and
// two armatures, shows the new level and the reward, bursts coins out of its centre and
// offers the level-up share to Facebook players. Closing opens one unlock popup for each
// open machine the new level unlocks.
//
// Timing: the reward is paid once, in the update in which the "upgrade" armature
// completes its "once" movement, and the popup closes in the same call; without that
// armature it is paid and closed as soon as setGold hands it over. A reward of 0 or less
// pays nothing; a popup closed any other way pays nothing.
// Ownership: the created texts, icon, button and armatures belong to the panel; burst
// coins to the coin layer; all go with the popup. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Animation;
class Armature;
class Sprite;
enum class MovementEventType;
namespace ui {
class Button;
class CheckBox;
class ImageView;
class Layout;
class TextBMFont;
}  // namespace ui
}  // namespace pf

class UpgradeLayer : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    static constexpr const char* kLayout = "UpgradeLayer.csb";

    // A new popup, autoreleased; null on failure. Its reader calls it.
    static UpgradeLayer* create();
    // Builds the layout, centres it, runs initAfterCreateNode and shows it: the spin
    // handling's opening sequence. Null (logged) when the layout does not build one.
    static UpgradeLayer* open();
    // Releases the burst coins' frame animation.
    ~UpgradeLayer() override;

    // Closes without paying, then opens the unlock popups of the machines of the current
    // level that are open (each such machine, open or not, stops the background music).
    void removeUI() override;
    // Builds the celebration (music, armatures, level and reward texts, coin icon, share
    // button, coin burst).
    void initAfterCreateNode() override;
    // Every lookup answers empty: handlers are bound in code.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // The reward, shown as plain decimal text.
    void setGold(int gold);
    int getGold() const { return reward_; }
    // Hands the level-up share (the reward with "," separators) to the Java part.
    void shareButtonButtonPressed(pf::Ref* sender);
    // The "upgrade" armature's movement events: COMPLETE pays and closes.
    void upgradEndCallFun(pf::Armature* armature, pf::MovementEventType type, const std::string& movement);
    // The "lvup" armature's movement events: nothing.
    void lvupEndCallFun(pf::Armature* armature, pf::MovementEventType type, const std::string& movement);

    // Whether the reward was paid.
    bool isPaid() const { return paid_; }
    pf::ui::Button* getShareButton() const { return shareButton_; }
    pf::Node* getCoinLayer() const { return coinLayer_; }

private:
    // Pays the reward once, then closes.
    void payAndClose();
    // One burst coin's flight at angle `degrees` (0 straight up, 90 to the right).
    void flyCoin(pf::Sprite* coin, int degrees);
    // The coin burst around the coin layer's origin.
    void burstCoins();

    int reward_ = 0;
    pf::ui::CheckBox* checkBox_ = nullptr;
    pf::Node* coinLayer_ = nullptr;
    pf::ui::TextBMFont* levelText_ = nullptr;
    pf::ui::TextBMFont* rewardText_ = nullptr;
    pf::ui::ImageView* coinIcon_ = nullptr;
    pf::ui::Layout* panel_ = nullptr;
    pf::ui::Button* shareButton_ = nullptr;
    pf::Armature* upgradeArmature_ = nullptr;
    // The burst coins' eleven-frame animation, shared by their flights (retained).
    pf::Animation* coinAnimation_ = nullptr;
    bool paid_ = false;
};
