#pragma once
// The double-up card game, a popup from "DoubleLayer.csb": after a win the player stakes it
// on the colour (pays 2 times) or the suit (4 times) of a face-down card, at most six
// times. The server decides each guess ("double"); the popup turns a card that agrees with
// that outcome, counts the stake to its new value and moves the card to its place in a row
// of six. Closing after a guess posts NOTIFICATION_DOUBLE_FINISH with the final stake (a
// long long the listener reads during the call); closing before any guess gives the stake
// back. Either happens once, whichever way the popup closes.
//
// Timing: a reply blocks touches until its card has turned (0.5 s), rested (0.6 s) and
// moved (0.5 s); a finished game lost closes itself 0.7 s after that.
// Ownership: made by its layout reader and shown by the HUD like every popup; the cards
// and places are children found by tag. Main thread only.

#include <array>
#include <string>

#include "Game/Double/PokerNode.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Net/HttpMessageHandler.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
class Text;
}  // namespace pf::ui

class DoubleLayer : public PopupUILayer,
                    public LayoutNodeProtocol,
                    public pf::ui::WidgetCallbackHandler,
                    public HttpMessageHandler {
public:
    // Guesses a game allows.
    static constexpr int kMaxGuesses = 6;
    // Tags: the guess buttons (red, black, heart, spade, diamond, club), collect, the stake
    // and collect texts, the touch blocker while a card moves, the collect pulse.
    static constexpr int kRedTag = 1240;
    static constexpr int kBlackTag = 1241;
    static constexpr int kHeartTag = 1242;
    static constexpr int kSpadeTag = 1243;
    static constexpr int kDiamondTag = 1244;
    static constexpr int kClubTag = 1245;
    static constexpr int kCollectTag = 1246;
    static constexpr int kStakeTextTag = 1247;
    static constexpr int kCollectTextTag = 682;
    static constexpr int kTouchBlockerTag = 1012;
    static constexpr int kCollectPulseTag = 1013;
    // The cards and history places of the first to the sixth guess.
    static constexpr std::array<int, kMaxGuesses> kCardTags = {1730, 1720, 1710, 1700, 1690, 1268};
    static constexpr std::array<int, kMaxGuesses> kPlaceTags = {1314, 1315, 1316, 1317, 1318, 1319};
    // Seconds: the flip, the rest after it, the move to the place, the close after a loss.
    static constexpr float kFlipSeconds = 0.5f;
    static constexpr float kRestSeconds = 0.6f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kCloseDelaySeconds = 0.7f;

    // A card agreeing with an outcome: the colour and the suit it shows.
    struct Card {
        PokerNode::PokerColor colour;
        PokerNode::PokerColor suit;
    };
    // The card shown for `guess` (a PokerColor value) won or lost, drawing the free choices
    // with MathUtils::randomInt.
    static Card drawCard(int guess, bool win);

    // A new popup, autoreleased; null on failure. Its reader calls it.
    static DoubleLayer* create();

    // Closes once: stops the music, then posts the final stake after a guess or gives the
    // opening stake back before any, then closes the popup. Later calls do nothing.
    void removeUI() override;
    // Finds the widgets, binds the seven buttons, shows every card's back and starts the
    // game's music.
    void initAfterCreateNode() override;
    // The reply of "double": counts the stake, blocks touches and turns the current card.
    // A reply without the bools "win" and "finish" under "value" is logged and ignored.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;
    // A refused reply: the guess is over; the player may guess again or collect.
    void handleHttpErrorcode(const std::string& tag, int errorcode) override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // The HUD's win as the stake: at most the player's gold (a negative amount stakes
    // nothing), taken from the gold now.
    void setGold(long long stake);
    // Sends the guess (a PokerColor value) with the current stake.
    void request(int guess);
    // Counts the stake text from the current stake to `amount` over 0.5 s (thousands
    // separated); the current stake is `amount` at once.
    void changeGoldTo(long long amount);

    // The button handlers: a guess (its sound; a request unless six guesses are made or
    // one is still under way) and collect (its sound, then closing).
    void redButtonButtonPressed(pf::Ref* sender);
    void blackButtonButtonPressed(pf::Ref* sender);
    void heartButtonButtonPressed(pf::Ref* sender);
    void spadeButtonButtonPressed(pf::Ref* sender);
    void diamondButtonButtonPressed(pf::Ref* sender);
    void clubButtonButtonPressed(pf::Ref* sender);
    void collectButtonButtonPressed(pf::Ref* sender);

    int getGuessCount() const { return guessCount_; }
    long long getStake() const { return stake_; }
    long long getOpeningStake() const { return openingStake_; }
    // True from a guess sent until its card reached its place (or its reply was refused).
    bool isGuessUnderWay() const { return guessUnderWay_; }
    // The card and the place of guess `index` (0 to 5), null when missing.
    PokerNode* getCard(int index) const;
    pf::Node* getHistoryPlace(int index) const;

private:
    void guess(int value);
    void findWidgets();
    void bindButtons();
    // After the flip of the current card: rest, sound, move to its place, then cardArrived.
    void moveCardToPlace(bool win, bool finish);
    void cardArrived(bool finish, bool win);

    int guessCount_ = 0;
    long long stake_ = 0;
    int lastGuess_ = 0;
    long long openingStake_ = 0;
    std::array<pf::ui::Button*, kMaxGuesses> guessButtons_{};
    pf::ui::Button* collectButton_ = nullptr;
    std::array<PokerNode*, kMaxGuesses> cards_{};
    std::array<pf::Node*, kMaxGuesses> places_{};
    pf::ui::Text* stakeText_ = nullptr;
    pf::ui::Text* collectText_ = nullptr;
    bool guessUnderWay_ = false;
    bool closed_ = false;
};
