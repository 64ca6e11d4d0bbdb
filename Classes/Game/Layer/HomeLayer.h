#pragma once
// The lobby, root of "HomeLayer.csb": a horizontal list (a spacer, the tournament item,
// then one ScenePageItem per two machines), the top bar (TopNode, tag 227), the dice-bonus
// collector, the shop and leaderboard buttons. It plays the lobby music, answers the back
// key, asks for the tournament with "sceneinfo" at set-up and, once the first answer has
// come, every kMatchInterval seconds, shows the tournament machine's icon, prize pool and
// remaining time in the tournament item and on that machine's tile, and follows the
// package downloads of the tournament machine over its icon. Room selection switches the
// list to one room's machines.
//
// The login scene and the way back from a machine build it with createFromLayout and hand
// it to SceneManager::runLayer. List order, which other screens rely on: item 0 the
// spacer, item 1 the tournament item, items 2 and up a wrapper each holding one page named
// "ScenePageItem".
//
// Timing: its listeners, touch listener and timers end with it. Ownership: owned by its
// scene; rebuilt on every visit of the lobby. Main thread only.

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/SceneInfo.h"
#include "Net/HttpMessageHandler.h"
#include "pf/scene/Layer.h"
#include "pf/ui/WidgetCallbackHandler.h"

class ScenePageItem;
class TopNode;

namespace pf {
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class ListView;
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace pf

class HomeLayer : public pf::Layer,
                  public LayoutNodeProtocol,
                  public pf::ui::WidgetCallbackHandler,
                  public HttpMessageHandler {
public:
    static constexpr int kButton707Tag = 707;
    static constexpr int kButton708Tag = 708;
    static constexpr int kShopButtonTag = 1886;
    static constexpr int kRankButtonTag = 1917;
    static constexpr int kTopNodeTag = 227;
    static constexpr int kFieldPanelTag = 160;
    static constexpr int kCollectPanelTag = 1048;
    static constexpr int kCountdownPanelTag = 1050;
    static constexpr int kBonusGoldTextTag = 1055;
    static constexpr int kCollectCaptionTag = 1049;
    static constexpr int kCollectTimeTextTag = 1057;
    static constexpr int kCollectButtonTag = 149;
    static constexpr int kDiceSpriteTag = 459;
    static constexpr int kCoinStartTag = 178;
    static constexpr int kCoinEndTag = 177;
    // Seconds between two tournament requests once the first answer has come.
    static constexpr float kMatchInterval = 5.0f;
    // Key of that timer.
    static constexpr const char* kMatchKey = "HomeLayer::setMatchData";
    // The tournament item's size and the spacer's.
    static constexpr float kItemWidth = 250;
    static constexpr float kListHeight = 450;
    static constexpr float kSpacerWidth = 18;

    // A new lobby layer (name "HomeLayer"), autoreleased; null on failure. Its reader calls it.
    static HomeLayer* create();
    // Builds "HomeLayer.csb" with csbNodeLoadCallback, fits it to the window (centred) and
    // runs its initAfterCreateNode: ready for SceneManager::runLayer. Null (logged) when the
    // layout does not build a HomeLayer.
    static HomeLayer* createFromLayout();
    bool init() override;

    // The layer's own, then the lobby's entry checks.
    void onEnterTransitionDidFinish() override;
    // The back key (6) asks the platform for its exit dialog; other keys do nothing.
    void onKeyReleased(int keyCode, pf::Event* event) override;
    // The set-up: widgets, buttons, machine list, music, timeline, listeners, the first
    // "sceneinfo" (busy indicator), the collector's timer, the order re-check, the back key.
    void initAfterCreateNode() override;
    // "collectspecialbonus", "userinfo" and "sceneinfo" replies; other tags are ignored.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;

    // Rebuilds the list: spacer, tournament item, one page per two of `scenes` (room `fieldId`).
    void initPageViewContent(const std::vector<SceneInfo>& scenes, const std::string& fieldId);
    // 916 x 450 with no spacer while the other players are shown, else 1136 x 450 with an
    // 18 x 450 spacer.
    void resetSceneListSize();
    void shopButtonPressed(pf::Ref* sender);
    void exchangeButtonButtonPressed(pf::Ref* sender);
    // Logs the assertion line when a social login has an unpaid connection reward.
    void refreshBottomButton();

    // "sceneinfo" for room "1" without the busy indicator.
    void requestMatchInfo();
    // Takes the tournament of the reply to every page's tiles and the tournament item, and
    // makes sure the kMatchInterval request runs; with no page nothing changes.
    void setMatchData(int sceneId, int timeRemain, int lottery);
    // Marks the tournament machine's tile on every page (when the server's tournament
    // switch is on) and unmarks the others.
    void refreshItemMatchInfo();
    // A tap on the tournament item: the tournament machine's tile is tapped, and the level
    // hint unfolds for 2 s when that machine is locked by level.
    void matchItemPressed();

    // The collector (built later): its redraw, gold display and collect press.
    void refreshColllectButton(float dt);
    void refreshGold(bool animate);
    void collectButtonButtonPressed(pf::Ref* sender);

    // Room selection (no caller in the game yet).
    void enterSelectField();
    void animationShowSelectField();
    // Shows room `fieldId`'s machines (nothing for an empty or unknown id) without animation.
    void setShowExactlyField(const std::string& fieldId, int sceneId, int timeRemain, int lottery);
    void enterSelectScene(int sceneId, int timeRemain, int lottery, bool animated);
    void animationShowSelectScene(int sceneId, int timeRemain, int lottery);

    // The tournament state of the last reply (0 until then).
    int getMatchSceneId() const { return matchSceneId_; }
    int getMatchTimeRemain() const { return matchTimeRemain_; }
    int getMatchLottery() const { return matchLottery_; }
    pf::ui::ListView* getListView() const { return listView_; }
    // The tournament item and its widgets (list item 1).
    pf::ui::Layout* getMatchItem() const { return matchItem_; }
    pf::ui::ImageView* getMatchIcon() const { return matchIcon_; }
    pf::ui::Text* getMatchCountdownText() const { return matchCountdown_; }
    pf::ui::Text* getMatchPrizeText() const { return matchPrize_; }
    pf::ui::ImageView* getLevelHint() const { return levelHint_; }
    TopNode* getTopNode() const { return topNode_; }
    // The machine pages of the list, in list order.
    std::vector<ScenePageItem*> getPages() const;

private:
    void findWidgets();
    void bindButtons();
    void listenToLobbyEvents();
    void listenToDownloads();
    void listenToDiceSprite();
    void buildMatchItem();
    void showDownloadOverlay(double percent);
    void dropDownloadOverlay();
    void unfoldLevelHint();
    // Puts the top bar in room-selection (true) or machine-list mode.
    void setTopBarMode(bool selectField);

    pf::ui::ListView* listView_ = nullptr;
    pf::ui::Button* button707_ = nullptr;
    pf::ui::Button* button708_ = nullptr;
    pf::ui::Button* shopButton_ = nullptr;
    pf::ui::Button* rankButton_ = nullptr;
    TopNode* topNode_ = nullptr;
    pf::ui::Layout* fieldPanel_ = nullptr;
    pf::ui::Text* collectCaption_ = nullptr;
    pf::ui::Button* collectButton_ = nullptr;
    std::vector<pf::ui::LoadingBar*> collectorBars_;
    pf::Sprite* diceSprite_ = nullptr;
    pf::ui::Layout* spacer_ = nullptr;

    int matchSceneId_ = 0;
    int matchTimeRemain_ = 0;
    int matchLottery_ = 0;
    pf::ui::Layout* matchItem_ = nullptr;
    pf::ui::ImageView* matchIcon_ = nullptr;
    pf::ui::Text* matchCountdown_ = nullptr;
    pf::ui::Text* matchPrize_ = nullptr;
    pf::ui::ImageView* levelHint_ = nullptr;
    pf::Sprite* downloadOverlay_ = nullptr;
    pf::ui::Text* downloadOverlayText_ = nullptr;
    bool collectorLogged_ = false;
};
