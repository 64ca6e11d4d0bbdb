#pragma once
// One simulated player's tile beside the reels, the root of "OtherPlayerNode.csb": head
// picture, name, machine name and coins, with a rising or falling coin animation when the
// coins change.
//
// Timing: a coin change counts the coin text over 0.5 s and then clears the busy flag.
// Ownership: made by its layout reader inside OtherPlayerLayer; the texts, the picture and
// the two armatures are its descendants. Main thread only.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Node.h"

namespace pf {
class Armature;
namespace ui {
class ImageView;
class Text;
}  // namespace ui
}  // namespace pf

class OtherPlayerNode : public pf::Node, public LayoutNodeProtocol {
public:
    // Layout tags: the coin, name and machine texts and the head picture.
    static constexpr int kGoldTextTag = 513;
    static constexpr int kNameTextTag = 512;
    static constexpr int kSceneTextTag = 514;
    static constexpr int kPictureTag = 493;
    // The coins a simulated player may hold.
    static constexpr long long kMinGold = 0;
    static constexpr long long kMaxGold = 1000000000;
    // Seconds the coin text counts a change.
    static constexpr float kCountSeconds = 0.5f;

    // A new tile, autoreleased; null on failure. Its reader calls it.
    static OtherPlayerNode* create();

    // Finds the texts and the picture, creates the hidden coin armatures at (0, -50) and
    // clears both flags.
    void initAfterCreateNode() override;
    virtual long long getCurrentGold() const { return gold_; }
    virtual void setCurrentGold(long long gold) { gold_ = gold; }
    // The name shown.
    virtual std::string getId() const { return name_; }
    virtual void setId(const std::string& name) { name_ = name; }
    // The machine name shown.
    virtual std::string getScence() const { return sceneName_; }
    virtual void setScence(const std::string& name) { sceneName_ = name; }
    // The head picture "headPic/head_pic%d.png" (0: an empty tile).
    virtual int getPicIndex() const { return picIndex_; }
    virtual void setPicIndex(int index) { picIndex_ = index; }
    // Busy: its coins are counting or it waits for a new player.
    virtual bool getFlag() const { return busy_; }
    virtual void setFlag(bool busy) { busy_ = busy; }
    // Its coins changed at the last draw (it rests for one selection).
    virtual bool getGoldChanged() const { return goldChanged_; }
    virtual void setGoldChanged(bool changed) { goldChanged_ = changed; }

    // Shows the coins (thousands separated), the name, the machine and the picture.
    void reSetOtherPlayer();
    // Adds `change` when the coins stay within kMinGold to kMaxGold, then refreshGold;
    // otherwise nothing.
    void addGold(long long change);
    // Plays "add_gold" (coins rose from `old`) or "reduce_gold" and counts the coin text
    // from `old`, then clears the busy flag.
    void refreshGold(long long old);

    // Stops the tile's actions after the engine's own handling.
    void onExit() override;

    pf::Armature* getAddGoldArmature() const { return addArmature_; }
    pf::Armature* getReduceGoldArmature() const { return reduceArmature_; }

private:
    pf::Armature* createCoinArmature(const std::string& name);

    pf::ui::Text* goldText_ = nullptr;
    pf::ui::Text* nameText_ = nullptr;
    pf::ui::Text* sceneText_ = nullptr;
    pf::ui::ImageView* picture_ = nullptr;
    pf::Armature* addArmature_ = nullptr;
    pf::Armature* reduceArmature_ = nullptr;
    long long gold_ = 0;
    std::string name_;
    std::string sceneName_;
    int picIndex_ = 0;
    bool busy_ = false;
    bool goldChanged_ = false;
};
