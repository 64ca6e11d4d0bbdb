#pragma once
// The simulated players: rows "1", "2", ... of the packaged "Config/EasyUser.json" (each
// {"Name", "Gold", "HeadPic", "GameID"}), id -> player, read once and answered from memory.
// A write-back stores changed players in the writable directory; nothing reads that copy,
// so every run starts from the packaged values. One instance through
// GetEasyUserConfigMgr(). Main thread.

#include <map>
#include <string>
#include <vector>

#include "Model/Config/EasyUserConfig.h"

class EasyUserConfigMgr {
public:
    // Reads the packaged table unless it already holds players; a missing or wrong-typed
    // field reads as empty / 0 (logged). False, with the table empty, when the file is
    // missing or not a JSON object (tried again at the next call).
    bool init();
    // The player `id`. A missing id reports a failed assertion (logged only), adds a
    // default player under it (the count includes it from then on) and returns that. The
    // reference lives as long as the manager.
    const EasyUserConfig& get(unsigned id);
    // Number of stored players.
    int getEasyUserCount() const;
    // Writes records[i]'s gold, head picture and game id into row ids[i] of the packaged
    // table's text (names and other rows as they are; ids the file lacks are skipped),
    // logs the compact result and stores it as the writable path + "Config/EasyUser.json".
    // The table in memory is not changed. Extra elements of the longer vector are ignored.
    void set(const std::vector<unsigned>& ids, const std::vector<EasyUserConfig>& records) const;

    // Where set() stores the table: the writable path + "Config/EasyUser.json".
    static std::string writeBackPath();

    // Forgets the table: the next init reads it again (tests).
    void resetForTests() { *this = EasyUserConfigMgr(); }

private:
    std::map<unsigned, EasyUserConfig> users_;
};

// The one simulated-player table, created on the first call and destroyed at process exit.
EasyUserConfigMgr* GetEasyUserConfigMgr();
