#pragma once
// Base of the process-wide service objects: class User : public Singleton<User>.

#include "pf/base/Ref.h"

template <class T>
class Singleton : public pf::Ref {
public:
    // The one instance: a function-local static T built on the first call (thread-safe
    // static initialisation) and destroyed at process exit. It is marked as static
    // storage, so retain/release never delete it. The caller does not own it.
    static T* getInstance() {
        static T* const instance = [] {
            static T object;
            object.markStaticStorage();
            return &object;
        }();
        return instance;
    }

    ~Singleton() override = default;

protected:
    Singleton() = default;
};
