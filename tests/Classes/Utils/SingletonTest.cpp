/*
 * Checks that Singleton builds one object even when two threads ask for it first, and that this
 * object, being static, outlives a reference count of zero. A counter in the constructor records
 * how often it runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Utils/Singleton.h"

namespace {

std::atomic<int> constructions{0};

class CountedService : public Singleton<CountedService> {
public:
    int value = 0;

private:
    // The constructor is private, so the base needs this friendship to build the object.
    friend class Singleton<CountedService>;
    CountedService() { ++constructions; }
};

}  // namespace

TEST(Singleton, FirstCallsFromTwoThreadsShareOneInstance) {
    CountedService* a = nullptr;
    CountedService* b = nullptr;
    std::thread t1([&] { a = CountedService::getInstance(); });
    std::thread t2([&] { b = Singleton<CountedService>::getInstance(); });
    t1.join();
    t2.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, CountedService::getInstance());
    EXPECT_EQ(constructions.load(), 1);
}

TEST(Singleton, InstanceIsStaticStorageAndSurvivesReleaseToZero) {
    CountedService* service = CountedService::getInstance();
    EXPECT_TRUE(service->isStaticStorage());
    const unsigned count = service->getReferenceCount();
    service->retain();
    EXPECT_EQ(service->getReferenceCount(), count + 1);
    service->release();
    while (service->getReferenceCount() > 0) service->release();  // reaching zero must not delete it
    service->value = 7;
    EXPECT_EQ(CountedService::getInstance()->value, 7);
    // Later callers share this object, so the references dropped above are put back.
    for (unsigned i = 0; i < count; ++i) service->retain();
}
