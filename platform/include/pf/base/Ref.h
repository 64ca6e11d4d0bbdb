#pragma once
// Reference counting with one autorelease pool, drained at the end of every
// frame step. Only the main thread retains and releases.

#include <cstddef>
#include <map>
#include <vector>

namespace pf {

class Ref {
public:
    virtual ~Ref();

    void retain();
    // Drops one reference; at zero the object is deleted (unless static storage).
    // Releasing an object whose count is already zero asserts and does nothing.
    void release();
    // Adds one pending release, applied when the pool drains. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Marks an object with static or function-local storage: reaching zero never
    // deletes it, and autoreleasing it asserts.
    void markStaticStorage() { static_ = true; }
    bool isStaticStorage() const { return static_; }

    // Called with each object that was marked script-bound, as its destruction begins
    // (the script layer forgets the object there). One hook for the process; null: none.
    using ScriptDestroyHook = void (*)(Ref* object);
    static void setScriptDestroyHook(ScriptDestroyHook hook);
    // Marks the object as known to scripts: its destruction calls the hook.
    void markScriptBound() { scriptBound_ = true; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned refCount_ = 1;
    bool static_ = false;
    bool scriptBound_ = false;
};

// The single pool. Objects autoreleased during a drain wait for the next drain.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases every pending object in autorelease order.
    void drain();
    std::size_t pendingCount() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Retaining vector of Ref-derived pointers.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : items_(o.items_) {
        for (T* t : items_) t->retain();
    }
    RefVector& operator=(const RefVector& o) {
        if (this == &o) return *this;
        for (T* t : o.items_) t->retain();
        clear();
        items_ = o.items_;
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* t) {
        t->retain();
        items_.push_back(t);
    }
    void insert(std::size_t i, T* t) {
        t->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), t);
    }
    void erase(std::size_t i) {
        T* t = items_[i];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        t->release();
    }
    void eraseObject(T* t) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == t) {
                erase(i);
                return;
            }
    }
    void clear() {
        auto old = std::move(items_);
        items_.clear();
        for (T* t : old) t->release();
    }
    T* at(std::size_t i) const { return items_[i]; }
    T* back() const { return items_.back(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* t) const {
        for (T* x : items_)
            if (x == t) return true;
        return false;
    }
    long getIndex(const T* t) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == t) return static_cast<long>(i);
        return -1;
    }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

// Retaining map from keys to Ref-derived pointers.
template <class K, class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    void insert(const K& k, T* t) {
        t->retain();
        auto it = items_.find(k);
        if (it != items_.end()) {
            T* old = it->second;
            it->second = t;
            old->release();
            return;
        }
        items_.emplace(k, t);
    }
    T* at(const K& k) const {
        auto it = items_.find(k);
        return it == items_.end() ? nullptr : it->second;
    }
    void erase(const K& k) {
        auto it = items_.find(k);
        if (it == items_.end()) return;
        T* t = it->second;
        items_.erase(it);
        t->release();
    }
    void clear() {
        auto old = std::move(items_);
        items_.clear();
        for (auto& kv : old) kv.second->release();
    }
    std::size_t size() const { return items_.size(); }
    typename std::map<K, T*>::const_iterator begin() const { return items_.begin(); }
    typename std::map<K, T*>::const_iterator end() const { return items_.end(); }

private:
    std::map<K, T*> items_;
};

}  // namespace pf
