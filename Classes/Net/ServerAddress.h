#pragma once
// Where the game talks to: the game server's address (built in, or redirected by the
// server's global values for the rest of the process), the download server's address,
// and the way back to the login scene. Main thread only: the addresses are plain
// process-wide strings without a lock.
//
// A command goes to getRightServer() + "api/" + the command word; a static file comes from
// getDownUrlBase() + its relative path (no leading "/").

#include <string>

// The built-in base address: scheme, host and port from the build settings, with a
// closing "/" ("http://127.0.0.1:9090/"), unless the host program set another.
std::string getBaseURL();
// Replaces the built-in base address for this process (the desktop host's --server);
// a missing closing "/" is added.
void setBaseURL(const std::string& url);

// True when `url` may serve as a server base: an absolute "http://" or "https://" URL with
// a host, ending in "/", without spaces or control bytes.
bool isValidServerURL(const std::string& url);
// True when `url` is a valid server base (isValidServerURL) that differs from
// getRightServer(): the only addresses a redirect may switch to.
bool isAcceptableRedirect(const std::string& url);

// The redirect address when one is set, otherwise getBaseURL(). Every command URL and
// every reply test uses it. Each answer is noted as a base of the trace's names.
std::string getRightServer();
// Redirects every later command to `url`, from now on, for the rest of the process. An
// empty text drops the redirect (back to getBaseURL()). Any other text that is not an
// acceptable redirect (isAcceptableRedirect) is logged and ignored. True when applied.
bool setRightServer(const std::string& url);
// The URL of the server command `command`: getRightServer() + "api/" + `command`.
std::string getCommandURL(const std::string& command);

// The base of static downloads, computed on each call: the server's global value
// "DownloadUrl" when it is a valid server base, otherwise getRightServer() + "game/" (a
// non-empty value that is not valid is logged). Each answer is noted as a download base of
// the trace's names.
std::string getDownUrlBase();

// Goes back to the login scene through the installed opener: the login scene builds itself
// from "LoginScene.csb" (window-sized, laid out, standing on the bottom edge, centred
// horizontally), runs its initAfterCreateNode and hands itself to SceneManager::runScene:
// it replaces the running scene at the next step's scene swap (or starts the first scene).
// A layout that does not give a LoginScene is logged and nothing changes; with no opener
// installed the call is logged and nothing changes.
void gotoLoginScene();

// Makes `opener` what gotoLoginScene runs; the login scene installs it at library load.
void setLoginSceneOpener(void (*opener)());
