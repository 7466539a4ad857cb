/*
 * Ties a snapshot to the backend that fills it and runs both as an engine stage.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace grim {

namespace {
InputSystem* sCurrent = nullptr;
}  // namespace

InputSystem::InputSystem(std::unique_ptr<InputBackend> iBackend) : mBackend(std::move(iBackend)) { sCurrent = this; }

InputSystem::~InputSystem() {
    // A newer system may have taken the pointer over, and it must stay current.
    if (sCurrent == this) sCurrent = nullptr;
}

InputSystem* InputSystem::Current() { return sCurrent; }

InputSystem& InputSystem::Install(Engine& iEngine, std::unique_ptr<InputBackend> iBackend) {
    auto system = std::make_shared<InputSystem>(std::move(iBackend));
    InputSystem& installed = *system;
    // The captured shared_ptr keeps the system alive after this returns.
    iEngine.AddStage(FramePhase::Input, [system] { system->Sample(); });
    return installed;
}

void InputSystem::Sample() {
    mSnapshot.BeginFrame();
    if (mBackend) mBackend->Sample(mSnapshot);
}

}  // namespace grim
