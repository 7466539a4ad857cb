// Component types by name, so templates can name them. Types are added through explicit lists
// (each engine folder and the game has one) because self-registering statics are dropped by the
// linker from static libraries.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace grim {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    void Register(const std::string& iName) {
        Add(iName, typeid(T), [] { return std::make_unique<T>(); });
    }
    void Add(const std::string& iName, const std::type_info& iType, Factory iFactory);
    // Null when the name is not registered.
    std::unique_ptr<Component> Create(const std::string& iName) const;
    bool Has(const std::string& iName) const { return mFactories.count(iName) != 0; }
    // The registered name of a component's type, or empty.
    std::string NameOf(const Component& iComponent) const;
    // Every registered name, sorted.
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, Factory> mFactories;
    std::unordered_map<std::type_index, std::string> mNames;
};

}  // namespace grim
