#include "game/gameplay/RoadRunner.h"

#include "game/framework/Database.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {

std::string ProfileName(const std::optional<std::string> PlayerProfile::*iField) {
    const PlayerProfile* profile = ProfileManager::profile();
    return profile && (profile->*iField) ? *(profile->*iField) : std::string();
}

void WriteProfileName(std::optional<std::string> PlayerProfile::*iField, const std::string& iName) {
    if (PlayerProfile* profile = ProfileManager::profile()) profile->*iField = iName;
}

}  // namespace

RoadRunner::RoadRunner(SceneCamera&) : mMonsterComponent(std::make_unique<MonsterComponent>(*this, nullptr)) {
    SetCharacterAvatar(ProfileName(&PlayerProfile::activeCharacterAvatar));
    SetMonsterAvatar(ProfileName(&PlayerProfile::activeMonsterAvatar));
}

RoadRunner::~RoadRunner() = default;

void RoadRunner::SetBehaviourState(BehaviourState iState) { mBehaviourState = iState; }

void RoadRunner::SetCharacterAvatar(const std::string& iName) {
    if (!iName.empty() && iName == mCharacterAvatarName) return;
    mCharacterAvatarName = iName.empty() ? DefaultCharacterAvatar : iName;
    WriteProfileName(&PlayerProfile::activeCharacterAvatar, mCharacterAvatarName);
}

void RoadRunner::SetMonsterAvatar(const std::string& iName) {
    if (!iName.empty() && iName == mMonsterAvatarName) return;
    // Only a monster can be the monster form.
    const CharacterData* data = Database::Characters().GetCharacterData(iName);
    const bool monster = data && data->type == CharacterData::CharacterType::Mutant;
    mMonsterAvatarName = monster ? iName : DefaultMonsterAvatar;
    WriteProfileName(&PlayerProfile::activeMonsterAvatar, mMonsterAvatarName);
}

void RoadRunner::StartRun(const std::shared_ptr<SessionStats>&, const std::shared_ptr<SessionConfig>&, bool, bool) {}

void RoadRunner::RessurectionReset() {}

void RoadRunner::Update(float) {}

void RoadRunner::Kill() {}

void RoadRunner::ProcessTouchInput(const Touch&) {}

void RoadRunner::ProcessMovementActionInput(InterpretedAction) {}

void RoadRunner::ProcessSideStepMovementInput(float) {}

}  // namespace grim
