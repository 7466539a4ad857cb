#include "game/player/ProfileManager.h"

#include "game/framework/GameContext.h"

namespace grim {

namespace {
ProfileManager::State& Self() { return GameContext::State<ProfileManager::State>(); }
}  // namespace

PlayerProfile* ProfileManager::profile() { return Self().mActiveProfile.get(); }

TutorialController::TutorialState ProfileManager::tutorialState() {
    const PlayerProfile* active = profile();
    return active ? active->tutorialState : TutorialController::TutorialState::Controls;
}

int ProfileManager::scoreMultiplier() {
    // [placeholder] the owned characters' score multiplier levels are not summed yet
    return 1;
}

CallbackList<>& ProfileManager::ProfileChanged() { return Self().ProfileChanged; }

void ProfileManager::Initialize(const Ref<Camera>&) {
    // [placeholder] no profile file is read: every start begins with a new profile in memory
    Self().mActiveProfile = PlayerProfile::Create();
}

void ProfileManager::ValidateProfile() {
    // [placeholder] missing options, characters, challenges and timestamps are not repaired yet
}

bool ProfileManager::SaveActiveProfile() {
    // [placeholder] the profile is not written to its file yet
    return false;
}

void ProfileManager::SaveResources(const std::vector<CastleManager::PriceConstructor>&) {
    // [placeholder] resources are not credited to the profile's counters yet
}

ICharacterProgression* ProfileManager::GetCharacterProgression(const std::string&) {
    // [placeholder] the profile records no owned characters yet
    return nullptr;
}

void ProfileManager::UpdateResolveProfileConflict(const Ref<Camera>&, const std::function<void()>&) {
    // [placeholder] cloud saves are not compared with the local profile yet
}

}  // namespace grim
