#pragma once
// The first scene of every run and the scene the game returns to when a reply cannot be
// read. It clears the HTTP cookies, asks for the server's global values, offers the login
// buttons (Facebook, Google Play and, when the server allows it, guest), makes sure the
// default machine's package is present and, on a button, runs the login sequence while it
// preloads the common textures. When login, textures and default machine are all ready it
// hands over to the lobby (HomeLayer through SceneManager::runLayer). Built from
// "LoginScene.csb" (openFromLayout, which gotoLoginScene runs); its tag tells the HTTP framework that the
// login scene is running. Main thread only.
//
// Callbacks it gives away (login sequence, texture preload, package download) never reach
// it once it is destroyed.

#include <memory>

#include "Game/Scene/CommonScene.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/User.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
class Layout;
class Text;
}  // namespace pf::ui

class LoginScene : public CommonScene, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // Tag by which the HTTP framework recognises the login scene.
    static constexpr int kTag = 1004;
    // Tags of the layout's widgets.
    static constexpr int kFacebookButtonTag = 336;
    static constexpr int kGooglePlayButtonTag = 181;
    static constexpr int kWeChatButtonTag = 16;
    static constexpr int kGuestButtonTag = 261;
    static constexpr int kButtonPanelTag = 335;
    static constexpr int kLastUserLabelTag = 100;
    // Seconds between a login button's press and the login's start.
    static constexpr float kPressDelay = 0.1f;

    // A new login scene (tag kTag, name "LoginScene"), autoreleased; null on failure. The
    // layout's reader calls it.
    static LoginScene* create();
    // Builds the scene from "LoginScene.csb" window-sized, laid out, standing on the bottom
    // edge and centred, runs initAfterCreateNode and hands it to SceneManager::runScene
    // (what gotoLoginScene does). A layout that does not give a LoginScene is logged.
    static void openFromLayout();
    // Deletes the HTTP cookie file, empties the player id, goes back to lobby page 0 and
    // creates the login sequence (which starts listening to the platform's login events).
    bool init() override;
    // Detaches its texture-preload callback when the preload still holds it.
    ~LoginScene() override;

    // Set-up after the layout tree exists: scene tag kTag, binds the buttons (guest hidden
    // until the global values arrive, WeChat and Google Play hidden), plays the login music,
    // loads the configuration tables and listens for NOTIFICATION_GETGLOBAL_FINISH.
    void initAfterCreateNode() override;
    // After the scene is on stage: asks for the global values, shows "VY-ZH:<id>" of the last
    // logged-in player (or hides the label) and stores -1 as the last login kind.
    void onEnterTransitionDidFinish() override;

    // On NOTIFICATION_GETGLOBAL_FINISH: shows the guest button unless "GuestLoginEnabled"
    // is 0, and makes sure the default machine is present (a failure opens the
    // "LOAD_RESOURCE_FALIED" dialog, whose buttons try again).
    void refreshButton();
    // Hides the button panel, restarts the texture preload, puts up the busy indicator and
    // runs the login sequence; a failed login gives the panel back and the indicator down.
    void startLogin(User::ThirdLoginType type);
    // Hands over to the lobby when login, textures and default machine are all ready; the
    // lobby replaces this scene at the next step's scene swap. Otherwise nothing.
    void checkIfCanReplaceScene();

    // Button actions: the social ones play the button sound; all start their login
    // kPressDelay seconds later, and a press while one is pending starts nothing more.
    void fbLoginButtonButtonPressed(pf::Ref* sender);
    void gpLoginButtonButtonPressed(pf::Ref* sender);
    void weChatButtonButtonPressed(pf::Ref* sender);
    void guestButtonButtonPressed(pf::Ref* sender);

    bool isResourceLoaded() const { return isResourceLoaded_; }
    bool isLoginFinished() const { return isLoginFinished_; }
    bool isDefaultSceneReady() const { return isDefaultSceneReady_; }

private:
    // At full preload progress: the common textures are ready.
    void onResourceLoaded();
    void scheduleLogin(User::ThirdLoginType type);
    void onLoginFinished(bool loggedIn);
    void onDefaultSceneReady(bool ready);
    void handOverToLobby();

    pf::ui::Button* fbButton_ = nullptr;
    pf::ui::Button* guestButton_ = nullptr;
    pf::ui::Layout* buttonPanel_ = nullptr;
    pf::Node* loginNode_ = nullptr;
    pf::ui::Button* weChatButton_ = nullptr;
    pf::ui::Text* lastUserLabel_ = nullptr;
    bool isResourceLoaded_ = false;
    bool isLoginFinished_ = false;
    bool isDefaultSceneReady_ = false;
    bool handedOver_ = false;
    // Watched (weakly) by every callback the scene gives away.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
