// The owner of the active player profile: loads it at start-up, repairs it once the world objects
// exist, saves it when a subsystem asks, credits resources, answers ownership questions about
// characters and reports a replaced profile. Reached statically; its state lives in the game context.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "game/player/CastleManager.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfilePersistenceController.h"

namespace grim {

class Camera;
class GuiPopup;
class CharacterData;
class ICharacterProgression;

class ProfileManager {
public:
    // What a cloud profile is, compared with the active one.
    enum class ProfileConflictState { None = 0, FresherProfileReadyToApply = 1, OlderMoreProgressProfileConflict = 2, DifferentProfileConflict = 3 };

    // The active profile; null only before Initialize.
    static PlayerProfile* profile();
    static TutorialController::TutorialState tutorialState();
    // Records the step in the analytics when it changes; does not save.
    static void SetTutorialState(TutorialController::TutorialState iTutorialState);
    static bool hasProfileConflict();
    // 1 without progressions, else the owned player characters' multiplier levels summed; plus the
    // configured initial multiplier.
    static int scoreMultiplier();
    // Raised after a cloud profile has replaced the active one.
    static CallbackList<>& ProfileChanged();

    // Loads the profile, or creates a new one with the tutorial challenges when there is none;
    // iPopupCamera shows the notice that the backup was used.
    static void Initialize(const Ref<Camera>& iPopupCamera);
    // Repairs options, active character and monster, free characters, the creation time and the
    // challenges; does nothing before the world objects exist and does not save.
    static void ValidateProfile();
    // False when nothing was written (and with no profile, after logging).
    static bool SaveActiveProfile();
    // Credits each entry to its counter, saturating; a resource outside the enumeration throws
    // ArgumentOutOfRangeError and the entries after it are not credited. Does not save.
    static void SaveResources(const std::vector<CastleManager::PriceConstructor>& iResources);

    static bool GetCharacterPurchased(const std::string& iName);
    // Puts a new progression first; neither checks ownership nor saves.
    static void AddPurchasedCharacter(const CharacterData& iCharacterData);
    // Null unless the character is owned.
    static ICharacterProgression* GetCharacterProgression(const std::string& iName);
    // False unless owned; does not save.
    static bool UpgradeCharacter(const std::string& iName, CharacterWindowUI::BoostType iBoostType);

    static const char* ProfileConflictStateName(ProfileConflictState iState);
    // The cloud save's text, when the game service has read it: an unreadable one changes nothing.
    static void ProcessCloudSaveFile(const std::optional<std::string>& iText);
    // Compares a profile read from the cloud save with the active one and records the outcome; an
    // older copy of the same profile changes nothing.
    static void ProcessCloudProfile(std::unique_ptr<PlayerProfile> iCloudProfile);
    // Acts on the recorded outcome once per menu frame: a fresher copy of the same profile replaces
    // the active one at once; any other is offered through two confirmation popups on iPopupCamera.
    // The outcome stays pending (saves stay local) until the player has answered.
    static void UpdateResolveProfileConflict(const Ref<Camera>& iPopupCamera, const std::function<void()>& iOnProfileReload);

    struct State {
        std::unique_ptr<PlayerProfile> mActiveProfile;
        ProfilePersistenceController mProfilePersistenceController;
        std::unique_ptr<PlayerProfile> mConflictedProfile;
        ProfileConflictState mConflictedProfileState = ProfileConflictState::None;
        // Held by the open conflict popups' actions; once it expires, or the current popup is no
        // longer the conflict's, without the last confirmation, the player has declined.
        std::weak_ptr<void> mConflictPopups;
        const GuiPopup* mConflictPopup = nullptr;
        bool mConflictPopupsOpen = false;
        CallbackList<> ProfileChanged;
        CallbackListSubscription mCloudSubscription;
    };

private:
    // The held cloud profile becomes the active one, repaired; the reload handler and the change
    // callbacks run when a handler is given.
    static void ApplyConflictedProfile(const std::function<void()>& iOnProfileReload);
};

}  // namespace grim
