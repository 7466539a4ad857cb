/*
 * Maps names to factories that build components, and component types back to their names.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace grim {

void ComponentRegistry::Add(const std::string& iName, const std::type_info& iType, Factory iFactory) {
    // Adding a name again replaces its factory.
    mFactories[iName] = std::move(iFactory);
    mNames[std::type_index(iType)] = iName;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& iName) const {
    auto found = mFactories.find(iName);
    return found == mFactories.end() ? nullptr : found->second();
}

std::string ComponentRegistry::NameOf(const Component& iComponent) const {
    // typeid gives the object's most derived type, so a class derived from a registered one is not
    // found under its base's name.
    auto found = mNames.find(std::type_index(typeid(iComponent)));
    return found == mNames.end() ? std::string() : found->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : mFactories) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace grim
