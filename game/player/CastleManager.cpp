/*
 * Converts a price between two shapes: one int field per resource, and a list of resource and
 * amount pairs. Amount is the single mapping from resource to field; Set writes through it and
 * Positive reads through it, so a resource without a case there can be neither stored nor listed.
 * The widget builders walk WidgetOrder and hand ownership of what they create to the caller.
 */
#include "game/player/CastleManager.h"

#include <initializer_list>
#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/framework/gui/GuiPriceElement.h"
#include "game/framework/gui/GuiPriceIcon.h"

namespace grim {

namespace {

using Price = CastleManager::Price;

// The amounts above 0, as new pairs in the given order of resources.
std::vector<CastleManager::PriceConstructor> Positive(const Price& iPrice, std::initializer_list<Resource> iOrder) {
    std::vector<CastleManager::PriceConstructor> list;
    for (Resource resource : iOrder) {
        // The dereference needs iOrder to name only resources that Amount maps, as both lists
        // below do.
        const int value = *iPrice.Amount(resource);
        // Zero and negative amounts are dropped: coins 50, gems 0 and keys -2 give the single pair
        // coins 50.
        if (value > 0) list.emplace_back(resource, value);
    }
    return list;
}

}  // namespace

CastleManager::Price::Price(const std::vector<PriceConstructor>& iPriceConstructors) {
    // Coins 10 followed by coins 30 leaves 30, not 40. Resources without a pair keep their default
    // of 0.
    for (const PriceConstructor& entry : iPriceConstructors) Set(entry);
}

CastleManager::Price::Price(const PriceConstructor& iPriceConstructor) { Set(iPriceConstructor); }

void CastleManager::Price::Set(const PriceConstructor& iPriceConstructor) {
    int* amount = Amount(iPriceConstructor.resourceType);
    if (!amount) throw ArgumentOutOfRangeError("resourceType", std::to_string(static_cast<int>(iPriceConstructor.resourceType)));
    *amount = iPriceConstructor.value;
}

int* CastleManager::Price::Amount(Resource iResource) {
    switch (iResource) {
        case Resource::Coins: return &coins;
        case Resource::Gems: return &gems;
        case Resource::Keys: return &keys;
        case Resource::Magnet: return &magnet;
        case Resource::PotionEnchanter: return &potionEnchanter;
        case Resource::Shield: return &shield;
        case Resource::ScoreBoost: return &scoreBoost;
        case Resource::Eye: return &eye;
        case Resource::Brain: return &brain;
    }
    return nullptr;
}

bool CastleManager::Price::isContainsResources() const {
    // Amount never reaches scoreMultiplier, so only code that writes the field directly can make
    // that term true.
    return magnet > 0 || potionEnchanter > 0 || shield > 0 || scoreMultiplier > 0 || scoreBoost > 0 || eye > 0 || brain > 0;
}

std::vector<CastleManager::PriceConstructor> CastleManager::Price::DeconstructToList() const {
    return Positive(*this, {Resource::Coins, Resource::Gems, Resource::Keys, Resource::Magnet, Resource::PotionEnchanter,
                            Resource::Shield, Resource::ScoreBoost, Resource::Eye, Resource::Brain});
}

std::vector<CastleManager::PriceConstructor> CastleManager::Price::WidgetOrder() const {
    return Positive(*this, {Resource::Magnet, Resource::PotionEnchanter, Resource::Shield, Resource::ScoreBoost, Resource::Eye,
                            Resource::Brain, Resource::Coins, Resource::Gems, Resource::Keys});
}

std::vector<std::unique_ptr<GuiPriceElement>> CastleManager::Price::CreatePriceElements(const Ref<SceneObject>& iRoot) const {
    std::vector<std::unique_ptr<GuiPriceElement>> elements;
    for (const PriceConstructor& entry : WidgetOrder()) {
        elements.push_back(std::make_unique<GuiPriceElement>(iRoot, entry.resourceType, entry.value, true));
    }
    return elements;
}

std::vector<std::unique_ptr<GuiPriceIcon>> CastleManager::Price::CreatePriceIcons(const Ref<SceneObject>& iRoot, float iSize) const {
    std::vector<std::unique_ptr<GuiPriceIcon>> icons;
    // With 200 coins and 3 magnets the magnet icon is created first, then the coins icon.
    for (const PriceConstructor& entry : WidgetOrder()) {
        icons.push_back(std::make_unique<GuiPriceIcon>(iRoot, entry.resourceType, entry.value, iSize, false));
    }
    return icons;
}

}  // namespace grim
