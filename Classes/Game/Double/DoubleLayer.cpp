/*
 * Plays a guessing game for a stake taken from the player's gold. A button press goes through
 * guess to request; the reply in handleHttpMessage changes the stake at once and then starts the
 * card's flip, move and arrival, each launched by the end of the one before. guessCount_ selects
 * the card and its place and rises only in cardArrived, while guessUnderWay_ holds back further
 * guesses until then or until the reply is refused. removeUI settles the stake, whether the
 * collect button or the timer after a loss calls it.
 */
#include "Game/Double/DoubleLayer.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "Game/Action/ChangeNumberAction.h"
#include "Game/Popup/SwallowTouchEventLayer.h"
#include "Game/Reel/MachineResource.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/MathUtils.h"
#include "Utils/Notifications.h"
#include "pf/action/ActionTimeline.h"
#include "pf/action/Actions.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

using PokerColor = PokerNode::PokerColor;

constexpr char kLayoutFile[] = "DoubleLayer.csb";
constexpr char kCloseTimerKey[] = "DelayFinishGame";
constexpr char kMusic[] = "Music/Double/DoN_bg_music.mp3";
constexpr char kFlipSound[] = "Music/Double/DoN_flip_card.mp3";
constexpr char kWinSound[] = "Music/Double/DoN_win_sound.mp3";
constexpr char kLoseSound[] = "Music/Double/DoN_lose_sound.mp3";
constexpr char kOutCardSound[] = "Music/Double/OutCard.mp3";
// The z-order that lifts the card being played above the others.
constexpr int kCurrentCardZ = 10;

// The button tags, in GuessButton order, and the guess each one sends.
constexpr std::array<int, DoubleLayer::kMaxGuesses> kGuessTags = {
    DoubleLayer::kRedTag,   DoubleLayer::kBlackTag,   DoubleLayer::kHeartTag,
    DoubleLayer::kSpadeTag, DoubleLayer::kDiamondTag, DoubleLayer::kClubTag};

bool isColourGuess(int guess) { return guess == PokerNode::Black || guess == PokerNode::Red; }

bool isRedSuit(int suit) { return suit == PokerNode::Heart || suit == PokerNode::Diamond; }

PokerColor colourOfSuit(int suit) { return isRedSuit(suit) ? PokerNode::Red : PokerNode::Black; }

// A random suit of the colour: heart or diamond for red, spade or club for black.
PokerColor suitOfColour(PokerColor colour) {
    return static_cast<PokerColor>(colour == PokerNode::Red ? MathUtils::randomInt(2, 3)
                                                            : MathUtils::randomInt(4, 5));
}

// stake x factor, held at the largest amount rather than wrapping.
long long multiplied(long long stake, long long factor) {
    // The builtin returns true when the product does not fit. The upper limit is the right
    // substitute because setGold keeps the stake from being negative and the factors are positive.
    long long product = 0;
    return __builtin_mul_overflow(stake, factor, &product) ? std::numeric_limits<long long>::max() : product;
}

void post(const char* event, void* data) {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

}  // namespace

DoubleLayer::Card DoubleLayer::drawCard(int guess, bool win) {
    // A colour guess leaves the suit free: a lost Red shows Black with a spade or a club.
    if (isColourGuess(guess)) {
        const PokerColor guessed = static_cast<PokerColor>(guess);
        const PokerColor shown =
            win ? guessed : (guessed == PokerNode::Red ? PokerNode::Black : PokerNode::Red);
        return {shown, suitOfColour(shown)};
    }
    // A won suit guess shows that very suit. For a loss the loop starts with both equal, so it
    // draws at least once and repeats until they differ: a lost Heart (2) ends on 3, 4 or 5.
    int suit = guess;
    while (!win && suit == guess) suit = MathUtils::randomInt(2, 5);
    return {colourOfSuit(suit), static_cast<PokerColor>(suit)};
}

DoubleLayer* DoubleLayer::create() { return pf::createAutoreleased<DoubleLayer>(); }

void DoubleLayer::initAfterCreateNode() {
    printAllBindingWidget(this, typeid(*this).name());
    // Has to precede the steps below, which use the pointers it fills.
    findWidgets();
    bindButtons();
    if (collectText_) collectText_->setString(localised("COLLECT"));
    for (PokerNode* card : cards_)
        if (card) card->showPokerBack();
    guessCount_ = 0;
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBackgroundMusic();
    sound->stopAllEffect();
    sound->playBackground(kMusic, true);
}

void DoubleLayer::findWidgets() {
    for (std::size_t i = 0; i < kGuessTags.size(); ++i)
        guessButtons_[i] = findTaggedWidget<pf::ui::Button>(this, kGuessTags[i], "DoubleLayer");
    collectButton_ = findTaggedWidget<pf::ui::Button>(this, kCollectTag, "DoubleLayer");
    // One index serves a card and its place, counted by guess: the second guess turns tag 1720 and
    // sends it to 1315.
    for (std::size_t i = 0; i < kCardTags.size(); ++i) {
        cards_[i] = findTaggedWidget<PokerNode>(this, kCardTags[i], "DoubleLayer");
        places_[i] = findTaggedWidget<pf::Node>(this, kPlaceTags[i], "DoubleLayer");
    }
    stakeText_ = findTaggedWidget<pf::ui::Text>(this, kStakeTextTag, "DoubleLayer");
    collectText_ = findTaggedWidget<pf::ui::Text>(this, kCollectTextTag, "DoubleLayer");
}

void DoubleLayer::bindButtons() {
    using Handler = void (DoubleLayer::*)(pf::Ref*);
    // Must keep the order of kGuessTags, since button and handler are paired by index: entry 2 is
    // the heart in both.
    const std::array<Handler, kMaxGuesses> handlers = {
        &DoubleLayer::redButtonButtonPressed,     &DoubleLayer::blackButtonButtonPressed,
        &DoubleLayer::heartButtonButtonPressed,   &DoubleLayer::spadeButtonButtonPressed,
        &DoubleLayer::diamondButtonButtonPressed, &DoubleLayer::clubButtonButtonPressed};
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (!guessButtons_[i]) continue;
        // The lambda copies this pointer, as the array is gone when a button is pressed.
        const Handler handler = handlers[i];
        guessButtons_[i]->addClickEventListener(
            [this, handler](pf::Ref* sender) { (this->*handler)(sender); });
    }
    if (collectButton_)
        collectButton_->addClickEventListener(
            [this](pf::Ref* sender) { collectButtonButtonPressed(sender); });
}

pf::ui::Widget::ClickCallback DoubleLayer::onLocateClickCallback(const std::string& /*name*/) {
    return nullptr;
}

void DoubleLayer::setGold(long long stake) {
    const unsigned long long gold = User::getInstance()->getGold();
    // Has to come before the cast below, where a negative stake would look enormous and be
    // replaced by all the gold. With 300 gold, a stake of 500 becomes 300 and -5 becomes 0.
    stake = std::max(0LL, stake);
    if (static_cast<unsigned long long>(stake) > gold) stake = static_cast<long long>(gold);
    stake_ = stake;
    // Kept apart from stake_, which changes with each outcome, so that removeUI can refund what is
    // taken here.
    openingStake_ = stake;
    if (stakeText_) stakeText_->setString(std::to_string(stake));
    User::getInstance()->reduceGold(static_cast<unsigned long long>(stake));
}

void DoubleLayer::redButtonButtonPressed(pf::Ref* /*sender*/) { guess(PokerNode::Red); }
void DoubleLayer::blackButtonButtonPressed(pf::Ref* /*sender*/) { guess(PokerNode::Black); }
void DoubleLayer::heartButtonButtonPressed(pf::Ref* /*sender*/) { guess(PokerNode::Heart); }
void DoubleLayer::spadeButtonButtonPressed(pf::Ref* /*sender*/) { guess(PokerNode::Spade); }
void DoubleLayer::diamondButtonButtonPressed(pf::Ref* /*sender*/) { guess(PokerNode::Diamond); }
void DoubleLayer::clubButtonButtonPressed(pf::Ref* /*sender*/) { guess(PokerNode::Club); }

void DoubleLayer::guess(int value) {
    SoundManager::getInstance()->playButtonPressed(0);
    // The count keeps the index into cards_ below 6, and the flag stops a second guess from
    // replacing lastGuess_ before the first is judged.
    if (guessCount_ >= kMaxGuesses || guessUnderWay_) return;
    request(value);
}

void DoubleLayer::request(int guess) {
    // The reply is judged by this value: both the payout factor and the card drawn depend on it.
    lastGuess_ = guess;
    guessUnderWay_ = true;
    sendHttpMessageWhileShowHUD(getCommandURL("double"),
                                BuildHttpPostParams({{"sceneID", std::to_string(runningMachineId())},
                                                     {"poker", std::to_string(guess)},
                                                     {"doublegold", std::to_string(stake_)},
                                                     {"fieldID", runningFieldId()}}),
                                true, true, 0);
}

void DoubleLayer::handleHttpErrorcode(const std::string& /*tag*/, int /*errorcode*/) {
    // stake_ and guessCount_ stay as they were, so the next guess plays the same card for the same
    // amount.
    guessUnderWay_ = false;
}

void DoubleLayer::handleHttpMessage(pf::net::HttpClient* /*client*/, pf::net::HttpResponse* /*response*/,
                                    const rapidjson::Value& reply, const std::string& /*tag*/) {
    // A reply without "value" ends as two null members and is turned away below. The type tests
    // must come before GetBool, which requires a Boolean.
    const rapidjson::Value* value = readObject(reply, "value");
    const rapidjson::Value* finishMember = value ? findMember(*value, "finish") : nullptr;
    const rapidjson::Value* winMember = value ? findMember(*value, "win") : nullptr;
    if (!finishMember || !finishMember->IsBool() || !winMember || !winMember->IsBool() ||
        guessCount_ >= kMaxGuesses) {
        pf::log("DoubleLayer: a double reply without its outcome, ignored");
        guessUnderWay_ = false;
        return;
    }
    const bool finish = finishMember->GetBool();
    const bool win = winMember->GetBool();
    if (win) {
        // The stake changes ahead of the flip: from 100, a won colour gives 200 and a won suit
        // 400.
        changeGoldTo(multiplied(stake_, isColourGuess(lastGuess_) ? 2 : 4));
        if (collectButton_) {
            collectButton_->stopActionByTag(kCollectPulseTag);
            if (pf::ActionTimeline* pulse = pf::LayoutLoader::createTimeline(kLayoutFile)) {
                collectButton_->runAction(pulse);
                pulse->setTag(kCollectPulseTag);
                pulse->play("animation0", finish);
            }
        }
    } else {
        changeGoldTo(0);
    }
    if (SwallowTouchEventLayer* blocker = SwallowTouchEventLayer::create())
        addChild(blocker, 0, kTouchBlockerTag);
    PokerNode* card = cards_[static_cast<std::size_t>(guessCount_)];
    // Without a card no animation would end the turn, so arrival is called directly to remove the
    // blocker, advance the count and lower the flag.
    if (!card) {
        cardArrived(finish, win);
        return;
    }
    card->setLocalZOrder(kCurrentCardZ);
    // Only the outcome is read from the reply; the rank is drawn here for display and does not
    // affect the payout.
    const int rank = MathUtils::randomInt(1, 13);
    const Card shown = drawCard(lastGuess_, win);
    SoundManager::getInstance()->playSoundeffect(kFlipSound);
    card->openCard(
        shown.colour, shown.suit, rank, [this, win, finish] { moveCardToPlace(win, finish); }, kFlipSeconds);
}

// Runs from openCard's callback, before guessCount_ rises, so the index is still that of the card
// just turned, already checked for null.
void DoubleLayer::moveCardToPlace(bool win, bool finish) {
    PokerNode* card = cards_[static_cast<std::size_t>(guessCount_)];
    pf::Node* place = places_[static_cast<std::size_t>(guessCount_)];
    // The present position and scale are the fallback: without a usable place the card stays put,
    // but the sequence still reaches cardArrived.
    pf::Vec2 target = card->getPosition();
    float scale = card->getScale();
    if (place && place->getParent() && card->getParent() && card->getHeight() > 0) {
        // The card and the place may have different parents, so the position is converted through
        // world space.
        target = card->getParent()->convertToNodeSpace(
            place->getParent()->convertToWorldSpace(place->getPosition()));
        // Makes the card 2 units lower than its place: heights of 152 and 300 give a scale of 0.5.
        // The height test above prevents a division by zero.
        scale = (place->getContentSize().height - 2) / card->getHeight();
    }
    card->runAction(pf::Sequence::create(
        pf::DelayTime::create(kRestSeconds), pf::CallFunc::create([win] {
            SoundManager::getInstance()->playSoundeffect(win ? kWinSound : kLoseSound);
        }),
        pf::Spawn::create(pf::MoveTo::create(kMoveSeconds, target), pf::ScaleTo::create(kMoveSeconds, scale)),
        pf::CallFunc::create([this, finish, win] { cardArrived(finish, win); })));
}

void DoubleLayer::cardArrived(bool finish, bool win) {
    SoundManager::getInstance()->playSoundeffect(kOutCardSound);
    removeChildByTag(kTouchBlockerTag);
    ++guessCount_;
    guessUnderWay_ = false;
    if (!finish) return;
    for (pf::ui::Button* button : guessButtons_)
        if (button) button->setTouchEnabled(false);
    // A finished game that was won stays open for the collect button.
    if (!win) scheduleOnce([this](float) { removeUI(); }, kCloseDelaySeconds, kCloseTimerKey);
}

void DoubleLayer::changeGoldTo(long long amount) {
    if (stakeText_) {
        stakeText_->stopAllActions();
        // The action takes the new amount first and the old one second, so stake_ may be
        // overwritten only afterwards. An earlier count is stopped, or both would write the text.
        stakeText_->runAction(ChangeNumberAction::create(0.5f, amount, stake_, true));
    }
    stake_ = amount;
}

void DoubleLayer::collectButtonButtonPressed(pf::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonPressed(0);
    removeUI();
}

void DoubleLayer::removeUI() {
    // The collect button and the timer can both get here; without the flag the stake would be
    // settled twice.
    if (closed_) return;
    closed_ = true;
    SoundManager::getInstance()->stopBackgroundMusic();
    if (guessCount_ > 0) {
        // The listener receives the address of a local, valid only until post returns; after a
        // loss the amount is 0.
        long long won = stake_;
        post(NOTIFICATION_DOUBLE_FINISH, &won);
    } else {
        User::getInstance()->addGold(static_cast<unsigned long long>(openingStake_));
    }
    PopupUILayer::removeUI();
}

PokerNode* DoubleLayer::getCard(int index) const {
    // The range is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < kMaxGuesses ? cards_[static_cast<std::size_t>(index)] : nullptr;
}

pf::Node* DoubleLayer::getHistoryPlace(int index) const {
    return index >= 0 && index < kMaxGuesses ? places_[static_cast<std::size_t>(index)] : nullptr;
}
