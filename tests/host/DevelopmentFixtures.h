#pragma once
// A loopback game server that answers as the development server does: every fixture
// command of tools/devserver/fixtures, the "spin" outcomes of its folder in turn, and every
// download file the build prepared.

#include <string>
#include <vector>

#include "support/LoopbackServer.h"

// Scripts `server` with the development server's replies and downloads; the spin outcomes
// are queued `spinCycles` times over, in name order.
void serveDevelopmentFixtures(pf::test::LoopbackServer& server, int spinCycles = 3);
// The replies of the "spin" folder, in name order.
std::vector<std::string> spinFixtureFiles();
// The paths of the requests that went to commands ("/api/..."), in order.
std::vector<std::string> apiPaths(const std::vector<pf::test::LoopbackServer::Request>& requests);
