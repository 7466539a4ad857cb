/*
 * Builds the matrices that take camera space, z growing forward, to clip space. Arguments are
 * bounded first, then the non-zero cells are filled, indexed column first as glm stores them.
 */
#include "engine/render/CameraProjection.h"

#include <algorithm>
#include <cmath>

namespace grim {

namespace {
constexpr float MinimumSpan = 1e-4f;

// An infinite, NaN, zero or negative aspect becomes 1, so a viewport without height gives a square
// view.
float SafeAspect(float iAspect) { return std::isfinite(iAspect) && iAspect > MinimumSpan ? iAspect : 1.0f; }

// The far plane is kept a little beyond the near one so depth never divides by zero.
float SafeFar(float iNear, float iFar) { return std::max(iFar, iNear + MinimumSpan); }
}  // namespace

glm::mat4 CameraProjection::Perspective(float iFieldOfViewDegrees, float iAspect, float iNear, float iFar) {
    const float fieldOfView = std::clamp(iFieldOfViewDegrees, 0.01f, 179.0f);
    const float focal = 1.0f / std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = SafeAspect(iAspect);
    const float zNear = std::max(iNear, MinimumSpan);
    const float zFar = SafeFar(zNear, iFar);
    glm::mat4 m(0.0f);
    m[0][0] = focal / aspect;
    m[1][1] = focal;
    // With planes 1 and 3 these two cells are 2 and -3: z = 1 gives -1 over w = 1, z = 3 gives 3
    // over w = 3.
    m[2][2] = (zFar + zNear) / (zFar - zNear);
    m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
    m[2][3] = 1.0f;
    return m;
}

glm::mat4 CameraProjection::Orthographic(float iSize, float iAspect, float iNear, float iFar) {
    // A negative size passes through and flips the picture; only sizes near zero are replaced.
    const float size = std::abs(iSize) > MinimumSpan ? iSize : MinimumSpan;
    const float aspect = SafeAspect(iAspect);
    const float zFar = SafeFar(iNear, iFar);
    glm::mat4 m(1.0f);
    m[0][0] = 1.0f / (size * aspect);
    m[1][1] = 1.0f / size;
    m[2][2] = 2.0f / (zFar - iNear);
    m[3][2] = -(zFar + iNear) / (zFar - iNear);
    return m;
}

}  // namespace grim
