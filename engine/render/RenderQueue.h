// What the backends draw each frame, decided without any GPU: the active, enabled cameras in
// depth order (equal depths in creation order) and, per camera, the renderers on the layers of its
// mask, opaque ones in the order they were enabled and transparent ones sorted back to front (equal
// depths in that order). The scene's lists of enabled cameras and renderers are read, never its
// tree; the queue's own lists are kept between frames, so an unchanged scene allocates nothing.
#pragma once

#include <vector>

#include "engine/render/DrawItem.h"

namespace grim {

class Camera;
class Renderer;
class Scene;

class RenderQueue {
public:
    void Gather(Scene& iScene);
    const std::vector<Camera*>& cameras() const { return mCameras; }

    // Fills opaque() and transparent() for one camera of the last Gather.
    void Build(const Camera& iCamera);
    const std::vector<DrawItem>& opaque() const { return mOpaque; }
    const std::vector<DrawItem>& transparent() const { return mTransparent; }

private:
    void Add(Renderer& iRenderer);

    std::vector<Camera*> mCameras;
    // Every drawable renderer of the scene, with its layer.
    std::vector<DrawItem> mItems;
    std::vector<int> mLayers;
    std::vector<DrawItem> mOpaque;
    std::vector<DrawItem> mTransparent;
};

}  // namespace grim
