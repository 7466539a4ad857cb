// What the backends draw each frame, decided without any GPU: the active, enabled cameras in
// depth order (equal depths in creation order) and, per camera, the renderers on the layers of its
// mask, opaque ones in the order they were enabled and transparent ones sorted back to front (equal
// depths in that order). The scene's lists of enabled cameras and renderers are read, never its
// tree; the queue's own lists are kept between frames, so an unchanged scene allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawItem.h"

namespace grim {

class Camera;
class Scene;

class RenderQueue {
public:
    // Renderers on layers that no camera draws are passed over (a text there is not laid out).
    void Gather(Scene& iScene);
    const std::vector<Camera*>& cameras() const { return mCameras; }

    // Fills opaque() and transparent() for one camera of the last Gather, whose scene must still
    // be there: a camera whose mask grew since then gathers again the layers it added.
    void Build(const Camera& iCamera);
    // Items of the last Gather, valid while their renderers live and until the next Gather.
    const std::vector<const DrawItem*>& opaque() const { return mOpaque; }
    const std::vector<const DrawItem*>& transparent() const { return mTransparent; }

private:
    // A transparent item's place: larger distances are farther from the camera (drawn first), the
    // scene order breaks ties.
    struct SortKey {
        float distance;
        uint32_t order;
        const DrawItem* item;
    };

    void GatherRenderers(uint32_t iLayers);

    Scene* mScene = nullptr;
    std::vector<Camera*> mCameras;
    // The items of every drawable renderer on the layers of mLayers, in scene order (each renderer
    // keeps its own item).
    std::vector<const DrawItem*> mItems;
    // The places in mItems of the camera-facing ones, which build their meshes for each camera.
    std::vector<uint32_t> mFacing;
    uint32_t mLayers = 0;
    std::vector<const DrawItem*> mOpaque;
    std::vector<SortKey> mSortKeys;
    std::vector<const DrawItem*> mTransparent;
};

}  // namespace grim
