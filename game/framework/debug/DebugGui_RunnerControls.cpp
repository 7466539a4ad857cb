#include "game/framework/debug/DebugGui_RunnerControls.h"

#include "engine/gui/DebugGui.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/CameraPreset.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"

namespace grim {

namespace {

const char* BoolText(bool iValue) { return iValue ? "True" : "False"; }

void Store(const char* iKey, bool iValue) {
    if (Platform::Exists()) Platform::Current().preferences().SetInt(iKey, iValue ? 1 : 0);
}

}  // namespace

void DebugGui_RunnerControls::ApplyNextPreset(SceneCamera& ioCamera) {
    const auto& presets = ioCamera.cameraPresets();
    if (presets.empty()) return;
    // After the current one, wrapping; a name not in the list gives the first.
    size_t next = 0;
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i] && presets[i]->name() == ioCamera.presetName()) {
            next = (i + 1) % presets.size();
            break;
        }
    }
    if (presets[next]) ioCamera.ApplyPreset(*presets[next]);
}

void DebugGui_RunnerControls::OnGui(DebugGui& ioGui) {
    const float width = static_cast<float>(ioGui.screenWidth());
    const float height = static_cast<float>(ioGui.screenHeight());
    GuiStyle button = ioGui.style(GuiElement::Button);
    button.fontSize = 30;
    ioGui.PushStyle(GuiElement::Button, button);
    if (RoadRunner* runner = mRoadRunner) {
        if (ioGui.Button({10, 10, 200, 110}, std::string("AutoTurn:\n") + BoolText(runner->debugAutoTurn()))) {
            runner->SetDebugAutoTurn(!runner->debugAutoTurn());
            Store(AutoTurnKey, runner->debugAutoTurn());
        }
        if (ioGui.Button({10, 125, 200, 110}, std::string("UnKillable:\n") + BoolText(runner->debugUnkillable()))) {
            runner->SetDebugUnkillable(!runner->debugUnkillable());
            Store(UnKillableKey, runner->debugUnkillable());
        }
        MonsterComponent& monster = runner->monsterComponent();
        if (ioGui.Button({10, 240, 200, 110}, std::string("Free\nMonster Mode\n") + BoolText(monster.debugFreeTransform()))) {
            monster.SetDebugFreeTransform(!monster.debugFreeTransform());
            Store(FreeMonsterModeKey, monster.debugFreeTransform());
        }
    }
    if (SceneCamera* camera = CommonObjects::sceneCamera()) {
        if (ioGui.Button({10, 385, 300, 110}, "Camera Preset:\n" + camera->presetName())) ApplyNextPreset(*camera);
    }
    if (ioGui.Button({width - 200, height - 110, 200, 110}, "Resume") && ResumeGame) ResumeGame();
    ioGui.PopStyle(GuiElement::Button);
}

}  // namespace grim
