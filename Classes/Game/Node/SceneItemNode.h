#pragma once
// The lobby's tile of one slot machine, root of "SceneItemNode.csb". It shows the machine's
// icon and its state: "Wait" while the server has it closed, a lock with the required
// level, a download marker while the package is missing, the progress while it downloads,
// a paid marker while it must be bought, the "hot" and "new" badges the server names and
// the tournament marker with prize and time. A tap does what the state calls for: ask for
// an app update, unfold the level bubble, offer the purchase, offer the download, report
// a damaged package, or send "enterscene", whose reply opens the machine's loading scene.
//
// Layout widgets, found by tag: lock sign 736, download marker 1085, icon button 585,
// level bubble 737, percent text 113, progress bar 742, download panel 112, level text
// 101, paid marker 855, tournament marker 647, sprite 100, lock cover 107, prize text
// 648, time text 649; by name: "Wait", "hot", "new". The timeline has "show" and "hide".
//
// Timing: the download events change only the download widgets; refreshStatus() redraws
// everything on setData and on NOTIFICATION_SCENE_PAID_SUCCESS. Ownership: a child of its
// machine page; its listeners, glint timers and the callback of an outstanding
// "enterscene" end with it. Main thread only.

#include <string>
#include <utility>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/SceneInfo.h"
#include "Net/HttpMessageHandler.h"
#include "pf/ui/Widget.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class ArmatureAnimation;
class EventCustom;
class Sprite;
namespace ui {
class Button;
class ImageView;
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace pf

class SceneItemNode : public pf::ui::Widget,
                      public LayoutNodeProtocol,
                      public pf::ui::WidgetCallbackHandler,
                      public HttpMessageHandler {
public:
    static constexpr int kLockSignTag = 736;
    static constexpr int kDownloadMarkerTag = 1085;
    static constexpr int kIconButtonTag = 585;
    static constexpr int kLevelBubbleTag = 737;
    static constexpr int kPercentTextTag = 113;
    static constexpr int kProgressBarTag = 742;
    static constexpr int kDownloadPanelTag = 112;
    static constexpr int kLevelTextTag = 101;
    static constexpr int kPaidMarkerTag = 855;
    static constexpr int kMatchMarkerTag = 647;
    static constexpr int kSprite100Tag = 100;
    static constexpr int kLockCoverTag = 107;
    static constexpr int kPrizeTextTag = 648;
    static constexpr int kTimeTextTag = 649;
    // The icon's tint while the machine is closed or locked.
    static constexpr unsigned char kGreyTint = 150;

    // A new tile, autoreleased; null on failure. Its reader calls it.
    static SceneItemNode* create();
    // The (machine id, percent) record of a package download event when it is machine
    // `sceneId`'s; null otherwise (also for a null event or one without a record).
    static const std::pair<int, double>* downloadRecordFor(pf::EventCustom* event, int sceneId);

    // Finds the widgets, binds the icon's tap, hides the state widgets and the tournament
    // marker, starts the icon glint and listens to the download and paid events.
    void initAfterCreateNode() override;

    // Keeps a copy of `machine` and its list position, loads "SceneIcon/SceneIcon%d.png"
    // as the icon (nine-slice off, the image's size) and names the icon button
    // "sceneIcon%d" (the machine id) for play scripts; then refreshStatus().
    void setData(const SceneInfo& machine, int index);
    SceneInfo getSceneInfo() const { return machine_; }
    int getIndex() const { return index_; }
    // Redraws the state from the machine record, the downloader, the installed package,
    // the player's level and bought machines and the server's hot and new lists.
    void refreshStatus();
    // The tap: the first case that applies decides (closed, update, lock, paid, download
    // offer, download running, damaged package, enter).
    void sceneIconButtonButtonPressed(pf::Ref* sender);
    // True while the lock sign is visible.
    bool sceneIsLockByLevel() const;

    // The tournament display: time text "%02d:%02d:%02d" (00:00:00 for a negative time)
    // and the prize, counted up when the shown prize is not "0".
    void setMatchData(int seconds, int prize);
    // The tournament marker; hiding it also resets time "00:00:00" and prize "0".
    void setMatchSpriteVisible(bool visible);
    // The tournament marker with `seconds` and `prize` when tournaments are open and this
    // tile's machine is `matchSceneId`; otherwise the marker hidden (setMatchSpriteVisible).
    void refreshMatchInfo(bool openMatch, int matchSceneId, int seconds, int prize);
    // The prize text: counted from the shown number in 0.5 s when `animate` and the prize
    // is larger, otherwise set at once; a negative prize shows 0.
    void refreshLottery(bool animate);

    // The "enterscene" reply: "canEnter" false is only logged; otherwise the machine's
    // loading scene replaces the running scene.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;

    // Removes the machine's package folder (no caller in the game).
    void deleteSceneDirectory();
    // The icon glint: armature "scene_anm" above the icon, replayed at random intervals.
    void iconAnm();
    void schedule1(float dt);
    void schedule2(float dt);

private:
    void listenToEvents();
    // Steps 3 to 5 of the redraw (download running, installed version, level, purchase);
    // false when the redraw stops before the badges.
    bool refreshPackageState();
    void onDownloadProgress(int sceneId, double percent);
    void onDownloadFinished(int sceneId);
    void onDownloadFailed(int sceneId);
    // Download panel and bar at 0 % shown, percent text "0%", download marker hidden.
    void showDownloadStarted();
    void offerDownload();
    void showLevelBubble();
    void openUpdateDialog();
    void sendEnterScene(const std::string& installedVersion);
    void showBadge(const char* name, const char* globalKey);
    // Plays "once" of the glint and schedules `next` (schedule1 or schedule2) 3 to 50 s later.
    void replayGlint(void (SceneItemNode::*next)(float), const char* nextKey);
    std::string packageDirectory() const;

    SceneInfo machine_;
    int index_ = 0;
    int prize_ = 0;
    pf::Sprite* lockSign_ = nullptr;
    pf::ui::ImageView* downloadMarker_ = nullptr;
    pf::ui::Button* iconButton_ = nullptr;
    pf::Sprite* levelBubble_ = nullptr;
    pf::ui::Text* percentText_ = nullptr;
    pf::ui::LoadingBar* progressBar_ = nullptr;
    pf::ui::ImageView* downloadPanel_ = nullptr;
    pf::ui::Text* levelText_ = nullptr;
    pf::Sprite* paidMarker_ = nullptr;
    pf::Sprite* matchMarker_ = nullptr;
    pf::Sprite* waitSign_ = nullptr;
    pf::Sprite* sprite100_ = nullptr;
    pf::ui::ImageView* lockCover_ = nullptr;
    pf::ui::Text* prizeText_ = nullptr;
    pf::ui::Text* timeText_ = nullptr;
    pf::ArmatureAnimation* iconAnimation_ = nullptr;
};
