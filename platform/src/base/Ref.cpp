/*
 * Implements intrusive reference counting, in which the release that reaches zero deletes the
 * object. Autorelease takes no extra reference: it hands the caller's one to a process-wide pool,
 * and drain gives it up later.
 */
#include "pf/base/Ref.h"

#include <algorithm>

#include "pf/base/Log.h"

namespace pf {
namespace {

Ref::ScriptDestroyHook g_scriptDestroyHook = nullptr;

}  // namespace

Ref::~Ref() {
    // Derived parts are already destroyed here, so the hook must treat the object as a bare Ref.
    if (scriptBound_ && g_scriptDestroyHook) g_scriptDestroyHook(this);
}

void Ref::setScriptDestroyHook(ScriptDestroyHook hook) { g_scriptDestroyHook = hook; }

void Ref::retain() { ++refCount_; }

void Ref::release() {
    if (refCount_ == 0) {
        PF_ASSERT(false, "release of an object whose reference count is 0");
        return;
    }
    --refCount_;
    if (refCount_ == 0 && !static_) delete this;
}

Ref* Ref::autorelease() {
    if (static_) {
        PF_ASSERT(false, "autorelease of an object with static storage");
        return this;
    }
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool* pool = new AutoreleasePool;  // lives for the whole process
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> pending;
    // Swapped out first, because destructors run by the loop may autorelease more objects; those
    // wait for the next drain. An object added twice is released twice.
    pending.swap(objects_);
    for (Ref* object : pending) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace pf
