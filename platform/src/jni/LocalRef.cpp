/*
 * Moves, releases and deletes a JNI local reference; clearing ref_ on release or reset keeps one
 * reference from being deleted twice.
 */
#include "pf/jni/LocalRef.h"

namespace pf::jni {

LocalRef& LocalRef::operator=(LocalRef&& other) noexcept {
    if (this == &other) return *this;
    reset();
    env_ = other.env_;
    ref_ = other.release();
    return *this;
}

jobject LocalRef::release() {
    jobject ref = ref_;
    ref_ = nullptr;
    return ref;
}

void LocalRef::reset() {
    if (ref_ && env_) env_->DeleteLocalRef(ref_);
    ref_ = nullptr;
}

}  // namespace pf::jni
