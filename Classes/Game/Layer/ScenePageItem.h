#pragma once
// One page of the lobby's machine list, root of "ScenePageItem.csb": two machine tiles
// (SceneItemNode, tags 131 and 134) side by side. The lobby builds one page per two
// machines and names it "ScenePageItem" inside its list wrapper. The page also carries a
// tournament refresh of its own (a 1 s countdown and a 5 s "sceneinfo" request) that
// nothing in the game starts; the lobby runs its own.
//
// Ownership: a child of its wrapper in the lobby's list; its timers and the callback of
// an outstanding "sceneinfo" end with it. Main thread only.

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/SceneInfo.h"
#include "Net/HttpMessageHandler.h"
#include "pf/ui/Widget.h"
#include "pf/ui/WidgetCallbackHandler.h"

class SceneItemNode;

class ScenePageItem : public pf::ui::Widget,
                      public LayoutNodeProtocol,
                      public pf::ui::WidgetCallbackHandler,
                      public HttpMessageHandler {
public:
    static constexpr int kFirstTileTag = 131;
    static constexpr int kSecondTileTag = 134;

    // A new page, autoreleased; null on failure. Its reader calls it.
    static ScenePageItem* create();

    // Takes the tiles tagged 131 and 134, in that order, hides both and zeroes the
    // remaining seconds.
    void initAfterCreateNode() override;
    virtual std::string getFieldID() const { return fieldId_; }
    virtual void setFieldID(std::string fieldId) { fieldId_ = std::move(fieldId); }
    // Gives tile i machine scenes[i] at list position startIndex + i and shows it; with one
    // machine the second tile stays hidden; machines beyond two are ignored.
    void setData(const std::vector<SceneInfo>& scenes, int startIndex);
    // The tiles found at set-up (null where the layout has none).
    const std::vector<SceneItemNode*>& getTiles() const { return tiles_; }

    // The page's own tournament refresh: stores the values, restarts the countdown, makes
    // sure the 5 s request runs and redraws the tiles.
    void setMatchData(int sceneId, int timeRemain, int lottery);
    // The 1 s countdown, restarted: each tick takes one second off unless the remaining
    // time reads 0 or -1 (no countdown), and redraws the tiles.
    void startCountDown();
    // "sceneinfo" for room "1" without the busy indicator.
    void requestMatchInfo();
    // The tournament machine's tile shows the marker with time and prize (when the
    // server's tournament switch is on); the other tile hides it.
    void refreshItemMatchInfo();
    // Every reply is taken as the "sceneinfo" reply.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;

    int getRemainingSeconds() const { return timeRemain_; }

private:
    std::string fieldId_;
    std::vector<SceneItemNode*> tiles_;
    int matchSceneId_ = 0;
    int timeRemain_ = 0;
    int lottery_ = 0;
};
