#pragma once
// Verifies store purchases with the server. Created at launch so that it observes the
// purchase and payment events before the Java part can report any.

class OrderRequestManager {
public:
    // The one instance, created on first call.
    static OrderRequestManager* getInstance();

    OrderRequestManager(const OrderRequestManager&) = delete;
    OrderRequestManager& operator=(const OrderRequestManager&) = delete;

private:
    OrderRequestManager() = default;
};
