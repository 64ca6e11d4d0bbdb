#pragma once
// The six simulated players beside the reels, the root of "OtherPlayerLayer.csb": players
// drawn from the packaged table (EasyUserConfigMgr), each shown at one of the player's open
// machines, whose coins rise and fall now and then and who are now and then replaced.
// Shown while the player's setting (User::getIsOtherPlayer, NOTIFICATION_OTHER_PLAYER)
// is on; the simulation runs also while hidden. On leaving the stage the shown players
// are written back through the table (to the writable directory).
//
// With fewer than six players in the table the layer stays hidden and schedules nothing;
// with no spare player nobody is replaced; with no open machine the machine name is empty.
//
// Timing: a coin draw every 1 to 5 s (randomGold, then changeGoldSche at the next frame);
// replacements every 20 s, each tile "finding..." for 5 s.
// Ownership: made by its layout reader as part of the HUD's layout; the tiles are children.
// Main thread only.

#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/Config/EasyUserConfig.h"
#include "Model/SceneInfo.h"
#include "pf/scene/Layer.h"

class OtherPlayerNode;

class OtherPlayerLayer : public pf::Layer, public LayoutNodeProtocol {
public:
    // One shown player: the table id and a copy of its record.
    struct MyEasyUserConf {
        int id = 0;
        EasyUserConfig config;
    };

    // Tiles shown, and their layout tags in tile order.
    static constexpr int kTileCount = 6;
    static constexpr int kTileTags[kTileCount] = {66, 242, 251, 260, 269, 278};
    // Seconds between replacements, and how long a replaced tile shows "finding...".
    static constexpr float kReplaceInterval = 20.0f;
    static constexpr float kFindingSeconds = 5.0f;
    // Head pictures 1 to this many (0 is the empty tile's).
    static constexpr int kPictureCount = 40;

    // A new layer, autoreleased; null on failure. Its reader calls it.
    static OtherPlayerLayer* create();

    // Draws six different players, starts the two timer chains, follows the setting and
    // finds the tiles; with fewer than six players in the table: hidden, nothing more.
    void initAfterCreateNode() override;
    // Shows every tile's player after the engine's own handling.
    void onEnter() override;
    // After the engine's own handling: stops the timers and any pending replacement and
    // writes the shown players back.
    void onExit() override;

    // Shows each drawn player on its tile.
    void iniOtherPlayer();
    // One coin draw: up to six tries of a change of 1,000 to 10,000 coins on a random tile.
    void randomGold(float dt);
    // Schedules the next coin draw in 1 to 5 s.
    void changeGoldSche(float dt);
    // Replaces one to three random tiles' players (5 s of "finding..." first).
    void randomOtherPlayer(float dt);
    // Shows the tile's (new) player, frees the tile and schedules a coin draw.
    void changePlayer(int tile);

    const std::vector<OtherPlayerNode*>& getTiles() const { return tiles_; }
    const std::vector<MyEasyUserConf>& getShownPlayers() const { return shown_; }
    const std::vector<int>& getFreeIds() const { return freeIds_; }
    const std::vector<int>& getAwaitingTiles() const { return awaiting_; }
    // True when the table holds enough players for the simulation to run.
    bool isSimulating() const { return simulating_; }

private:
    // Shows `player` on `tile`: coins, name, machine and picture (steps shared by the
    // entry and a replacement).
    void showPlayer(OtherPlayerNode* tile, const MyEasyUserConf& player);
    // Removes a random free id and gives its player.
    MyEasyUserConf takeFreePlayer();
    void scheduleCoinDraw();
    // Shows the tile as empty and picks its next player.
    void startReplacing(int tile);
    void followSetting();

    std::vector<OtherPlayerNode*> tiles_;
    std::vector<MyEasyUserConf> shown_;
    std::vector<int> awaiting_;
    std::vector<int> freeIds_;
    std::vector<SceneInfo> openMachines_;
    bool simulating_ = false;
};
