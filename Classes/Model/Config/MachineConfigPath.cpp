/*
 * Machine 7 with "Scene.json" gives "GameRes/Game7/Config/Scene.json".
 */
#include "Model/Config/MachineConfigPath.h"

std::string MachineConfigPath(int machineId, const char* file) {
    return "GameRes/Game" + std::to_string(machineId) + "/Config/" + file;
}
