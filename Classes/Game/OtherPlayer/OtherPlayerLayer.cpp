/*
 * Simulates other players on six tiles, drawing them from a pool of table ids. An id taken for a
 * tile leaves freeIds_ and goes back when its player is replaced, so no player is on two tiles.
 * Coin draws form a chain, each scheduling the next through changeGoldSche, while
 * randomOtherPlayer repeats at a fixed interval. A tile's busy flag keeps coin counts and
 * replacements apart. initAfterCreateNode has to run before onEnter, which fills the tiles it
 * found; onExit stops the timers and writes the players back.
 */
#include "Game/OtherPlayer/OtherPlayerLayer.h"

#include <algorithm>
#include <limits>

#include "Game/OtherPlayer/OtherPlayerNode.h"
#include "Model/Config/EasyUserConfigMgr.h"
#include "Model/User.h"
#include "Utils/MathUtils.h"
#include "Utils/Notifications.h"
#include "pf/action/Actions.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"

namespace {

constexpr char kRandomGoldKey[] = "randomGold";
constexpr char kChangeGoldKey[] = "changeGoldSche";
constexpr char kRandomPlayerKey[] = "randomOtherPlayer";
constexpr char kFinding[] = "finding...";
// A coin draw tries this many changes at most; a change is this many coins at least and most.
constexpr int kMaxTries = 6;
constexpr int kMinChange = 1000;
constexpr int kMaxChange = 10000;
// Replacements per pass at most.
constexpr int kMaxReplacements = 3;

// Caps the unsigned table value at the largest signed one before the cast, so a huge record cannot
// turn negative.
long long asSignedGold(std::uint64_t gold) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    return static_cast<long long>(std::min(gold, kMax));
}

int randomTile() { return MathUtils::randomInt(0, OtherPlayerLayer::kTileCount - 1); }

}  // namespace

OtherPlayerLayer* OtherPlayerLayer::create() { return pf::createAutoreleased<OtherPlayerLayer>(); }

void OtherPlayerLayer::initAfterCreateNode() {
    tiles_.clear();
    shown_.clear();
    awaiting_.clear();
    freeIds_.clear();
    openMachines_.clear();
    EasyUserConfigMgr* table = GetEasyUserConfigMgr();
    table->init();
    const int count = table->getEasyUserCount();
    // Besides deciding whether to show anything, this guarantees that the six draws below never
    // meet an empty pool.
    simulating_ = count >= kTileCount;
    if (!simulating_) {
        pf::log("OtherPlayerLayer: %d simulated players, %d needed: hidden", count, kTileCount);
        setVisible(false);
        return;
    }
    for (int id = 1; id <= count; ++id) freeIds_.push_back(id);
    for (const SceneInfo& machine : User::getInstance()->getValidSceneVec())
        if (machine.open) openMachines_.push_back(machine);
    for (int i = 0; i < kTileCount; ++i) shown_.push_back(takeFreePlayer());
    scheduleCoinDraw();
    schedule([this](float dt) { randomOtherPlayer(dt); }, kReplaceInterval, kRandomPlayerKey);
    followSetting();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        pf::EventListenerCustom::create(NOTIFICATION_OTHER_PLAYER,
                                        [this](pf::EventCustom*) { followSetting(); }),
        this);
    for (int tag : kTileTags) {
        auto* tile = dynamic_cast<OtherPlayerNode*>(pf::findDescendantByTag(this, tag));
        if (!tile) pf::log("OtherPlayerLayer: no tile with tag %d", tag);
        // A missing tile is stored as null to keep its place: index i must mean the same tile in
        // tiles_ and shown_.
        tiles_.push_back(tile);
    }
}

// Needs a non-empty freeIds_, or the random range would be 0 to -1. The callers ensure it with the
// player count check and the empty check in randomOtherPlayer.
OtherPlayerLayer::MyEasyUserConf OtherPlayerLayer::takeFreePlayer() {
    const int index = MathUtils::randomInt(0, static_cast<int>(freeIds_.size()) - 1);
    MyEasyUserConf player;
    player.id = freeIds_[static_cast<std::size_t>(index)];
    player.config = GetEasyUserConfigMgr()->get(static_cast<unsigned>(player.id));
    freeIds_.erase(freeIds_.begin() + index);
    return player;
}

void OtherPlayerLayer::followSetting() { setVisible(User::getInstance()->getIsOtherPlayer()); }

void OtherPlayerLayer::scheduleCoinDraw() {
    scheduleOnce([this](float dt) { randomGold(dt); }, static_cast<float>(MathUtils::randomInt(1, 5)),
                 kRandomGoldKey);
}

void OtherPlayerLayer::onEnter() {
    pf::Layer::onEnter();
    if (simulating_) iniOtherPlayer();
}

void OtherPlayerLayer::iniOtherPlayer() {
    for (std::size_t i = 0; i < tiles_.size() && i < shown_.size(); ++i) showPlayer(tiles_[i], shown_[i]);
}

void OtherPlayerLayer::showPlayer(OtherPlayerNode* tile, const MyEasyUserConf& player) {
    if (!tile) return;
    tile->setCurrentGold(asSignedGold(player.config.gold));
    tile->setId(player.config.name);
    std::string machineName;
    if (!openMachines_.empty()) {
        // The id chooses the machine, so a player keeps the same one while the list stands: with 3
        // open machines, id 7 gives 7 % 3 = 1, the second entry.
        const SceneInfo& machine = openMachines_[static_cast<std::size_t>(player.id) % openMachines_.size()];
        machineName = User::getInstance()->getSceneInfoBySceneID(machine.sceneId).sceneName;
    }
    tile->setScence(machineName);
    // Maps any id to pictures 1 to 40: id 39 gives 40, id 40 gives 1. Picture 0 stays reserved for
    // the empty tile.
    tile->setPicIndex(player.id % kPictureCount + 1);
    tile->reSetOtherPlayer();
}

// Second half of a replacement. shown_ has held the new player since startReplacing, so this only
// has to display it and clear the busy flag. The draw scheduled here restarts the chain where
// randomGold ended it.
void OtherPlayerLayer::changePlayer(int tile) {
    if (tile < 0 || static_cast<std::size_t>(tile) >= tiles_.size()) return;
    OtherPlayerNode* node = tiles_[static_cast<std::size_t>(tile)];
    showPlayer(node, shown_[static_cast<std::size_t>(tile)]);
    if (node) node->setFlag(false);
    scheduleCoinDraw();
}

void OtherPlayerLayer::randomGold(float /*dt*/) {
    const int tries = MathUtils::randomInt(1, kMaxTries);
    for (int i = 0; i < tries; ++i) {
        // A draw that meets a pending replacement ends without a next draw; the
        // replacement schedules one.
        if (std::find(awaiting_.begin(), awaiting_.end(), i) != awaiting_.end()) return;
        const int tile = randomTile();
        const int sign = MathUtils::randomInt(0, 1) == 1 ? 1 : -1;
        const long long change = static_cast<long long>(sign) * MathUtils::randomInt(kMinChange, kMaxChange);
        OtherPlayerNode* node = static_cast<std::size_t>(tile) < tiles_.size() ? tiles_[tile] : nullptr;
        // A missing or busy tile uses up the try; no other tile is drawn in its place.
        if (!node || node->getFlag()) continue;
        // A tile whose coins changed is passed over the next time it is picked; clearing the mark
        // makes it eligible again after that.
        if (node->getGoldChanged()) {
            node->setGoldChanged(false);
            continue;
        }
        EasyUserConfig& player = shown_[static_cast<std::size_t>(tile)].config;
        const long long gold = asSignedGold(player.gold) + change;
        // These are the limits addGold applies, so the busy flag is set only when addGold will
        // start the count that clears it. With 500 coins and a change of -1000 the result is -500:
        // the record, the flag and the tile all stay as they were.
        if (gold >= OtherPlayerNode::kMinGold && gold <= OtherPlayerNode::kMaxGold) {
            node->setFlag(true);
            player.gold = static_cast<std::uint64_t>(gold);
            node->setGoldChanged(true);
        }
        node->addGold(change);
    }
    scheduleOnce([this](float dt) { changeGoldSche(dt); }, 0, kChangeGoldKey);
}

void OtherPlayerLayer::changeGoldSche(float /*dt*/) { scheduleCoinDraw(); }

void OtherPlayerLayer::randomOtherPlayer(float /*dt*/) {
    // One check covers the whole pass, because startReplacing takes one id and returns one,
    // leaving the pool's size unchanged.
    if (freeIds_.empty()) return;
    const int count = MathUtils::randomInt(1, kMaxReplacements);
    for (int i = 0; i < count; ++i) {
        const int tile = randomTile();
        OtherPlayerNode* node = static_cast<std::size_t>(tile) < tiles_.size() ? tiles_[tile] : nullptr;
        // startReplacing sets the flag, so a tile drawn twice in one pass is replaced once, and
        // the pass may replace fewer than count.
        if (!node || node->getFlag()) continue;
        startReplacing(tile);
    }
    runAction(pf::Sequence::create(pf::DelayTime::create(kFindingSeconds), pf::CallFunc::create([this] {
                                       // The list is taken over before the tiles are shown, and
                                       // clear() leaves the moved-from vector in a known, empty
                                       // state for the next pass.
                                       const std::vector<int> replaced = std::move(awaiting_);
                                       awaiting_.clear();
                                       for (int tile : replaced) changePlayer(tile);
                                   })));
}

void OtherPlayerLayer::startReplacing(int tile) {
    OtherPlayerNode* node = tiles_[static_cast<std::size_t>(tile)];
    node->setFlag(true);
    node->setCurrentGold(0);
    node->setId(kFinding);
    node->setScence(kFinding);
    node->setPicIndex(0);
    node->reSetOtherPlayer();
    MyEasyUserConf& shown = shown_[static_cast<std::size_t>(tile)];
    const int oldId = shown.id;
    // The new player is drawn before the old id returns to the pool, so the tile cannot get the
    // same player straight back.
    shown = takeFreePlayer();
    freeIds_.push_back(oldId);
    awaiting_.push_back(tile);
}

void OtherPlayerLayer::onExit() {
    pf::Layer::onExit();
    stopAllActions();
    unschedule(kChangeGoldKey);
    unschedule(kRandomGoldKey);
    unschedule(kRandomPlayerKey);
    tiles_.clear();
    if (!simulating_) return;
    // The two lists run in parallel: ids[i] belongs to records[i]. For a tile still showing
    // "finding..." the new player is written, as shown_ already holds it.
    std::vector<unsigned> ids;
    std::vector<EasyUserConfig> records;
    for (const MyEasyUserConf& player : shown_) {
        ids.push_back(static_cast<unsigned>(player.id));
        records.push_back(player.config);
    }
    GetEasyUserConfigMgr()->set(ids, records);
}
