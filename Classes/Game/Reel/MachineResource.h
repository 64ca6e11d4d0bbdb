#pragma once
// Names of the running machine's resources: its id (from the game scene held by
// GameUIGlobal, -1 outside a machine), its room id, its package pictures and its sound
// effects.
// Free functions; main thread only.

#include <string>

namespace pf {
class Node;
}

// The running machine's id; -1 outside a machine.
int runningMachineId();
// The room id of the running machine ("" outside a machine).
std::string runningFieldId();
// "GameRes/Game%d/" + name, with the running machine's id.
std::string machinePicturePath(const std::string& name);
// "Game%d/" + name, with the running machine's id (sounds and pay-table pictures are found
// through the machine's search path).
std::string machineSoundPath(const std::string& name);
// The picture `path`: a layout (built with the common per-node callback) when the name
// contains ".csb", otherwise a sprite over the whole image. Null, logged, when it cannot
// be built. Autoreleased.
pf::Node* buildMachinePicture(const std::string& path);
