/*
 * Hands machines to a fixed pair of tiles and keeps one set of tournament values that both tiles
 * are drawn from. Values enter through setMatchData or a server reply; either way they are stored,
 * the countdown is restarted and the tiles are redrawn. Between replies the countdown lowers the
 * stored seconds locally. initAfterCreateNode must run before setData, which has no tiles to fill
 * until then.
 */
#include "Game/Layer/ScenePageItem.h"

#include "Game/Node/SceneItemNode.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

namespace {

constexpr char kRequestKey[] = "ScenePageItem::setMatchData";
constexpr char kCountDownKey[] = "ScenePageItem::startCountDown";

}  // namespace

ScenePageItem* ScenePageItem::create() { return pf::createAutoreleased<ScenePageItem>(); }

void ScenePageItem::initAfterCreateNode() {
    tiles_.clear();
    for (int tag : {kFirstTileTag, kSecondTileTag}) {
        auto* tile = dynamic_cast<SceneItemNode*>(pf::findDescendantByTag(this, tag));
        if (!tile) pf::log("ScenePageItem: no machine tile with tag %d", tag);
        if (tile) tile->setVisible(false);
        // A missing tile is stored as null so that positions hold: scenes[1] still goes to the
        // second tile when the first is absent.
        tiles_.push_back(tile);
    }
    timeRemain_ = 0;
}

void ScenePageItem::setData(const std::vector<SceneInfo>& scenes, int startIndex) {
    for (std::size_t i = 0; i < scenes.size() && i < tiles_.size(); ++i) {
        if (!tiles_[i]) continue;
        // With startIndex 4, the two tiles get list positions 4 and 5.
        tiles_[i]->setData(scenes[i], startIndex + static_cast<int>(i));
        tiles_[i]->setVisible(true);
    }
}

void ScenePageItem::setMatchData(int sceneId, int timeRemain, int lottery) {
    matchSceneId_ = sceneId;
    timeRemain_ = timeRemain;
    lottery_ = lottery;
    startCountDown();
    schedule([this](float) { requestMatchInfo(); }, 5.0f, kRequestKey);
    refreshItemMatchInfo();
}

void ScenePageItem::startCountDown() {
    // Dropping the old timer first keeps a single countdown running, so a restart never takes off
    // two seconds per tick.
    unschedule(kCountDownKey);
    schedule(
        [this](float) {
            // From 2 the ticks store and draw 1, then 0; later ticks return here without a redraw,
            // though the timer itself goes on.
            if (timeRemain_ == -1 || timeRemain_ == 0) return;
            --timeRemain_;
            refreshItemMatchInfo();
        },
        1.0f, kCountDownKey);
}

void ScenePageItem::requestMatchInfo() {
    sendHttpMessage(getRightServer() + "api/sceneinfo", BuildHttpPostParams({{"fieldID", "1"}}));
}

void ScenePageItem::refreshItemMatchInfo() {
    // Read again at each redraw, so a changed switch shows at the next one.
    const bool openMatch = User::getInstance()->getAppInfo().openMatch;
    for (SceneItemNode* tile : tiles_)
        if (tile) tile->refreshMatchInfo(openMatch, matchSceneId_, timeRemain_, lottery_);
}

void ScenePageItem::handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*,
                                      const rapidjson::Value& reply, const std::string&) {
    const rapidjson::Value* value = readObject(reply, "value");
    // A reply without a "value" object leaves the stored values and the running countdown as they
    // were.
    if (!value) return;
    matchSceneId_ = readInt(*value, "SceneID");
    timeRemain_ = readInt(*value, "TimeRemain");
    lottery_ = readInt(*value, "Lottery");
    startCountDown();
    refreshItemMatchInfo();
}
