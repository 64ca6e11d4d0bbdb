#pragma once
// A deterministic login reply body, {"errorcode":0,"value":{...}}, with every member the
// login sequence hands to the player model ("user", "app", "fieldList", "sceneList",
// "freeCoin", "userCoin", "AllBundleID", "SpecialBonus", "fortuneWheel"). Used by the
// model's tests and the reply benchmark; tests/fixtures/login_reply.json is the default
// shape's text (about 58 KB), and a test fails when the two differ: after changing a rule
// below, write MakeLoginReplyJson() to that file again.
//
// Generation rules (machine i = 1..machines, gift k = 1..entries):
//   rooms "0", "1", "2", "3"; machine i is listed in room "1" when i % 3 != 0, in room
//   "2" otherwise, and also in room "0" when i % 7 == 0; machines with i % 10 == 0 are
//   closed. Room "3" lists no machine.
//   "user": Gold 5000000000, Exp 12345, UserId "u-20270101", RechargedGold 4294967296,
//   LoginTimes 17, SpinCount 4321, Lottery 250, Name "Player One", profile 3,
//   fortuneWheelTimes 1, Agency "agency-9", UnlockedSceneID [2, 4, 8].
//   free coin k: Name "Friend k", Coin k * 100, ID "fc-k", GiftType 1 + k % 3 (absent
//   when k % 5 == 0); user coin k: Name "Sender k", Coin k * 1000, ID "uc-k".
//   "AllBundleID": "product.gold.1" .. "product.gold.<bundles>" with one empty text.
//   "fortuneWheel": "1".."16", each {"Gold": n * 500}.

#include <string>
#include <vector>

struct LoginReplyShape {
    int machines = 220;
    int freeCoins = 220;
    int userCoins = 220;
    int bundles = 60;
};

// The reply body of `shape`, compact JSON (no blanks).
std::string MakeLoginReplyJson(const LoginReplyShape& shape = LoginReplyShape());

// The machine ids the lobby lists after parsing the reply of `shape`, in reply order.
std::vector<int> LoginReplyLobbySceneIds(const LoginReplyShape& shape = LoginReplyShape());

// Absolute path of tests/fixtures/login_reply.json in the source tree.
std::string LoginReplyFixturePath();
