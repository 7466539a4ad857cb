#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace grim {

void RenderQueue::Add(Renderer& iRenderer) {
    const Mesh* mesh = iRenderer.DrawnMesh();
    const Material* material = iRenderer.DrawnMaterial();
    // A camera-facing mesh is built per camera, so an empty one now may have quads later.
    if (!mesh || !material || (mesh->triangles().empty() && !iRenderer.facesCamera())) return;
    DrawItem item;
    item.renderer = &iRenderer;
    item.mesh = mesh;
    item.material = material;
    item.skinned = iRenderer.As<SkinnedMeshRenderer>();
    item.model = iRenderer.facesCamera() ? glm::mat4(1.0f) : iRenderer.transform().localToWorldMatrix();
    item.traits = ShaderTraits::For(material->shaderKind());
    item.order = static_cast<uint32_t>(mItems.size());
    mItems.push_back(item);
    mLayers.push_back(iRenderer.sceneObject().layer());
}

void RenderQueue::Gather(Scene& iScene) {
    mCameras.clear();
    mItems.clear();
    mLayers.clear();
    // The scene keeps the active, enabled ones of each in the order they were enabled.
    const SlotList<Component>& cameras = iScene.Track(Camera::StaticType);
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (Component* camera = cameras[i]; camera && camera->IsAlive()) mCameras.push_back(static_cast<Camera*>(camera));
    }
    const SlotList<Component>& renderers = iScene.Track(Renderer::StaticType);
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (Component* renderer = renderers[i]; renderer && renderer->IsAlive()) Add(*static_cast<Renderer*>(renderer));
    }
    std::sort(mCameras.begin(), mCameras.end(), [](const Camera* iA, const Camera* iB) {
        if (iA->depth != iB->depth) return iA->depth < iB->depth;
        return iA->creationOrder() < iB->creationOrder();
    });
}

void RenderQueue::Build(const Camera& iCamera) {
    mOpaque.clear();
    mTransparent.clear();
    const glm::mat4 worldToCamera = iCamera.worldToCameraMatrix();
    const glm::vec3 eye = iCamera.transform().position();
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (!iCamera.DrawsLayer(mLayers[i])) continue;
        DrawItem item = mItems[i];
        if (item.renderer->facesCamera()) {
            item.renderer->FaceCamera(iCamera);
            if (item.mesh->triangles().empty()) continue;
        }
        if (!item.traits.transparent) {
            mOpaque.push_back(item);
            continue;
        }
        const glm::vec3 center = item.renderer->bounds().center;
        // Orthographic views sort along the view axis; perspective ones by distance from the eye.
        if (iCamera.orthographic) {
            item.distance = (worldToCamera * glm::vec4(center, 1.0f)).z;
        } else {
            const glm::vec3 offset = center - eye;
            item.distance = glm::dot(offset, offset);
        }
        mTransparent.push_back(item);
    }
    std::sort(mTransparent.begin(), mTransparent.end(), [](const DrawItem& iA, const DrawItem& iB) {
        if (iA.distance != iB.distance) return iA.distance > iB.distance;
        return iA.order < iB.order;
    });
}

}  // namespace grim
