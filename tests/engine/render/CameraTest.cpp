/*
 * Checks how Camera converts between world, viewport and screen positions, how it builds rays, and
 * how CameraProjection maps depth for GL. Viewport coordinates run from 0 to 1 across the camera's
 * rect, screen coordinates are pixels, and z carries the depth in front of the camera in both.
 * Tests build cameras through the fixture, set their public fields and transform, then compare the
 * results with values worked out by hand or with the reverse conversion. Cameras live in the
 * fixture's Engine scene, and the expected pixels depend on the 540 x 960 screen size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Screen.h"

namespace grim {
namespace {

void ExpectNear(const glm::vec3& iActual, const glm::vec3& iExpected, float iTolerance = 1e-3f) {
    EXPECT_NEAR(iActual.x, iExpected.x, iTolerance);
    EXPECT_NEAR(iActual.y, iExpected.y, iTolerance);
    EXPECT_NEAR(iActual.z, iExpected.z, iTolerance);
}

class CameraTest : public testing::Test {
protected:
    // The size is set through a static call and is not part of the fixture, so it is set before
    // each test instead of relying on what an earlier one left.
    void SetUp() override { Screen::SetSize(540, 960); }

    // Returns a plain reference after the local handle is gone, so the camera stays usable only
    // while the scene keeps its object.
    Camera& MakeCamera(const std::string& iName) {
        auto object = mEngine.scene().CreateObject(iName);
        return *object->AddComponent<Camera>();
    }

    // The GUI camera every screen builds: orthographic size 1, near -1, far 1, at the origin.
    Camera& MakeGuiCamera() {
        Camera& camera = MakeCamera("Gui Camera");
        camera.orthographic = true;
        camera.orthographicSize = 1.0f;
        camera.nearClipPlane = -1.0f;
        camera.farClipPlane = 1.0f;
        camera.cullingMask = 1 << 5;
        return camera;
    }

    Engine mEngine;
};

// Where a ray meets a unit quad modelled in its object's x-z plane, in the quad's local units;
// false when it misses.
bool HitsQuad(const Ray& iRay, const Transform& iQuad, glm::vec3& outLocalHit) {
    // A quad modelled in the x-z plane has its local up axis as the plane normal.
    const glm::vec3 normal = iQuad.up();
    const float facing = glm::dot(iRay.direction, normal);
    // A ray parallel to the plane would make the division below blow up.
    if (std::abs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane. From z = -1 looking along +z at a quad at the origin
    // with normal -z, this is -1 / -1 = 1. The signs cancel, so either side of the quad can be
    // hit.
    const float distance = glm::dot(iQuad.position() - iRay.origin, normal) / facing;
    // The plane lies behind the ray's start.
    if (distance < 0.0f) return false;
    outLocalHit = iQuad.InverseTransformPoint(iRay.GetPoint(distance));
    // The limits are in local units, so the object's scale is already accounted for: at scale 0.2
    // they stand for 0.1 world units each way.
    return std::abs(outLocalHit.x) <= 0.5f && std::abs(outLocalHit.z) <= 0.5f;
}

TEST_F(CameraTest, RayThroughTheCentrePixelOfAGuiCameraHitsAQuadAtTheOrigin) {
    Camera& camera = MakeGuiCamera();
    auto quad = mEngine.scene().CreateObject("quad");
    // A pitch of 90 stands the flat x-z quad up so that its normal lies along the camera's z axis;
    // unrotated, it would be edge-on to the ray.
    quad->transform().SetLocalEulerAngles({90, 180, 0});
    quad->transform().SetLocalScale({0.2f, 1.0f, 0.2f});

    // Half of 540 x 960, which an orthographic camera at the origin maps to x = 0, y = 0. Pixel
    // (20, 20), used further down, maps to about x = -0.52, well outside the quad's 0.1.
    const Ray centre = camera.ScreenPointToRay({270.0f, 480.0f, 0.0f});
    ExpectNear(centre.direction, {0, 0, 1});
    // The ray starts on the near plane, behind objects at the camera's own depth.
    EXPECT_NEAR(centre.origin.z, -1.0f, 1e-4f);
    glm::vec3 hit;
    ASSERT_TRUE(HitsQuad(centre, quad->transform(), hit));
    ExpectNear(hit, {0, 0, 0});
    // A pixel near the corner of the screen passes beside the small quad.
    EXPECT_FALSE(HitsQuad(camera.ScreenPointToRay({20.0f, 20.0f, 0.0f}), quad->transform(), hit));
}

TEST_F(CameraTest, GuiCameraViewSpansTheAspectRatioAcrossAndOneUnitUp) {
    Camera& camera = MakeGuiCamera();
    const float aspect = 540.0f / 960.0f;
    EXPECT_NEAR(camera.aspect(), aspect, 1e-6f);
    // orthographicSize is half the view height, so the view reaches 1 up and down and 540 / 960 =
    // 0.5625 to each side. The z of the viewport point is a depth, and 0 is the camera's own
    // plane.
    ExpectNear(camera.ViewportToWorldPoint({0, 1, 0}), {-aspect, 1, 0});
    ExpectNear(camera.ViewportToWorldPoint({1, 0, 0}), {aspect, -1, 0});
    // Screen pixels have their origin at the bottom left.
    ExpectNear(camera.WorldToScreenPoint({aspect, 1, 0.5f}), {540, 960, 0.5f});
    ExpectNear(camera.WorldToScreenPoint({-aspect, -1, 0}), {0, 0, 0});
}

TEST_F(CameraTest, PerspectiveCameraSeesRightAndUpOnTheScreensRightAndTop) {
    Camera& camera = MakeCamera("Run Camera");
    camera.fieldOfView = 46.0f;
    // Yaw 90 turns the camera's forward (+z) into +x; its right becomes -z.
    camera.transform().SetLocalEulerAngles({0, 90, 0});
    camera.transform().SetPosition({1, 2, 3});
    const float distance = 10.0f;
    // fieldOfView is the full vertical angle, so half of 46 gives 23 degrees. At distance 10 the
    // view reaches about 4.24 above its centre.
    const float halfHeight = distance * std::tan(glm::radians(23.0f));
    const glm::vec3 ahead = glm::vec3(1, 2, 3) + glm::vec3(distance, 0, 0);

    ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, distance});
    ExpectNear(camera.WorldToViewportPoint(ahead + glm::vec3(0, halfHeight, 0)), {0.5f, 1.0f, distance});
    // The width follows from the height: 4.24 x 0.5625 is about 2.39.
    const float halfWidth = halfHeight * camera.aspect();
    // With the camera's right along -z, a point moved towards -z must land on the right edge; a
    // mirrored view would give 0.0 here.
    ExpectNear(camera.WorldToViewportPoint(ahead + glm::vec3(0, 0, -halfWidth)), {1.0f, 0.5f, distance});
}

TEST_F(CameraTest, ViewportToWorldAndBackRoundTrips) {
    struct Case {
        bool orthographic;
        glm::vec3 position;
        glm::vec3 euler;
        Rect rect;
    };
    const Case cases[] = {
        {false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        {false, {-2.3555f, 2, 0}, {22.00001f, 90, 0}, {0, 0, 1, 1}},
        {false, {5, -1, 7}, {-30, 200, 15}, {0.25f, 0.1f, 0.5f, 0.8f}},
        {true, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        {true, {3, 4, -2}, {10, 45, 5}, {0.5f, 0, 0.5f, 1}},
    };
    // The last point lies outside the viewport and must not be clamped. Depths stay above zero,
    // since a perspective view shrinks to a single point at depth 0 and the way back would be
    // lost.
    const glm::vec3 points[] = {{0.5f, 0.5f, 1}, {0, 0, 0.5f}, {1, 1, 30}, {0.2f, 0.9f, 4}, {-0.5f, 1.5f, 2}};
    for (const Case& c : cases) {
        Camera& camera = MakeCamera("camera");
        camera.orthographic = c.orthographic;
        camera.orthographicSize = 3.0f;
        // An orthographic view may start behind the camera, while a perspective one needs a near
        // plane in front of it.
        camera.nearClipPlane = c.orthographic ? -1.0f : 0.3f;
        camera.rect = c.rect;
        camera.transform().SetPosition(c.position);
        camera.transform().SetEulerAngles(c.euler);
        for (const glm::vec3& viewport : points) {
            SCOPED_TRACE(testing::Message() << "ortho " << c.orthographic << " euler " << c.euler.y << " point "
                                            << viewport.x << "," << viewport.y << "," << viewport.z);
            const glm::vec3 world = camera.ViewportToWorldPoint(viewport);
            ExpectNear(camera.WorldToViewportPoint(world), viewport);
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(glm::dot(world - c.position, camera.transform().forward()), viewport.z, 1e-3f);
            // The rect shifts and scales the pixels: with {0.5, 0, 0.5, 1}, viewport x 0.5 becomes
            // 270 + 0.5 x 270 = 405.
            const glm::vec3 screen = camera.ViewportToScreenPoint(viewport);
            ExpectNear(camera.ScreenToViewportPoint(screen), viewport);
            ExpectNear(camera.ScreenToWorldPoint(screen), world);
        }
    }
}

TEST_F(CameraTest, ViewportRectPlacesScreenPointsInItsPixels) {
    Camera& camera = MakeGuiCamera();
    camera.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    // The rect is given in fractions of the screen: x starts at 0.5 x 540 = 270, and the height is
    // 0.5 x 960 = 480.
    EXPECT_EQ(camera.pixelRect(), (Rect{270, 0, 270, 480}));
    ExpectNear(camera.ScreenToViewportPoint({405, 240, 0}), {0.5f, 0.5f, 0});
    ExpectNear(camera.ViewportToScreenPoint({0, 1, 0}), {270, 480, 0});
    // A rect reaching past the screen is clipped to it.
    camera.rect = {0.75f, -0.5f, 1.0f, 1.0f};
    // Across, 0.75 to 1.75 is cut to 0.75 to 1, which is pixels 405 to 540. Upwards, -0.5 to 0.5
    // is cut to 0 to 0.5, which is pixels 0 to 480.
    EXPECT_EQ(camera.pixelRect(), (Rect{405, 0, 135, 480}));
}

TEST_F(CameraTest, ViewportRaysStartOnTheNearPlaneAndPassThroughTheirPoint) {
    Camera& camera = MakeCamera("camera");
    camera.transform().SetPosition({0, 1, -10});
    camera.transform().SetEulerAngles({10, 20, 0});
    for (const glm::vec3& viewport : {glm::vec3(0.5f, 0.5f, 0), glm::vec3(0.1f, 0.8f, 0), glm::vec3(1, 0, 0)}) {
        const Ray ray = camera.ViewportPointToRay(viewport);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The points are passed in with z = 0, yet the ray has to start at the near plane's depth.
        ExpectNear(camera.WorldToViewportPoint(ray.origin), {viewport.x, viewport.y, camera.nearClipPlane});
        // A second point at the same viewport position but deeper; the line from the ray's origin
        // to it must match the ray's direction.
        const glm::vec3 far = camera.ViewportToWorldPoint({viewport.x, viewport.y, 50.0f});
        const glm::vec3 along = glm::normalize(far - ray.origin);
        ExpectNear(along, ray.direction, 1e-4f);
    }
}

TEST_F(CameraTest, ProjectionMapsNearAndFarPlanesToGlDepthRange) {
    const glm::mat4 projections[] = {CameraProjection::Perspective(60, 0.5625f, 0.3f, 1000),
                                     CameraProjection::Orthographic(1, 0.5625f, -1, 1)};
    // Near and far depths in the order of the projections above. They are positive ahead of the
    // camera, because camera space looks along +z here.
    const float planes[][2] = {{0.3f, 1000.0f}, {-1.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const glm::vec4 nearPoint = projections[i] * glm::vec4(0, 0, planes[i][0], 1);
        const glm::vec4 farPoint = projections[i] * glm::vec4(0, 0, planes[i][1], 1);
        // Dividing by w gives normalized device coordinates, where GL expects -1 at the near plane
        // and 1 at the far plane.
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
        // Camera-space +x stays on the right of clip space: no mirroring on the way to GL.
        const glm::vec4 right = projections[i] * glm::vec4(0.1f, 0.1f, 0.5f, 1);
        EXPECT_GT(right.x / right.w, 0.0f);
        EXPECT_GT(right.y / right.w, 0.0f);
    }
}

TEST_F(CameraTest, DegenerateSettingsStayFinite) {
    Camera& camera = MakeCamera("camera");
    // Equal planes, a zero angle and an empty rect each put a zero where a plain projection
    // formula divides.
    camera.nearClipPlane = 5.0f;
    camera.farClipPlane = 5.0f;
    camera.fieldOfView = 0.0f;
    camera.rect = {0.3f, 0.3f, 0.0f, 0.0f};
    const glm::vec3 viewport = camera.WorldToViewportPoint({1, 2, 3});
    const Ray ray = camera.ViewportPointToRay({0.5f, 0.5f, 0});
    // Only finiteness is required, so neither infinity nor NaN may spread into later maths; the
    // values themselves are left open.
    for (float value : {viewport.x, viewport.y, viewport.z, ray.origin.x, ray.direction.z}) EXPECT_TRUE(std::isfinite(value));
}

TEST_F(CameraTest, CopiesAreDrawnAfterEveryEarlierCamera) {
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    // Cloned from the first camera after the second was made. A copy that kept the first one's
    // number would sort before the second, so it has to take a new one.
    const auto copy = first.Clone();
    EXPECT_LT(first.creationOrder(), second.creationOrder());
    // Clone hands back a more general type; the cast holds because the source is a Camera.
    EXPECT_LT(second.creationOrder(), static_cast<Camera&>(*copy).creationOrder());
}

}  // namespace
}  // namespace grim
