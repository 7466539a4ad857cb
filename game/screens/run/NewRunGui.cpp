#include "game/screens/run/NewRunGui.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/world/PathDesignerOptions.h"

namespace grim {

NewRunGui::NewRunGui(RoadRunner*, RunSuperState&, std::function<void()> iRequestPause) : mRequestPause(std::move(iRequestPause)) {
    // No camera is made without a running engine (the state machine's own tests).
    if (!Engine::Exists()) return;
    SetupGuiCamera();
    mDebugWarningGui = std::make_unique<DebugWarningGui>(mGuiCamera, DesignerWarning());
    mLastScreenSize = glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    mCameraObject->SetActive(false);
}

NewRunGui::~NewRunGui() = default;

DebugWarningGui::WarningState NewRunGui::DesignerWarning() {
    const std::shared_ptr<PathDesignerOptions> options = PathDesignerOptions::Load();
    if (!options || options->mMode == PathDesignerOptions::DesignerMode::Release) return DebugWarningGui::WarningState::None;
    return options->mEnableSequenceGenerator ? DebugWarningGui::WarningState::Debug_PredefinedSequenceGeneration
                                             : DebugWarningGui::WarningState::Dubug;
}

void NewRunGui::SetupGuiCamera() {
    mGuiCamera = InitializationSuperState::CreateCamera("Run Gui");
    mGuiCamera->depth = 1.0f;
    mCameraObject = OwnedSceneObject(mGuiCamera->sceneObject().ref());
}

void NewRunGui::SetEnable(bool iEnable) {
    mEnable = iEnable;
    if (mCameraObject) mCameraObject->SetActive(iEnable);
}

void NewRunGui::Update(float) {
    const glm::vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (size == mLastScreenSize) return;
    mLastScreenSize = size;
    if (mDebugWarningGui) mDebugWarningGui->UpdateGuiPositions();
}

void NewRunGui::ProcessInput(const Touch&) {}

void NewRunGui::OnRunStart() {}

void NewRunGui::Reset(bool) {}

void NewRunGui::RunStartPanelAnimation() {}

void NewRunGui::PressPauseButton() {
    if (mEnable && mRequestPause) mRequestPause();
}

}  // namespace grim
