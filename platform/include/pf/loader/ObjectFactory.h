#pragma once
// The registry of creation functions by name, through which the layout loader finds its
// readers ("ButtonReader", "HomeLayerReader" ...). The stock readers are registered when
// the factory is first used. Main thread only.

#include <functional>
#include <string>
#include <unordered_map>

#include "pf/base/Ref.h"

namespace pf {

class ObjectFactory {
public:
    using Creator = std::function<Ref*()>;

    // The single factory, created (with the stock readers registered) on first use and
    // never destroyed.
    static ObjectFactory* getInstance();

    // Registers `creator` under `name`. The first registration under a name wins: false
    // (and nothing changes) when the name is taken, or for an empty creator.
    bool registerType(const std::string& name, Creator creator);
    // Forgets the entry under `name`, so it can be registered anew; unknown names are
    // ignored.
    void removeType(const std::string& name);
    bool hasType(const std::string& name) const;
    // What the creator registered under `name` returns, or null when there is none.
    // Ownership is the creator's contract; readers are long-lived single instances.
    Ref* createObject(const std::string& name) const;

private:
    ObjectFactory();
    void registerStockReaders();

    std::unordered_map<std::string, Creator> creators_;
};

}  // namespace pf
