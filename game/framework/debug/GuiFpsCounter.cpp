/*
 * Smooths the frame time in Update and prints it with the matching rate in OnGui, in a font about
 * 2% of the screen height.
 */
#include "game/framework/debug/GuiFpsCounter.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/gui/DebugGui.h"

namespace grim {

// Moves a tenth of the way to the newest frame time. From zero, 0.016 s frames give 0.0016, then
// 0.00304.
void GuiFpsCounter::Update() { deltaTime += (Engine::Current().time().deltaTime() - deltaTime) * 0.1f; }

void GuiFpsCounter::OnGui(DebugGui& ioGui) {
    const float width = static_cast<float>(ioGui.screenWidth());
    const float height = static_cast<float>(ioGui.screenHeight()) * 2.0f / 100.0f;
    GuiStyle label = ioGui.style(GuiElement::Label);
    label.alignment = TextAnchor::UpperLeft;
    label.fontSize = static_cast<int>(height);
    label.textColor = Color::Yellow;
    ioGui.PushStyle(GuiElement::Label, label);
    // Avoids dividing by zero before the first Update.
    const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    ioGui.Label({0, 0, width, height}, fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps));
    ioGui.PopStyle(GuiElement::Label);
}

}  // namespace grim
