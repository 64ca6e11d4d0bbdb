/*
 * Builds a complete login reply as JSON text, with its size set by a shape: how many machines,
 * coin gifts and bundles it holds. One writer is passed through the section functions in turn, and
 * each adds its own member to the open "value" object, so they must be called between its start
 * and end. All values are computed from running numbers, so the same shape gives the same text.
 * The machine rules at the top are shared with LoginReplyLobbySceneIds(), which works out the
 * expected lobby ids without reading the JSON.
 */
#include "Classes/Model/LoginReplyFixture.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "support/TestEnvironment.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// These three rules decide the room and open state of a machine by its number. Both the JSON and
// the expected ids use them, so a change here keeps the two in step.
bool inLobbyRoom(int machine) { return machine % 3 != 0; }
bool inRoomZero(int machine) { return machine % 7 == 0; }
bool isOpen(int machine) { return machine % 10 != 0; }

void key(Writer& w, const char* name) { w.Key(name); }

void text(Writer& w, const char* name, const std::string& value) {
    w.Key(name);
    // Passing the length writes the whole string without relying on a terminator.
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeUser(Writer& w) {
    key(w, "user");
    w.StartObject();
    key(w, "Gold");
    // Larger than 32 bits can hold, as is RechargedGold below, which is exactly 2 to the power of
    // 32. A reader that cuts to 32 bits would get wrong amounts.
    w.Uint64(5000000000ULL);
    key(w, "Exp");
    w.Uint64(12345);
    text(w, "UserId", "u-20270101");
    key(w, "RechargedGold");
    w.Uint64(4294967296ULL);
    key(w, "LoginTimes");
    w.Int(17);
    key(w, "SpinCount");
    w.Int(4321);
    key(w, "Lottery");
    w.Uint64(250);
    text(w, "Name", "Player One");
    key(w, "profile");
    w.Int(3);
    key(w, "fortuneWheelTimes");
    w.Int(1);
    text(w, "Agency", "agency-9");
    key(w, "UnlockedSceneID");
    w.StartArray();
    for (int id : {2, 4, 8}) w.Int(id);
    w.EndArray();
    w.EndObject();
}

void writeApp(Writer& w) {
    key(w, "app");
    w.StartObject();
    key(w, "ShowUpdateDialog");
    w.Bool(false);
    text(w, "UpdateMessage", "A new version is ready.");
    text(w, "UpdateUrl", "https://store.example/app?id=7");
    key(w, "ShowRateUpDialog");
    w.Bool(true);
    text(w, "RateUsUrl", "https://store.example/rate?id=7");
    text(w, "DownloadUrl", "https://download.example/app.apk");
    key(w, "OpenMatch");
    w.Bool(true);
    text(w, "NoticeTitle", "Welcome back");
    text(w, "NoticeMessage", "Tournaments start every hour.");
    w.EndObject();
}

// The id must be a decimal number, since the gold limits are computed from it: room 2 spans 20000
// to 119999.
void writeRoom(Writer& w, const std::string& id, const std::vector<int>& machines) {
    w.StartObject();
    text(w, "FieldID", id);
    text(w, "FieldName", "Room " + id);
    key(w, "MinGold");
    w.Int(std::stoi(id) * 10000);
    key(w, "MaxGold");
    w.Int(std::stoi(id) * 10000 + 99999);
    key(w, "MinBetID");
    w.Int(1);
    key(w, "MaxBetID");
    w.Int(10);
    key(w, "SceneIDs");
    w.StartArray();
    for (int machine : machines) w.Int(machine);
    w.EndArray();
    w.EndObject();
}

void writeRooms(Writer& w, const LoginReplyShape& shape) {
    // Room 3 stays empty on purpose of the layout, and room 0 repeats machines that are also in
    // room 1 or 2: machine 7 is in 0 and 1, machine 21 in 0 and 2.
    std::vector<int> rooms[4];
    for (int i = 1; i <= shape.machines; ++i) {
        rooms[inLobbyRoom(i) ? 1 : 2].push_back(i);
        if (inRoomZero(i)) rooms[0].push_back(i);
    }
    key(w, "fieldList");
    w.StartArray();
    for (int room = 0; room < 4; ++room) writeRoom(w, std::to_string(room), rooms[room]);
    w.EndArray();
}

void writeMachines(Writer& w, const LoginReplyShape& shape) {
    key(w, "sceneList");
    w.StartArray();
    for (int i = 1; i <= shape.machines; ++i) {
        w.StartObject();
        key(w, "SceneId");
        w.Int(i);
        // The middle number runs from 0 to 8, so machine 9 has version 1.0.0 and machine 10 has
        // 1.1.0.
        text(w, "SceneVersion", "1." + std::to_string(i % 9) + ".0");
        text(w, "RequireMinAppVersion", "2.0.0");
        key(w, "Open");
        w.Bool(isOpen(i));
        key(w, "NeedLevel");
        w.Int(i % 40);
        text(w, "SceneName", "Machine " + std::to_string(i));
        key(w, "Price");
        // Every fourth machine has a price together with a product id; the others have price 0 and
        // an empty id. The two conditions must stay the same.
        w.Double(i % 4 == 0 ? 4.99 : 0.0);
        text(w, "BuyID", i % 4 == 0 ? "product.machine." + std::to_string(i) : "");
        w.EndObject();
    }
    w.EndArray();
}

// Serves both coin lists, which differ in names, id prefix and amount: the third entry is worth
// 300 in the free list and 3000 in the other.
void writeCoins(Writer& w, const char* member, int count, bool freeCoins) {
    key(w, member);
    w.StartArray();
    for (int k = 1; k <= count; ++k) {
        w.StartObject();
        text(w, "Name", (freeCoins ? "Friend " : "Sender ") + std::to_string(k));
        key(w, "Coin");
        w.Int64(static_cast<long long>(k) * (freeCoins ? 100 : 1000));
        text(w, "ID", (freeCoins ? "fc-" : "uc-") + std::to_string(k));
        // Each fifth free coin has no "GiftType" at all, and the user coins never have one. The
        // other values run from 1 to 3: k = 1 gives 2, k = 2 gives 3, k = 3 gives 1.
        if (freeCoins && k % 5 != 0) {
            key(w, "GiftType");
            w.Int(1 + k % 3);
        }
        w.EndObject();
    }
    w.EndArray();
}

void writeBundles(Writer& w, const LoginReplyShape& shape) {
    key(w, "AllBundleID");
    w.StartArray();
    for (int b = 1; b <= shape.bundles; ++b) {
        const std::string id = "product.gold." + std::to_string(b);
        w.String(id.c_str());
        // Puts one empty id after the first, so a list with bundles has one entry more than
        // shape.bundles.
        if (b == 1) w.String("");
    }
    w.EndArray();
}

void writeSpecialBonus(Writer& w) {
    key(w, "SpecialBonus");
    w.StartObject();
    key(w, "Gold");
    w.Int(20000);
    key(w, "RemainCollectSecond");
    w.Int(3600);
    key(w, "GreenCount");
    w.Int(2);
    w.EndObject();
}

void writeFortuneWheel(Writer& w) {
    key(w, "fortuneWheel");
    w.StartObject();
    // The wheel is an object with the keys "1" to "16" and not an array; the gold rises from 500
    // to 8000.
    for (int n = 1; n <= 16; ++n) {
        key(w, std::to_string(n).c_str());
        w.StartObject();
        key(w, "Gold");
        w.Int(n * 500);
        w.EndObject();
    }
    w.EndObject();
}

}  // namespace

std::string MakeLoginReplyJson(const LoginReplyShape& shape) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    key(w, "errorcode");
    w.Int(0);
    key(w, "value");
    w.StartObject();
    writeUser(w);
    writeApp(w);
    writeRooms(w, shape);
    writeMachines(w, shape);
    writeCoins(w, "freeCoin", shape.freeCoins, true);
    writeCoins(w, "userCoin", shape.userCoins, false);
    writeBundles(w, shape);
    writeSpecialBonus(w);
    writeFortuneWheel(w);
    w.EndObject();
    w.EndObject();
    // Copies the text out before the buffer goes away, using its exact size.
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Keeps machines that are open, in room 1 and not also in room 0, in ascending order. With 10
// machines, 3, 6 and 9 are in room 2, 7 is in room 0 and 10 is closed, which leaves 1, 2, 4, 5 and
// 8.
std::vector<int> LoginReplyLobbySceneIds(const LoginReplyShape& shape) {
    std::vector<int> ids;
    for (int i = 1; i <= shape.machines; ++i)
        if (isOpen(i) && inLobbyRoom(i) && !inRoomZero(i)) ids.push_back(i);
    return ids;
}

// The path starts at the source directory, so it does not depend on the directory the tests are
// run from.
std::string LoginReplyFixturePath() { return pf::test::sourceDir() + "tests/fixtures/login_reply.json"; }
