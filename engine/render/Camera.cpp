/*
 * Builds a camera's matrices from its fields and transform, and uses them to map points between
 * world, viewport (0 to 1 across the camera's rect) and screen pixels. Nothing is cached: each
 * call reads the fields, the Transform and the Screen size afresh, so changes take effect at once.
 * Screen conversions go through viewport space, and both ways back to the world start from
 * ViewportLine. The z of a viewport or screen point is its camera-space z, not a projected depth,
 * and passes through the screen steps unchanged.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Screen.h"

namespace grim {

namespace {
// Atomic, so cameras created on different threads still get different numbers.
uint64_t NextCreationOrder() {
    static std::atomic<uint64_t> sNext{1};
    return sNext++;
}

glm::vec3 Divide(const glm::vec4& iPoint) {
    // A point on the camera's own plane has w = 0 in perspective; keep its sign and stay finite.
    const float w = std::abs(iPoint.w) < 1e-12f ? (iPoint.w < 0.0f ? -1e-12f : 1e-12f) : iPoint.w;
    return glm::vec3(iPoint) / w;
}
}  // namespace

Camera::Camera() : mCreationOrder(NextCreationOrder()) {}

// Copies the settings but takes a new creation order, so a copy counts as created later than its
// source. A field added to the class must be added to this list too, or copies silently keep its
// default.
Camera::Camera(const Camera& iOther)
    : ComponentOf<Camera>(iOther),
      orthographic(iOther.orthographic),
      orthographicSize(iOther.orthographicSize),
      fieldOfView(iOther.fieldOfView),
      nearClipPlane(iOther.nearClipPlane),
      farClipPlane(iOther.farClipPlane),
      depth(iOther.depth),
      clearFlags(iOther.clearFlags),
      backgroundColor(iOther.backgroundColor),
      cullingMask(iOther.cullingMask),
      eventMask(iOther.eventMask),
      rect(iOther.rect),
      mCreationOrder(NextCreationOrder()) {}

// Clamps the edges, not the size, so a rect hanging off the screen is cut. With x = -0.25 and
// width = 1 the edges become 0 and 0.75, which is 600 pixels of an 800-pixel screen.
Rect Camera::pixelRect() const {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    const float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    return {x0 * width, y0 * height, std::max(x1 - x0, 0.0f) * width, std::max(y1 - y0, 0.0f) * height};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    // An empty viewport reads as square, which keeps a zero or a division by zero out of the
    // projection.
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

// Uses rotation and position only, leaving out any scale. worldToCameraMatrix relies on the same
// rule, so the two stay inverses.
glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& frame = transform();
    glm::mat4 matrix = glm::mat4_cast(frame.rotation());
    matrix[3] = glm::vec4(frame.position(), 1.0f);
    return matrix;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& frame = transform();
    // The inverse of a pure rotation is its transpose, so no general matrix inverse is needed. The
    // position then has to be rotated by that inverse and negated.
    const glm::mat3 inverseRotation = glm::transpose(glm::mat3_cast(frame.rotation()));
    glm::mat4 matrix(inverseRotation);
    matrix[3] = glm::vec4(-(inverseRotation * frame.position()), 1.0f);
    return matrix;
}

glm::mat4 Camera::projectionMatrix() const {
    return orthographic ? CameraProjection::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                        : CameraProjection::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// Gives the camera-space points where the line through a viewport position meets the near and far
// planes. Viewport 0 to 1 maps to -1 to 1, so 0.75 becomes 0.5; depths -1 and 1 stand for the two
// planes, which the projection matrices must match.
void Camera::ViewportLine(const glm::vec2& iViewport, glm::vec3& outNear, glm::vec3& outFar) const {
    const glm::mat4 inverseProjection = glm::inverse(projectionMatrix());
    const glm::vec2 ndc = iViewport * 2.0f - 1.0f;
    outNear = Divide(inverseProjection * glm::vec4(ndc, -1.0f, 1.0f));
    outFar = Divide(inverseProjection * glm::vec4(ndc, 1.0f, 1.0f));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& iWorld) const {
    const glm::vec4 cameraPoint = worldToCameraMatrix() * glm::vec4(iWorld, 1.0f);
    const glm::vec3 ndc = Divide(projectionMatrix() * cameraPoint);
    // Takes z from before the projection, because ViewportToWorldPoint looks for that same value
    // on its way back.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, cameraPoint.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& iWorld) const {
    return ViewportToScreenPoint(WorldToViewportPoint(iWorld));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& iViewport) const {
    glm::vec3 nearPoint;
    glm::vec3 farPoint;
    ViewportLine(glm::vec2(iViewport), nearPoint, farPoint);
    // Along the line, camera-space z is linear in the line parameter for both projections.
    const float span = farPoint.z - nearPoint.z;
    // t is not clamped, so a z outside the clip planes extends the line. With ends at z 2 and 12,
    // a z of 7 gives t = 5 / 10 = 0.5. When both ends share one z, the near point is used.
    const float t = std::abs(span) > 1e-12f ? (iViewport.z - nearPoint.z) / span : 0.0f;
    const glm::vec3 cameraPoint = nearPoint + (farPoint - nearPoint) * t;
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(cameraPoint, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& iScreen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(iScreen));
}

// Undoes ViewportToScreenPoint: with the viewport starting at pixel 100 and 400 wide, screen x 300
// gives 200 / 400 = 0.5. An empty side divides by 1 instead of 0.
glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& iScreen) const {
    const Rect pixels = pixelRect();
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(iScreen.x - pixels.x) / width, (iScreen.y - pixels.y) / height, iScreen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& iViewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + iViewport.x * pixels.width, pixels.y + iViewport.y * pixels.height, iViewport.z};
}

// The ray starts on the near plane, not at the camera's position, and the z of iViewport is
// ignored. The near and far planes must differ, or there is no direction to normalize.
Ray Camera::ViewportPointToRay(const glm::vec3& iViewport) const {
    glm::vec3 nearPoint;
    glm::vec3 farPoint;
    ViewportLine(glm::vec2(iViewport), nearPoint, farPoint);
    const glm::mat4 toWorld = cameraToWorldMatrix();
    const glm::vec3 origin(toWorld * glm::vec4(nearPoint, 1.0f));
    const glm::vec3 end(toWorld * glm::vec4(farPoint, 1.0f));
    return {origin, glm::normalize(end - origin)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& iScreen) const {
    return ViewportPointToRay(ScreenToViewportPoint(iScreen));
}

void Camera::VisitFields(FieldVisitor& iVisitor) {
    iVisitor.Field("orthographic", orthographic);
    iVisitor.Field("orthographicSize", orthographicSize);
    iVisitor.Field("fieldOfView", fieldOfView);
    iVisitor.Field("nearClipPlane", nearClipPlane);
    iVisitor.Field("farClipPlane", farClipPlane);
    iVisitor.Field("depth", depth);
    iVisitor.Field("clearFlags", clearFlags, {CameraClearFlags::SolidColor, CameraClearFlags::Depth, CameraClearFlags::Nothing});
    iVisitor.Field("backgroundColor", backgroundColor);
    iVisitor.Field("cullingMask", cullingMask);
    iVisitor.Field("eventMask", eventMask);
    // The rect is visited as one four-part value through a local copy, which is written back so
    // that a change made by the visitor reaches the field.
    glm::vec4 viewport(rect.x, rect.y, rect.width, rect.height);
    iVisitor.Field("rect", viewport);
    rect = {viewport.x, viewport.y, viewport.z, viewport.w};
}

}  // namespace grim
