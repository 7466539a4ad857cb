#include "engine/gui/DebugGuiSystem.h"

#include "engine/core/HookGuard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gui/DebugPanel.h"
#include "engine/render/Screen.h"

namespace grim {

DebugGuiSystem::DebugGuiSystem(DebugGuiBackend& iBackend) : mBackend(iBackend), mGui(iBackend) {}

void DebugGuiSystem::Draw(Scene& iScene) {
    mPanels.clear();
    const SlotList<Component>& panels = iScene.Track(DebugPanel::StaticType);
    for (size_t i = 0; i < panels.size(); ++i) {
        if (Component* panel = panels[i]) mPanels.emplace_back(static_cast<DebugPanel*>(panel));
    }
    mBackend.BeginFrame(Screen::width(), Screen::height());
    constexpr size_t kinds = static_cast<size_t>(GuiElement::Count);
    for (Ref<DebugPanel>& panel : mPanels) {
        // Drawing an earlier panel may have destroyed or hidden this one.
        DebugPanel* target = panel.get();
        if (!target || !target->isActiveAndEnabled()) continue;
        size_t depths[kinds];
        for (size_t i = 0; i < kinds; ++i) depths[i] = mGui.pushedCount(static_cast<GuiElement>(i));
        HookGuard::Run([&] { target->OnGui(mGui); });
        // A panel that forgot to restore a style (or threw before it could) does not leak it.
        for (size_t i = 0; i < kinds; ++i) mGui.RestoreTo(static_cast<GuiElement>(i), depths[i]);
    }
    mBackend.EndFrame();
}

}  // namespace grim
