#pragma once
// What the server says about the application (the login reply's "app"). A plain value
// record: the player model holds one and hands out copies.

#include <string>

struct AppInfo {
    // "ShowUpdateDialog": the lobby and every return to the foreground offer the update.
    bool showUpdateDialog = false;
    // "UpdateMessage": stored only; the update dialogs show a fixed localised text.
    std::string updateMessage;
    // "UpdateUrl": the store page the update buttons open.
    std::string updateUrl;
    // "ShowRateUpDialog": the rate-us prompt may be offered.
    bool showRateUsDialog = false;
    // "RateUsUrl": the store page the rate-us button opens.
    std::string rateUsUrl;
    // "DownloadUrl": the application's download link (settings e-mail and text message).
    std::string downloadUrl;
    // "OpenMatch": tournaments are shown and asked for.
    bool openMatch = false;
    // "NoticeTitle": title of the lobby's notice popup.
    std::string noticeTitle;
    // "NoticeMessage": text of that popup.
    std::string noticeMessage;
};
