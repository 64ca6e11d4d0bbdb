#pragma once
// RAII owner of one JNI local reference.

#include <jni.h>

namespace pf::jni {

// Owns a local reference and deletes it (DeleteLocalRef) when it goes out of scope.
// Use it on the thread whose `env` created the reference. Move-only; null is allowed.
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.release()) {}
    LocalRef& operator=(LocalRef&& other) noexcept;
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    // Gives up ownership without deleting; the caller now owns the reference.
    jobject release();
    // Deletes the held reference now (if any).
    void reset();

private:
    JNIEnv* env_ = nullptr;
    jobject ref_ = nullptr;
};

}  // namespace pf::jni
