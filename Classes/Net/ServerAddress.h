#pragma once
// The game server's address and the way back to the login scene. Main thread only.

#include <string>

// The built-in base address: scheme, host and port from the build settings, with a
// closing "/" ("http://127.0.0.1:9090/"), unless the host program set another.
std::string getBaseURL();
// Replaces the built-in base address for this process (the desktop host's --server);
// a missing closing "/" is added.
void setBaseURL(const std::string& url);

// Builds and runs a new login scene (replacing the running scene, or starting the first).
void gotoLoginScene();
