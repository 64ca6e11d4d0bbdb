/*
 * Sends new and repaired store orders down one path that so far ends in a log line. The token
 * parameter is unnamed, so it cannot reach that line.
 */
#include "Manager/OrderRequestManager.h"

#include "pf/base/Log.h"

OrderRequestManager* OrderRequestManager::getInstance() {
    static OrderRequestManager instance;
    return &instance;
}

void OrderRequestManager::requestOrderForAndroid(const std::string& productId, const std::string& /*token*/,
                                                 bool isBudan) {
    pf::log("OrderRequestManager: order of %s received (isBudan %s), not verified yet", productId.c_str(),
            isBudan ? "true" : "false");
}

void OrderRequestManager::repairOrderSuccess(const std::string& productId) {
    requestOrderForAndroid(productId, "", true);
}
