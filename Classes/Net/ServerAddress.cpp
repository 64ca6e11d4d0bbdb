/*
 * Three process-wide values decide the answers here: an override of the built-in base, a redirect
 * that outranks it, and the login opener. Lookups walk redirect, override, then build settings on
 * each call, so a change shows in the next URL built but not in strings already handed out. A
 * redirect or configured download base must pass one shared check that demands a closing "/",
 * because paths are appended by plain concatenation.
 */
#include "Net/ServerAddress.h"

#include <algorithm>

#include "BuildSettings.h"
#include "Model/User.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/base/Trace.h"

namespace {

constexpr char kDownloadUrlKey[] = "DownloadUrl";

// Constant-initialised, so the login scene's installer at library load finds it ready.
void (*g_loginSceneOpener)() = nullptr;

// Built on first use, so a caller running during static initialisation still gets a constructed
// string. Empty means no override.
std::string& baseUrlOverride() {
    static std::string url;
    return url;
}

std::string& redirectAddress() {
    static std::string url;
    return url;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Spaces, control bytes and DEL.
bool hasForbiddenByte(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as <= 0x20 without
        // this cast, so UTF-8 text would be rejected.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// The text between the scheme and the first "/" after it, or empty.
std::string authorityOf(const std::string& url) {
    const std::size_t start = url.find("://");
    if (start == std::string::npos) return "";
    const std::size_t hostStart = start + 3;
    const std::size_t end = url.find('/', hostStart);
    if (end == std::string::npos) return "";
    return url.substr(hostStart, end - hostStart);
}

// A host name before an optional ":port" of digits.
bool isValidAuthority(const std::string& authority) {
    const std::size_t colon = authority.rfind(':');
    const std::string host = colon == std::string::npos ? authority : authority.substr(0, colon);
    if (host.empty()) return false;
    if (colon == std::string::npos) return true;
    const std::string port = authority.substr(colon + 1);
    // "host:" fails for its empty port and "host:123456" for its six digits.
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string getBaseURL() {
    if (!baseUrlOverride().empty()) return baseUrlOverride();
    return std::string(GAME_SERVER_SCHEME) + "://" + GAME_SERVER_HOST + ":" +
           std::to_string(GAME_SERVER_PORT) + "/";
}

void setBaseURL(const std::string& url) { baseUrlOverride() = pf::withTrailingSlash(url); }

bool isValidServerURL(const std::string& url) {
    if (!startsWith(url, "http://") && !startsWith(url, "https://")) return false;
    // back() needs a non-empty text, which the scheme test above has already ensured.
    if (url.back() != '/' || hasForbiddenByte(url)) return false;
    return isValidAuthority(authorityOf(url));
}

// The comparison is with the address in use now, so after a redirect the built-in base becomes
// acceptable again.
bool isAcceptableRedirect(const std::string& url) { return isValidServerURL(url) && url != getRightServer(); }

std::string getRightServer() {
    const std::string server = redirectAddress().empty() ? getBaseURL() : redirectAddress();
    pf::Trace::noteServerBase(server);
    return server;
}

bool setRightServer(const std::string& url) {
    // An empty text would fail the check, so it bypasses it to clear the redirect.
    if (!url.empty() && !isAcceptableRedirect(url)) {
        pf::log("setRightServer: redirect to \"%s\" ignored (not a new http(s) base address)", url.c_str());
        return false;
    }
    redirectAddress() = url;
    return true;
}

std::string getCommandURL(const std::string& command) { return getRightServer() + "api/" + command; }

std::string getDownUrlBase() {
    const std::string configured = User::getStringByGlobalValues(kDownloadUrlKey);
    const bool valid = isValidServerURL(configured);
    if (!valid && !configured.empty())
        pf::log("getDownUrlBase: DownloadUrl \"%s\" is not an http(s) base address; using the game server",
                configured.c_str());
    const std::string base = valid ? configured : getRightServer() + "game/";
    pf::Trace::noteDownloadBase(base);
    return base;
}

void gotoLoginScene() {
    if (!g_loginSceneOpener) {
        pf::log("gotoLoginScene: no login scene installed");
        return;
    }
    g_loginSceneOpener();
}

void setLoginSceneOpener(void (*opener)()) { g_loginSceneOpener = opener; }
