#include "game/gameplay/RoadRunner.h"

namespace grim {

RoadRunner::RoadRunner(SceneCamera&) : mMonsterComponent(std::make_unique<MonsterComponent>(*this, nullptr)) {}

RoadRunner::~RoadRunner() = default;

void RoadRunner::SetBehaviourState(BehaviourState iState) { mBehaviourState = iState; }

void RoadRunner::SetCharacterAvatar(const std::string& iName) { mCharacterAvatarName = iName; }

void RoadRunner::SetMonsterAvatar(const std::string& iName) { mMonsterAvatarName = iName; }

void RoadRunner::StartRun(const std::shared_ptr<SessionStats>&, const std::shared_ptr<SessionConfig>&, bool, bool) {}

void RoadRunner::RessurectionReset() {}

void RoadRunner::Update(float) {}

void RoadRunner::Kill() {}

void RoadRunner::ProcessTouchInput(const Touch&) {}

void RoadRunner::ProcessMovementActionInput(InterpretedAction) {}

void RoadRunner::ProcessSideStepMovementInput(float) {}

}  // namespace grim
