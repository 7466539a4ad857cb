// The owner of the active player profile: loads it at start-up, repairs it once the world objects
// exist, saves it when a subsystem asks, credits resources and reports a replaced profile. Reached
// statically; its state lives in the game context.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "game/player/CastleManager.h"
#include "game/player/PlayerProfile.h"

namespace grim {

class Camera;
class ICharacterProgression;

class ProfileManager {
public:
    // The active profile; null only before Initialize.
    static PlayerProfile* profile();
    static TutorialController::TutorialState tutorialState();
    static int scoreMultiplier();
    // Raised after a cloud profile has replaced the active one.
    static CallbackList<>& ProfileChanged();

    // iPopupCamera shows any popup that loading the profile needs.
    static void Initialize(const Ref<Camera>& iPopupCamera);
    static void ValidateProfile();
    // False when nothing was written.
    static bool SaveActiveProfile();
    // Credits each entry to its counter; does not save.
    static void SaveResources(const std::vector<CastleManager::PriceConstructor>& iResources);
    // Null unless the character is owned.
    static ICharacterProgression* GetCharacterProgression(const std::string& iName);
    static void UpdateResolveProfileConflict(const Ref<Camera>& iPopupCamera, const std::function<void()>& iOnProfileReload);

    struct State {
        std::unique_ptr<PlayerProfile> mActiveProfile;
        CallbackList<> ProfileChanged;
    };
};

}  // namespace grim
