// A camera: perspective or orthographic, drawn in depth order (equal depths in creation order) with
// its clear flags, layer mask and viewport rectangle. It looks along its object's local +z. Its
// conversions between world, viewport (0..1) and screen (pixels, origin bottom left) points and its
// rays use the same matrices the GL backend draws with, so the game uses them headless.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Rect.h"

namespace grim {

class Camera : public ComponentOf<Camera> {
public:
    Camera();
    // A copy is a camera of its own, drawn after every camera created before it.
    Camera(const Camera& iOther);

    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    // GUI cameras use a negative near plane so objects at their own depth are drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::FromBytes(49, 77, 121, 5);
    // Bit n set draws objects on layer n.
    int cullingMask = -1;
    // Layers whose objects receive input events through this camera (kept for the game to read).
    int eventMask = -1;
    // The viewport in 0..1 units of the screen, origin bottom left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    // The viewport in pixels: rect clamped to the screen, times the screen size.
    Rect pixelRect() const;
    // Width over height of the pixel rectangle.
    float aspect() const;
    uint64_t creationOrder() const { return mCreationOrder; }
    bool DrawsLayer(int iLayer) const { return iLayer >= 0 && iLayer < 32 && ((cullingMask >> iLayer) & 1) != 0; }

    // World to the camera's own axes (scale ignored), and camera space to GL clip space.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // z of the results is the distance in front of the camera along its forward axis, in world units.
    glm::vec3 WorldToViewportPoint(const glm::vec3& iWorld) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& iWorld) const;
    // z of the argument is the distance in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& iViewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& iScreen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& iScreen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& iViewport) const;
    // Rays start on the near plane and point away from the camera, normalized.
    Ray ViewportPointToRay(const glm::vec3& iViewport) const;
    Ray ScreenPointToRay(const glm::vec3& iScreen) const;

    void VisitFields(FieldVisitor& iVisitor) override;

private:
    // The camera-space points where the line through a viewport point meets the near and far planes.
    void ViewportLine(const glm::vec2& iViewport, glm::vec3& outNear, glm::vec3& outFar) const;
    glm::mat4 cameraToWorldMatrix() const;

    uint64_t mCreationOrder;
};

}  // namespace grim
