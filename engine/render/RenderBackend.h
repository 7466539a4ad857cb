// What draws the scene at the end of a frame: the null backend (headless runs and unit tests) or the
// OpenGL one. The app adds a Draw-phase stage that calls Render once per frame.
#pragma once

namespace grim {

class Scene;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(Scene& iScene) = 0;
};

}  // namespace grim
