/*
 * Creates the named object that carries a debug window's GUI, in the current scene and under the
 * parent if one was given.
 */
#include "game/screens/menu/DebugPanelWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace grim {

OwnedSceneObject DebugPanelWindow::CreatePanelObject(const std::string& iName) const {
    OwnedSceneObject panel(Engine::Current().scene().CreateObject(iName));
    if (mParent) panel->transform().SetParent(&mParent->transform(), false);
    return panel;
}

}  // namespace grim
