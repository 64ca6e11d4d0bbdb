#pragma once
// A loopback game server that answers as the development server does: every fixture
// command of tools/devserver/fixtures, the replies of each command folder ("spin",
// "double") in turn, and every download file the build prepared.

#include <string>
#include <vector>

#include "support/LoopbackServer.h"

// The common parameters of every command the development server's guest sends.
inline constexpr char kGuestCommonParams[] = "a=28&b=1.0.0&c=dev-guest-1&d=ANDROID&e=ZH";
// The guest's gold after the login ("Gold" of the login fixture).
inline constexpr unsigned long long kLoginGold = 100000;
// The default machine's lowest bet, the bet of every play, and its stake at the machine's
// max lines (those of a first visit).
inline constexpr unsigned long long kBet = 100;
inline constexpr unsigned long long kStake = 25 * kBet;

// Scripts `server` with the development server's replies and downloads; each folder's
// replies are queued `spinCycles` times over, in name order.
void serveDevelopmentFixtures(pf::test::LoopbackServer& server, int spinCycles = 3);
// The text of the fixture file `name` (below tools/devserver/fixtures, e.g. "login.json").
std::string fixtureText(const std::string& name);
// The replies of the folder of `command`, and of "spin", in name order.
std::vector<std::string> fixtureFolderFiles(const std::string& command);
std::vector<std::string> spinFixtureFiles();
// `text` with every `from` replaced by `to`.
std::string replaceAll(std::string text, const std::string& from, const std::string& to);
// The host's arguments for a fast run of the play script `play` (a path in the source
// tree) against the server at `serverUrl`, on the player folder `data`.
std::string playArgs(const std::string& serverUrl, const std::string& play, const std::string& data);
// The paths of the requests that went to commands ("/api/..."), in order.
std::vector<std::string> apiPaths(const std::vector<pf::test::LoopbackServer::Request>& requests);
