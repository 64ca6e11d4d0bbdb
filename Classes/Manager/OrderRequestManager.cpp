#include "Manager/OrderRequestManager.h"

OrderRequestManager* OrderRequestManager::getInstance() {
    static OrderRequestManager instance;
    return &instance;
}
