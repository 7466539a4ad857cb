#include "game/player/CastleManager.h"

#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/framework/gui/GuiPriceElement.h"
#include "game/framework/gui/GuiPriceIcon.h"

namespace grim {

namespace {

void AppendPositive(std::vector<CastleManager::PriceConstructor>& ioList, Resource iResource, int iValue) {
    if (iValue > 0) ioList.emplace_back(iResource, iValue);
}

}  // namespace

CastleManager::Price::Price(const std::vector<PriceConstructor>& iPriceConstructors) {
    for (const PriceConstructor& entry : iPriceConstructors) {
        switch (entry.resourceType) {
            case Resource::Coins: coins = entry.value; break;
            case Resource::Gems: gems = entry.value; break;
            case Resource::Keys: keys = entry.value; break;
            case Resource::Magnet: magnet = entry.value; break;
            case Resource::PotionEnchanter: potionEnchanter = entry.value; break;
            case Resource::Shield: shield = entry.value; break;
            case Resource::ScoreBoost: scoreBoost = entry.value; break;
            case Resource::Eye: eye = entry.value; break;
            case Resource::Brain: brain = entry.value; break;
            default:
                throw ArgumentOutOfRangeError("resourceType", std::to_string(static_cast<int>(entry.resourceType)));
        }
    }
}

bool CastleManager::Price::isContainsResources() const {
    return magnet > 0 || potionEnchanter > 0 || shield > 0 || scoreMultiplier > 0 || scoreBoost > 0 || eye > 0 || brain > 0;
}

std::vector<CastleManager::PriceConstructor> CastleManager::Price::DeconstructToList() const {
    std::vector<PriceConstructor> list;
    AppendPositive(list, Resource::Coins, coins);
    AppendPositive(list, Resource::Gems, gems);
    AppendPositive(list, Resource::Keys, keys);
    AppendPositive(list, Resource::Magnet, magnet);
    AppendPositive(list, Resource::PotionEnchanter, potionEnchanter);
    AppendPositive(list, Resource::Shield, shield);
    AppendPositive(list, Resource::ScoreBoost, scoreBoost);
    AppendPositive(list, Resource::Eye, eye);
    AppendPositive(list, Resource::Brain, brain);
    return list;
}

std::vector<CastleManager::PriceConstructor> CastleManager::Price::WidgetOrder() const {
    std::vector<PriceConstructor> list;
    AppendPositive(list, Resource::Magnet, magnet);
    AppendPositive(list, Resource::PotionEnchanter, potionEnchanter);
    AppendPositive(list, Resource::Shield, shield);
    AppendPositive(list, Resource::ScoreBoost, scoreBoost);
    AppendPositive(list, Resource::Eye, eye);
    AppendPositive(list, Resource::Brain, brain);
    AppendPositive(list, Resource::Coins, coins);
    AppendPositive(list, Resource::Gems, gems);
    AppendPositive(list, Resource::Keys, keys);
    return list;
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
    for (const PriceConstructor& entry : WidgetOrder()) {
        icons.push_back(std::make_unique<GuiPriceIcon>(iRoot, entry.resourceType, entry.value, iSize, false));
    }
    return icons;
}

}  // namespace grim
