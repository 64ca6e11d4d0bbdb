#pragma once
// The two stored settings behind the rate-us prompt, shared by everything that shows the
// prompt, opens the store for a rating or decides whether to offer it:
//   "RATEUS_SHOW_DATE"            string, the day text the prompt was last shown;
//   "RATEUS" + "_" + version name bool, true once the player rated that app version.
// An app update brings a new version name, so the new version counts as not rated.
// Main thread only (the key-value store and the player model are main-thread objects).

#include <string>

namespace rate_us {

// "RATEUS_" followed by the running app's version name.
std::string versionKey();
// True when the running app version has been rated.
bool versionRated();
// Opens the AppInfo "RateUsUrl" in the store, then stores true under versionKey() and
// flushes. The AppInfo rate-us switch is the caller's to consult.
void openStoreAndMarkRated();
// Stores today's date text under "RATEUS_SHOW_DATE" and flushes.
void recordShownToday();
// True when "RATEUS_SHOW_DATE" holds today's date text.
bool shownToday();

}  // namespace rate_us
