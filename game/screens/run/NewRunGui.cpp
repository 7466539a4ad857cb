#include "game/screens/run/NewRunGui.h"

#include "game/world/PathDesignerOptions.h"

namespace grim {

NewRunGui::NewRunGui(RoadRunner*, RunSuperState&, std::function<void()> iRequestPause)
    : GuiScreen(InputMapClickPositionTolerance, false, TapMaxTime), mRequestPause(std::move(iRequestPause)) {
    CreateRig("Run Gui", GuiCameraRig::Settings{});
    if (!guiCamera()) return;
    mDebugWarningGui = std::make_unique<DebugWarningGui>(guiCamera(), DesignerWarning());
}

NewRunGui::~NewRunGui() = default;

DebugWarningGui::WarningState NewRunGui::DesignerWarning() {
    const std::shared_ptr<PathDesignerOptions> options = PathDesignerOptions::Load();
    if (!options || options->mMode == PathDesignerOptions::DesignerMode::Release) return DebugWarningGui::WarningState::None;
    return options->mEnableSequenceGenerator ? DebugWarningGui::WarningState::Debug_PredefinedSequenceGeneration
                                             : DebugWarningGui::WarningState::Dubug;
}

void NewRunGui::UpdateGuiPositions() {
    if (mDebugWarningGui) mDebugWarningGui->UpdateGuiPositions();
}

void NewRunGui::ProcessInput(const Touch& iTouch) { GuiScreen::ProcessInput(iTouch, InterpretedAction::None); }

void NewRunGui::OnRunStart() {}

void NewRunGui::Reset(bool) {}

void NewRunGui::RunStartPanelAnimation() {}

void NewRunGui::PressPauseButton() {
    if (enable() && mRequestPause) mRequestPause();
}

}  // namespace grim
