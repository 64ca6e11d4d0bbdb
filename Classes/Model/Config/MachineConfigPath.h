#pragma once
// Paths of a machine's own tables: "GameRes/Game%d/Config/" + file name.

#include <string>

// "GameRes/Game<machineId>/Config/<file>".
std::string MachineConfigPath(int machineId, const char* file);
