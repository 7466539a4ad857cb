/*
 * Decides what each camera draws and in which order. Gather lists the live cameras, joins their
 * masks and collects one item per drawable renderer on those layers. Build then filters that list
 * for one camera and splits it into opaque and transparent items. Each Build overwrites both lists
 * and the camera-facing meshes, so a camera has to be drawn before Build runs for the next.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/assets/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace grim {

namespace {
// A mask of -1 becomes all 32 bits set, and unsigned right shifts bring in zeros.
uint32_t LayerBits(int iMask) { return static_cast<uint32_t>(iMask); }
}  // namespace

void RenderQueue::GatherRenderers(uint32_t iLayers) {
    mLayers = iLayers;
    mFacing.clear();
    const SlotList<Component>& renderers = mScene->Track(Renderer::StaticType);
    // Written by index into the kept capacity, without a size check per renderer.
    mItems.resize(renderers.size());
    size_t count = 0;
    for (size_t i = 0; i < renderers.size(); ++i) {
        Component* renderer = renderers[i];
        // Slots can be null or hold a component that is no longer alive.
        if (!renderer || !renderer->IsAlive()) continue;
        const DrawItem* drawn = static_cast<Renderer*>(renderer)->PrepareDraw(iLayers);
        if (!drawn) continue;
        // The index counts kept items, not slots: if slot 0 is empty and slot 1 faces the camera,
        // 0 is stored.
        if (drawn->facesCamera) mFacing.push_back(static_cast<uint32_t>(count));
        mItems[count++] = drawn;
    }
    // Cuts off the tail left by skipped renderers, which would hold stale or null pointers.
    mItems.resize(count);
}

void RenderQueue::Gather(Scene& iScene) {
    mScene = &iScene;
    mCameras.clear();
    // The scene keeps the active, enabled ones of each in the order they were enabled.
    const SlotList<Component>& cameras = iScene.Track(Camera::StaticType);
    uint32_t layers = 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        Component* camera = cameras[i];
        if (!camera || !camera->IsAlive()) continue;
        mCameras.push_back(static_cast<Camera*>(camera));
        layers |= LayerBits(mCameras.back()->cullingMask);
    }
    std::sort(mCameras.begin(), mCameras.end(), [](const Camera* iA, const Camera* iB) {
        if (iA->depth != iB->depth) return iA->depth < iB->depth;
        return iA->creationOrder() < iB->creationOrder();
    });
    GatherRenderers(layers);
}

void RenderQueue::Build(const Camera& iCamera) {
    const uint32_t layers = LayerBits(iCamera.cullingMask);
    // With layers 5 gathered and a mask of 7, bit 2 is new, so everything is gathered again for 7.
    // A mask that shrank needs nothing, since the loops below test each item's layer.
    if (mScene && (layers & ~mLayers) != 0) GatherRenderers(mLayers | layers);
    // This runs before the sorting loop because that loop reads the triangles built here.
    for (uint32_t index : mFacing) {
        const DrawItem& item = *mItems[index];
        if (((layers >> item.layer) & 1u) != 0) item.renderer->FaceCamera(iCamera);
    }
    const Transform& view = iCamera.transform();
    const glm::vec3 eye = view.position();
    const glm::vec3 axis = view.forward();
    mSortKeys.clear();
    mOpaque.resize(mItems.size());
    size_t opaque = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
        const DrawItem& item = *mItems[i];
        if (((layers >> item.layer) & 1u) == 0) continue;
        if (!item.traits.transparent && !item.facesCamera) {
            mOpaque[opaque++] = &item;
            continue;
        }
        // Whether a camera-facing mesh is empty is known only after FaceCamera, so it is dropped
        // here and not while gathering.
        if (item.facesCamera && item.mesh->triangles().empty()) continue;
        if (!item.traits.transparent) {
            mOpaque[opaque++] = &item;
            continue;
        }
        // For an offset of (3, 0, 4) and a view along z, the orthographic key is 4 and the
        // perspective key 25. The square orders items as the true distance would, without a root.
        const glm::vec3 offset = item.renderer->bounds().center - eye;
        // Orthographic views sort along the view axis; perspective ones by distance from the eye.
        const float distance = iCamera.orthographic ? glm::dot(offset, axis) : glm::dot(offset, offset);
        mSortKeys.push_back({distance, static_cast<uint32_t>(i), &item});
    }
    mOpaque.resize(opaque);
    // The sort is not stable, so the index in mItems settles equal distances and keeps their order
    // the same from frame to frame.
    std::sort(mSortKeys.begin(), mSortKeys.end(), [](const SortKey& iA, const SortKey& iB) {
        if (iA.distance != iB.distance) return iA.distance > iB.distance;
        return iA.order < iB.order;
    });
    mTransparent.clear();
    for (const SortKey& key : mSortKeys) mTransparent.push_back(key.item);
}

}  // namespace grim
