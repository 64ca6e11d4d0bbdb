#pragma once
// What the bonus request manager needs of the running slot machine: the machine the
// requests name, and the result popup that ends a bonus game. The game scene's side
// installs the one implementation when the library loads
// (BonusRequestManager::setHost). Main thread only.

#include <string>

class BonusGameHost {
public:
    virtual ~BonusGameHost() = default;
    // The current machine's scene id and the field id of its SceneInfo; false outside a
    // machine.
    virtual bool currentMachine(int& sceneId, std::string& fieldId) const = 0;
    // Opens the result popup of a bonus game with base win `win` and `multiple`.
    virtual void openResult(int win, int multiple) = 0;
};
