/*
 * Creates an orthographic camera that draws one layer, and hangs a root object for a screen's
 * content beneath it. The constructor builds the camera first, then parents it and attaches the
 * root, so deactivating the camera's object hides the content as well.
 */
#include "game/framework/gui/GuiCameraRig.h"

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace grim {

Ref<Camera> GuiCameraRig::CreateCamera(const std::string& iName, const Settings& iSettings) {
    Ref<SceneObject> object = Engine::Current().scene().CreateObject(iName);
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Depth;
    camera->backgroundColor = Color{0, 0, 0, 0};
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    // The mask has one bit for each layer, so layer 5 gives 32; objects on other layers are not
    // drawn.
    camera->cullingMask = 1 << iSettings.layer;
    camera->eventMask = 0;
    camera->nearClipPlane = iSettings.nearClipPlane;
    camera->farClipPlane = iSettings.farClipPlane;
    camera->depth = iSettings.depth;
    return camera;
}

GuiCameraRig::GuiCameraRig(const std::string& iName, const Settings& iSettings, SceneObject* iParent, const std::string& iRootName)
    : mCamera(CreateCamera(iName, iSettings)) {
    SceneObject& cameraObject = mCamera->sceneObject();
    cameraObject.SetLayer(iSettings.layer);
    if (iParent) cameraObject.transform().SetParent(&iParent->transform(), false);
    mCameraObject = OwnedSceneObject(cameraObject.ref());
    Ref<SceneObject> root = Engine::Current().scene().CreateObject(iRootName.empty() ? iName + " Root" : iRootName);
    root->SetLayer(iSettings.layer);
    // The root must be on the camera's layer and under its object to be drawn and hidden with it.
    root->transform().SetParent(&cameraObject.transform(), false);
    mRoot = OwnedSceneObject(root);
}

void GuiCameraRig::ShowCamera(const Ref<Camera>& iCamera, bool iShow) {
    if (!iCamera) return;
    iCamera->sceneObject().SetActive(iShow);
    iCamera->SetEnabled(iShow);
}

// Reads the object's own flag, so a hidden parent does not change the answer.
bool GuiCameraRig::shown() const { return mCamera && mCamera->sceneObject().activeSelf(); }

}  // namespace grim
