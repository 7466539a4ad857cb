// The currencies and upgrade resources of the player; each names one counter of the profile. Prices,
// shortfalls and rewards are all counted in these.
#pragma once

namespace grim {

enum class Resource {
    Coins = 0,
    Gems = 1,
    Keys = 2,
    Magnet = 3,
    PotionEnchanter = 4,
    Shield = 5,
    ScoreBoost = 6,
    Eye = 7,
    Brain = 8
};

// The member's name ("Coins", "PotionEnchanter" ...), as texts and logs name a resource; "" outside
// the enumeration.
inline const char* ResourceName(Resource iResource) {
    switch (iResource) {
        case Resource::Coins: return "Coins";
        case Resource::Gems: return "Gems";
        case Resource::Keys: return "Keys";
        case Resource::Magnet: return "Magnet";
        case Resource::PotionEnchanter: return "PotionEnchanter";
        case Resource::Shield: return "Shield";
        case Resource::ScoreBoost: return "ScoreBoost";
        case Resource::Eye: return "Eye";
        case Resource::Brain: return "Brain";
    }
    return "";
}

}  // namespace grim
