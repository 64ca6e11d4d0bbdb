/*
 * Shows the tournament standings, the ticket total and the time left. The set-up binds the
 * widgets, gives the list its model row and starts the countdown; after that the setters push
 * fresh values in. Standings pass through two vectors: the latest received and the copy that the
 * list reads through the data-source methods, refreshed only while the list is closed or as it
 * opens. The countdown works on one stored number of seconds, with -1 for no time received.
 */
#include "Game/Hud/MatchNode.h"

#include <cstdio>
#include <typeinfo>
#include <utility>

#include "Game/Action/ChangeNumberAction.h"
#include "Game/Hud/MatchItem.h"
#include "Game/Widget/ReuseListView.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Utils/Language.h"
#include "Utils/StringUtil.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"

namespace {

// Widget tags of the panel's layout.
enum WidgetTag {
    kRankButtonTag = 884,
    kPlayersNumTag = 678,
    kCloseButtonTag = 229,
    kTotalTicketsTag = 683,
    kRemainTimeTag = 684,
    kRankListTag = 204,
    kSelfItemTag = 560,
    kRankListNodeTag = 680,
    kRemainTimeBarTag = 57,
    kTitleTag = 109,
};

// Tags of the strip's rows 0, 1, 2: background, rank, name, gold.
constexpr int kStripTags[3][4] = {
    {673, 1117, 1116, 1118}, {1119, 1121, 1122, 1123}, {1124, 1126, 1127, 1128}};

constexpr pf::Color4B kSelfColour{250, 229, 76, 255};
constexpr pf::Color4B kOtherColour{255, 255, 255, 255};

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, "MatchNode");
}

void setColour(pf::ui::Text* text, const pf::Color4B& colour) {
    if (text) text->setTextColor(colour);
}

}  // namespace

MatchNode* MatchNode::create() { return pf::createAutoreleased<MatchNode>(); }

std::string MatchNode::getDescription() const { return parseClassName(typeid(*this).name()); }

pf::ui::Widget::ClickCallback MatchNode::onLocateClickCallback(const std::string& /*name*/) { return {}; }

void MatchNode::initAfterCreateNode() {
    printAllBindingWidget(this, typeid(*this).name());
    // Comes before the title and the model row, which both use the pointers it stores.
    bindWidgets();
    setText(titleText_, localised("MATCH_INFO"));
    buildItemModel();
    scheduleUpdateTime();
}

void MatchNode::bindWidgets() {
    rankButton_ = findTagged<pf::ui::Button>(this, kRankButtonTag);
    playersNumText_ = findTagged<pf::ui::Text>(this, kPlayersNumTag);
    closeButton_ = findTagged<pf::ui::Button>(this, kCloseButtonTag);
    totalTicketsText_ = findTagged<pf::ui::Text>(this, kTotalTicketsTag);
    remainTimeText_ = findTagged<pf::ui::Text>(this, kRemainTimeTag);
    rankListView_ = findTagged<ReuseListView>(this, kRankListTag);
    selfItem_ = findTagged<MatchItem>(this, kSelfItemTag);
    rankListNode_ = findTagged<pf::Node>(this, kRankListNodeTag);
    for (int row = 0; row < 3; ++row) {
        stripRows_[row].background = findTagged<pf::Sprite>(this, kStripTags[row][0]);
        stripRows_[row].rank = findTagged<pf::ui::Text>(this, kStripTags[row][1]);
        stripRows_[row].name = findTagged<pf::ui::Text>(this, kStripTags[row][2]);
        stripRows_[row].gold = findTagged<pf::ui::Text>(this, kStripTags[row][3]);
    }
    remainTimeBar_ = findTagged<pf::ui::LoadingBar>(this, kRemainTimeBarTag);
    titleText_ = findTagged<pf::ui::Text>(this, kTitleTag);
    if (rankButton_)
        rankButton_->addClickEventListener([this](pf::Ref* sender) { rankButtonButtonPressed(sender); });
    if (closeButton_)
        closeButton_->addClickEventListener([this](pf::Ref* sender) { closeButtonButtonPressed(sender); });
}

void MatchNode::buildItemModel() {
    auto* model =
        dynamic_cast<MatchItem*>(pf::LayoutLoader::createNode("MatchItem.csb", csbNodeLoadCallback));
    // A missing layout and a root of another class both end here; the list then gets no model row
    // and no data source, while the rest of the panel works on.
    if (!model) {
        pf::log("MatchNode: \"MatchItem.csb\" does not build a MatchItem");
        return;
    }
    // The model is not part of this panel's tree, so its widgets have to be bound here.
    model->initAfterCreateNode();
    if (!rankListView_) return;
    rankListView_->setItemModel(model);
    rankListView_->setListViewDataSource(this);
    rankListView_->setScrollBarEnabled(false);
}

void MatchNode::updateCellAtIndex(ReuseListView* /*list*/, int index, ReuseListViewCell* cell) {
    auto* item = dynamic_cast<MatchItem*>(cell);
    // An index outside the standings leaves the cell as it is, for example index 5 with five
    // players.
    if (!item || index < 0 || static_cast<std::size_t>(index) >= listPlayers_.size()) return;
    item->setPlayerDate(listPlayers_[static_cast<std::size_t>(index)]);
}

int MatchNode::numberOfCellsInListView(ReuseListView* /*list*/) {
    return static_cast<int>(listPlayers_.size());
}

// ---- standings ------------------------------------------------------------------------

void MatchNode::setPlayersData(std::vector<MatchPlayer> players, MatchPlayer current, MatchPlayer next,
                               MatchPlayer previous) {
    // Copied before `current` is moved into the strip update below; the player's own row in the
    // list needs it later.
    selfPlayer_ = current;
    latestPlayers_ = std::move(players);
    if (rankListNode_ && !rankListNode_->isVisible()) showLatestInList();
    updateShortRank(std::move(current), std::move(next), std::move(previous));
}

void MatchNode::showLatestInList() {
    if (selfItem_) {
        selfItem_->setPlayerDate(selfPlayer_);
        selfItem_->setIsSelf();
    }
    // A copy, not a move: latestPlayers_ must stay filled for the next opening. The vector has to
    // be replaced before reloadData, since the list reads its rows from it.
    listPlayers_ = latestPlayers_;
    if (rankListView_) rankListView_->reloadData();
}

void MatchNode::updateShortRank(MatchPlayer current, MatchPlayer next, MatchPlayer previous) {
    showStripRow(stripRows_[0], previous, false);
    showStripRow(stripRows_[1], current, true);
    showStripRow(stripRows_[2], next, false);
}

// An empty name means there is no such player, as above the first or below the last: the texts are
// blanked and the rank hidden, while the background and colours are still set.
void MatchNode::showStripRow(const StripRow& row, const MatchPlayer& player, bool self) {
    const bool shown = !player.name.empty();
    setText(row.rank, shown ? std::to_string(player.ranking) : std::string());
    setText(row.name, shown ? player.name : std::string());
    setText(row.gold, shown ? std::to_string(player.winGold) : std::string());
    if (row.rank) row.rank->setVisible(shown);
    const char* frame = self ? kSelfRowFrame : kOtherRowFrame;
    if (row.background) {
        // The sheet is loaded only when the frame is not in the cache yet; later updates find it
        // there.
        if (!pf::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
            pf::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kRowSheet);
        row.background->setSpriteFrame(frame);
    }
    setColour(row.name, self ? kSelfColour : kOtherColour);
    setColour(row.gold, self ? kSelfColour : kOtherColour);
}

void MatchNode::setPlayersNum(int number) { setText(playersNumText_, std::to_string(number)); }

void MatchNode::setTotalTickets(int tickets) {
    totalTickets_ = tickets;
    // A label reading "0" is replaced without animation, so the first total appears at once. With
    // the label missing this passes true, but refreshTotalLottery then returns before using it.
    refreshTotalLottery(!(totalTicketsText_ && totalTicketsText_->getString() == "0"));
}

void MatchNode::refreshTotalLottery(bool animate) {
    if (!totalTicketsText_) return;
    // A count still running would go on writing to the label over the new value.
    totalTicketsText_->stopAllActions();
    // The start value is read back from the label, so an interrupted count goes on from the number
    // it had reached. With 300 shown, a total of 500 counts up from 300, and a total of 200 is set
    // directly.
    const std::uint64_t shown = EuropeStringToNum(totalTicketsText_->getString());
    const long long target = totalTickets_;
    if (animate && target > 0 && static_cast<std::uint64_t>(target) > shown) {
        totalTicketsText_->runAction(
            ChangeNumberAction::create(kTicketCountSeconds, target, static_cast<long long>(shown), true));
        return;
    }
    // A negative total is shown as 0; cast to unsigned as it is, it would become a huge number.
    totalTicketsText_->setString(ToEuropeNumberString(static_cast<std::uint64_t>(target > 0 ? target : 0)));
}

// ---- time left ------------------------------------------------------------------------

void MatchNode::setRemainTimeSecond(int time, int duration) {
    durationSecond_ = duration;
    remainTimeSecond_ = time;
    // Draws the new time at once, since the first tick comes a second later.
    refreshTime();
    scheduleUpdateTime();
}

void MatchNode::scheduleUpdateTime() {
    // Dropping the old schedule keeps a single tick per second and gives the new time a full first
    // second.
    unschedule(kUpdateTimeKey);
    schedule(
        [this](float) {
            // Stopping at 0 also keeps the number from running down to -1, which would read as no
            // time received.
            if (remainTimeSecond_ == -1 || remainTimeSecond_ == 0) return;
            --remainTimeSecond_;
            refreshTime();
        },
        1.0f, kUpdateTimeKey);
}

void MatchNode::refreshTime() {
    if (remainTimeSecond_ == -1) return;
    const int s = remainTimeSecond_;
    const int hours = s / 3600;
    char text[48];
    // 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds: "01:02:05". Hours are not
    // wrapped at 24, so 90000 seconds show "25:00:00". With a length of 7450 the bar stands at 50
    // percent.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, s / 60 - hours * 60, s % 60);
    setText(remainTimeText_, text);
    // A length of 0 would divide by zero: the bar then shows nothing left.
    if (remainTimeBar_)
        remainTimeBar_->setPercent(durationSecond_ > 0
                                       ? static_cast<float>(s) / static_cast<float>(durationSecond_) * 100.0f
                                       : 0.0f);
}

// ---- ranking list ---------------------------------------------------------------------

void MatchNode::rankButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    if (!rankListNode_) return;
    rankListNode_->setVisible(!rankListNode_->isVisible());
    // Only opening refreshes the rows, which brings in the standings that arrived while the list
    // was open before.
    if (rankListNode_->isVisible()) showLatestInList();
}

void MatchNode::closeButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    hideRankNode();
}

void MatchNode::hideRankNode() {
    if (rankListNode_) rankListNode_->setVisible(false);
}
