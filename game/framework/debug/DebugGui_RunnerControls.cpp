/*
 * Draws one button per switch down the left edge, then the camera preset and resume buttons when
 * their callbacks allow it. A press flips the switch through its own setter and stores the outcome
 * as 0 or 1.
 */
#include "game/framework/debug/DebugGui_RunnerControls.h"

#include "engine/gui/DebugGui.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

namespace grim {

namespace {

const char* BoolText(bool iValue) { return iValue ? "True" : "False"; }

void Store(const char* iKey, bool iValue) {
    // Without a platform the switch still works but is not remembered.
    if (Platform::Exists()) Platform::Current().preferences().SetInt(iKey, iValue ? 1 : 0);
}

}  // namespace

void DebugGui_RunnerControls::OnGui(DebugGui& ioGui) {
    const float width = static_cast<float>(ioGui.screenWidth());
    const float height = static_cast<float>(ioGui.screenHeight());
    GuiStyle button = ioGui.style(GuiElement::Button);
    button.fontSize = 30;
    ioGui.PushStyle(GuiElement::Button, button);
    float top = 10;
    for (const Switch& entry : mSwitches) {
        const bool value = entry.value();
        if (ioGui.Button({10, top, 200, 110}, entry.label + "\n" + BoolText(value))) {
            entry.set(!value);
            // Reads the value back, so the preference holds what the setter really left.
            Store(entry.key, entry.value());
        }
        top += 115;
    }
    const std::string* preset = CameraPresetName ? CameraPresetName() : nullptr;
    // The fixed top clears three switches (10, 125 and 240, the last ending at 350); a fourth
    // would overlap this button.
    if (preset && ioGui.Button({10, 385, 300, 110}, "Camera Preset:\n" + *preset) && NextCameraPreset) NextCameraPreset();
    if (ioGui.Button({width - 200, height - 110, 200, 110}, "Resume") && ResumeGame) ResumeGame();
    ioGui.PopStyle(GuiElement::Button);
}

}  // namespace grim
