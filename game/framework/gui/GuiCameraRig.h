// One screen's orthographic GUI camera (size 1, depth-only clear, transparent background, drawing
// one layer) and the screen's root object under it, shown and hidden together. Built by GuiScreen
// for the screens that own a camera; a screen whose rig is gone draws and hits nothing.
#pragma once

#include <string>

#include "engine/core/GuiSpace.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"

namespace grim {

class Camera;
class SceneObject;

class GuiCameraRig {
public:
    struct Settings {
        int layer = GuiSpace::Layer;
        float depth = 1.0f;
        float nearClipPlane = -1.0f;
        float farClipPlane = 1.0f;
    };

    // The camera object iName under iParent (at the world origin without one) and its root iRootName
    // ("<iName> Root" when empty); needs a running engine.
    GuiCameraRig(const std::string& iName, const Settings& iSettings, SceneObject* iParent = nullptr, const std::string& iRootName = {});
    GuiCameraRig(const GuiCameraRig&) = delete;
    GuiCameraRig& operator=(const GuiCameraRig&) = delete;

    // A bare GUI camera object with these settings (the splash and the screens without a rig).
    static Ref<Camera> CreateCamera(const std::string& iName, const Settings& iSettings);

    const Ref<Camera>& camera() const { return mCamera; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    // Activates or deactivates the camera's object (and everything under it) and the camera.
    void Show(bool iShow) { ShowCamera(mCamera, iShow); }
    static void ShowCamera(const Ref<Camera>& iCamera, bool iShow);
    bool shown() const;

private:
    Ref<Camera> mCamera;
    OwnedSceneObject mCameraObject;
    OwnedSceneObject mRoot;
};

}  // namespace grim
