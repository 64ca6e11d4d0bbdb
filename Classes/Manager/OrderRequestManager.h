#pragma once
// Verifies store purchases with the server. Created at launch so that it observes the
// purchase and payment events before the Java part can report any.
//
// Until the purchase path is built, the two order operations only log that the order was
// received; nothing is sent and nothing is credited.

#include <string>

class OrderRequestManager {
public:
    // The one instance, created on first call.
    static OrderRequestManager* getInstance();

    OrderRequestManager(const OrderRequestManager&) = delete;
    OrderRequestManager& operator=(const OrderRequestManager&) = delete;

    // A store purchase of `productId` to verify with the server (`isBudan`: a repaired
    // order). Logs one line naming the product; the token is never logged.
    void requestOrderForAndroid(const std::string& productId, const std::string& token, bool isBudan);
    // A repaired order of `productId`: requestOrderForAndroid(productId, "", true).
    void repairOrderSuccess(const std::string& productId);

private:
    OrderRequestManager() = default;
};
