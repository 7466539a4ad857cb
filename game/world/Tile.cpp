/*
 * Carries a piece of road from template to path. VisitFields exchanges the stored fields,
 * InitializeTile bakes the rails, CheckValid judges the result, and Instantiate makes copies that
 * are then placed and released. Rail queries go through the tile's own transform, which lets
 * copies share the template's rails. Placement caches the world positions of both road ends, so a
 * tile must be moved and turned before onPathPlacement. Loops over obstacles and effects skip
 * references that have become null.
 */
#include "game/world/Tile.h"

#include <cmath>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PlacedObstacleCounts.h"
#include "game/world/BezierCurve.h"

namespace grim {

namespace {

constexpr float Pi = 3.14159265358979f;

// The rail heading from one point to the next (the rail table's formula).
float Heading(const glm::vec3& iPrevious, const glm::vec3& iPoint) {
    // The result runs from 0 to 360 degrees: a step along +x gives 0, along -z gives 90 and along
    // +z gives 270. BakeObstacleStartPoint turns headings back into directions with the same
    // convention, so the two must change together.
    return std::atan2(iPrevious.z - iPoint.z, iPrevious.x - iPoint.x) * 180.0f / (-Pi) + 180.0f;
}

}  // namespace

// The first match wins. A junction with obstacles is therefore reported as Obsticle, not Turn, and
// a transition tile stays Transition whatever it carries; test the turn rails themselves to find
// out whether a tile has a junction.
Tile::TileType Tile::type() const {
    if (isMenuEnviroment) return TileType::MenuEnviroment;
    if (isSetTransition) return TileType::Transition;
    if (!obstacles.empty()) return TileType::Obsticle;
    if (turnLeftRail || turnRightRail) return TileType::Turn;
    return TileType::Clean;
}

float Tile::length() const {
    const BezierCurve* rail = mainRail.get();
    return rail ? rail->length() : 0.0f;
}

// A turn rail the tile does not have comes back as null, so callers must check. The throw is
// reached only by a value outside the enum.
BezierCurve* Tile::GetRail(RailType iRailType) const {
    switch (iRailType) {
        case RailType::Main: return mainRail.get();
        case RailType::TurnLeft: return turnLeftRail.get();
        case RailType::TurnRight: return turnRightRail.get();
    }
    throw ArgumentOutOfRangeError("iRailType", std::to_string(static_cast<int>(iRailType)));
}

glm::vec3 Tile::GetRailPoint(RailType iRailType, float iDistance, float& outAngle) const {
    const BezierCurve* rail = GetRail(iRailType);
    // A missing rail still yields a usable point, the tile's own position, with angle 0. The
    // caller gets no other sign than the log entry.
    if (!rail) {
        Log::Error("Tile: " + sceneObject().name() + " has no rail of type " + std::to_string(static_cast<int>(iRailType)));
        outAngle = 0.0f;
        return transform().position();
    }
    return TransformRail(*rail, iDistance, outAngle);
}

glm::vec3 Tile::TransformRail(const BezierCurve& iRail, float iDistance, float& outAngle) const {
    const glm::vec3 local = iRail.GetPointAtLength(iDistance, outAngle);
    // The curve's heading is relative to the tile, so the tile's yaw is added. The sum is not
    // wrapped: a local 270 on a tile turned by 180 gives 450, which sine and cosine accept but a
    // direct comparison of angles would not.
    outAngle += transform().eulerAngles().y;
    return transform().TransformPoint(local);
}

glm::vec3 Tile::TransformRail(const BezierCurve& iRail, float iDistance) const {
    float angle = 0.0f;
    return TransformRail(iRail, iDistance, angle);
}

glm::vec3 Tile::GetRailTimePoint(RailType iRailType, float iTime, float& outAngle) const {
    const BezierCurve* rail = GetRail(iRailType);
    if (!rail) {
        outAngle = 0.0f;
        return glm::vec3(0.0f);
    }
    const glm::vec3 point = rail->GetPointAt(iTime);
    // The heading comes from a second sample slightly further along the curve, so it is an
    // approximation of the tangent at iTime.
    outAngle = Heading(point, rail->GetPointAt(iTime + 0.001f));
    const BezierCurve* main = mainRail.get();
    // The space of the result depends on who holds the main rail. A copy made by Instantiate
    // refers to the template's rail, whose parent is not the copy, so its points are moved into
    // the world. On the tile that is the rail's parent, the point and heading are returned in rail
    // space, whichever rail was asked for.
    if (main && main->transform().parent() == &transform()) return point;
    outAngle += transform().eulerAngles().y;
    return transform().TransformPoint(point);
}

// Both end positions and angles are the values cached by onPathPlacement. Moving or turning the
// tile afterwards does not update them.
const glm::vec3& Tile::tileStartPosition(float& outAngle) const {
    outAngle = mRailStartAngle;
    return mRailStartPosition;
}

const glm::vec3& Tile::GetTileEndPosition(float& outAngle) const {
    outAngle = mRailEndAngle;
    return mRailEndPosition;
}

MeshRenderer* Tile::meshRenderer() const { return sceneObject().GetComponent<MeshRenderer>().get(); }

void Tile::SetRenderingEnabled(bool iEnabled) {
    // The flag stands for the tile's renderer and its effects together, so an unchanged value
    // skips the component lookups. Switching a renderer directly makes the flag stale;
    // onPathPlacement corrects that.
    if (mRenderingEnabled == iEnabled) return;
    mRenderingEnabled = iEnabled;
    SetRendering(iEnabled);
}

// Only renderers on the effect objects themselves are switched, not those on their children, and
// obstacles are left alone.
void Tile::SetRendering(bool iEnabled) {
    if (MeshRenderer* renderer = meshRenderer()) renderer->SetEnabled(iEnabled);
    for (const Ref<SceneObject>& fx : fxObjects) {
        if (!fx) continue;
        if (Ref<MeshRenderer> renderer = fx->GetComponent<MeshRenderer>()) renderer->SetEnabled(iEnabled);
    }
}

void Tile::onPathPlacement(int iPlacedIndex) {
    pathIndex = iPlacedIndex;
    // Brings the flag in line with the real renderer before the next line turns everything on. If
    // the flag says true but the renderer was switched off elsewhere, this call sets the flag to
    // false; without it the next line would see true and leave the tile hidden.
    if (MeshRenderer* renderer = meshRenderer()) SetRenderingEnabled(renderer->enabled());
    if (!mRenderingEnabled) SetRenderingEnabled(true);
    // The ends are read through the current transform, so the tile must already stand in place.
    // Without a main rail the length is 0 and both ends fall back to the tile's position.
    mRailStartPosition = GetRailPoint(RailType::Main, 0.0f, mRailStartAngle);
    mRailEndPosition = GetRailPoint(RailType::Main, length(), mRailEndAngle);
    for (const Ref<Obstacle>& obstacle : obstacles) {
        if (!obstacle) continue;
        obstacle->onPathPlacement();
        PlacedObstacleCounts::Count(*obstacle);
    }
    active = true;
}

void Tile::onRelease() {
    // An index of -1 marks a tile that is off the path. A second release is logged but still runs
    // through, so the obstacles are told to release again.
    if (pathIndex == -1) Log::Error("Tile onRelease: Tile has been released already. This should not happen.");
    pathIndex = -1;
    SetPosition(glm::vec3(0.0f));
    SetRotation(glm::vec3(0.0f));
    if (mRenderingEnabled) SetRenderingEnabled(false);
    for (const Ref<Obstacle>& obstacle : obstacles) {
        if (obstacle) obstacle->onRelease();
    }
    instructions = nullptr;
    active = false;
}

void Tile::TileUpdate(float iDeltaTime) {
    for (const Ref<Obstacle>& obstacle : obstacles) {
        if (Obstacle* held = obstacle.get()) held->ObsticleUpdate(iDeltaTime);
    }
}

// Builds a new object by hand instead of cloning the template whole. The fields are copied one by
// one, so a new Tile field reaches the copies only if it is added here. The copy is not placed:
// onPathPlacement has to follow once it stands on the path.
Tile& Tile::Instantiate(Transform* iParent) const {
    Scene& scene = Engine::Current().scene();
    Ref<SceneObject> object = scene.CreateObject(sceneObject().name(), iParent);
    Ref<Tile> copy = object->AddComponent<Tile>();
    Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    if (MeshRenderer* own = meshRenderer()) renderer->SetSharedMaterial(own->sharedMaterial());
    Ref<MeshFilter> filter = object->AddComponent<MeshFilter>();
    if (Ref<MeshFilter> own = sceneObject().GetComponent<MeshFilter>()) filter->SetSharedMesh(own->sharedMesh());

    copy->isMenuEnviroment = isMenuEnviroment;
    copy->isSetTransition = isSetTransition;
    copy->mId = mId;
    copy->Set = Set;
    copy->leftTurnIntersectionLength = leftTurnIntersectionLength;
    copy->rightTurnIntersectionLength = rightTurnIntersectionLength;
    // Only the references are copied, so every copy reads the same baked curves. The template's
    // rails must therefore outlive the copies, and changing a rail changes the road of all of
    // them.
    copy->mainRail = mainRail;
    copy->turnLeftRail = turnLeftRail;
    copy->turnRightRail = turnRightRail;
    copy->obstacleStartPoint = obstacleStartPoint;
    copy->obstacleConfiguration = obstacleConfiguration;

    const Transform& root = transform();
    // Places a clone under the copy as its source stands in the template.
    auto placeLikeSource = [&](SceneObject& ioClone, const SceneObject& iSource) {
        const Transform& source = iSource.transform();
        // Going through world space allows for a source nested deeper in the template, since the
        // clone hangs directly under the copy. With the template root turned by 90 degrees and the
        // source by 120 about the same axis, the clone gets a local turn of 30.
        ioClone.transform().SetLocalPosition(root.InverseTransformPoint(source.position()));
        ioClone.transform().SetLocalRotation(glm::inverse(root.rotation()) * source.rotation());
    };
    if (!obstacles.empty()) {
        // The list is filled with empty references first, so each obstacle keeps its index and a
        // null entry in the template stays null at the same place.
        copy->obstacles.assign(obstacles.size(), Ref<Obstacle>());
        for (size_t i = 0; i < obstacles.size(); ++i) {
            const Obstacle* original = obstacles[i].get();
            if (!original) continue;
            const SceneObject& source = original->sceneObject();
            // The same obstacle of the clone when its object carries several.
            size_t rank = 0;
            // When the original is the second Obstacle on its object, rank ends at 1 and the
            // clone's second Obstacle is taken. This relies on GetComponents listing source and
            // clone in the same order.
            for (const Ref<Obstacle>& sibling : source.GetComponents<Obstacle>()) {
                if (sibling.get() == original) break;
                ++rank;
            }
            Ref<SceneObject> clone = scene.Instantiate(source, &object->transform(), false);
            placeLikeSource(*clone, source);
            const std::vector<Ref<Obstacle>> cloned = clone->GetComponents<Obstacle>();
            if (rank < cloned.size()) {
                copy->obstacles[i] = cloned[rank];
                // The obstacle has to point at the tile it now belongs to, not at the template's.
                cloned[rank]->mTile = copy.get();
            }
        }
    }
    copy->shadows.reserve(shadows.size());
    for (const TileShadow& shadow : shadows) copy->shadows.emplace_back(&object->transform(), shadow);
    // The clones are kept, so hiding the copy hides its effects as well.
    for (const Ref<SceneObject>& fx : fxObjects) {
        const SceneObject* source = fx.get();
        if (!source) continue;
        Ref<SceneObject> clone = scene.Instantiate(*source, &object->transform(), false);
        // Local values are carried over unchanged, so an effect stands as in the template when its
        // source is a direct child of the tile. Unlike the obstacles above, it gets its scale set
        // explicitly.
        clone->transform().SetLocalPosition(source->transform().localPosition());
        clone->transform().SetLocalEulerAngles(source->transform().localEulerAngles());
        clone->transform().SetLocalScale(source->transform().localScale());
        copy->fxObjects.push_back(clone);
    }
    return *copy;
}

void Tile::SetMaterial(const std::shared_ptr<Material>& iMaterial) {
    if (MeshRenderer* renderer = meshRenderer()) renderer->SetSharedMaterial(iMaterial);
}

void Tile::ApplyMaterial(const std::shared_ptr<Material>& iMaterial) {
    // The tile's material must be set first, because ApplyObstacleMaterial reads it back from the
    // renderer. SetMaterial alone leaves the obstacles as they were.
    SetMaterial(iMaterial);
    ApplyObstacleMaterial();
}

void Tile::ApplyObstacleMaterial() {
    MeshRenderer* renderer = meshRenderer();
    // Without a renderer or a material the obstacles keep what they have.
    if (!renderer || !renderer->sharedMaterial()) return;
    for (const Ref<Obstacle>& obstacle : obstacles) {
        if (obstacle) obstacle->ApplyMaterial(renderer->sharedMaterial());
    }
}

bool Tile::PositionIsAffectedByShadow(const glm::vec3& iWorldSpacePosition) const {
    if (shadows.empty()) return false;
    const glm::vec3 local = transform().InverseTransformPoint(iWorldSpacePosition);
    // Height is dropped: the test runs on the tile's local x and z, so a point high above a shadow
    // triangle counts as shaded too.
    const glm::vec2 ground(local.x, local.z);
    for (const TileShadow& shadow : shadows) {
        if (shadow.PositionIsInsideTriangle(ground)) return true;
    }
    return false;
}

Obstacle* Tile::GetObsticle(const SceneObject& iObsticleGO) const {
    for (const Ref<Obstacle>& obstacle : obstacles) {
        // Objects are compared by address. If one object carries several obstacles, the first in
        // the list is returned.
        if (obstacle && &obstacle->sceneObject() == &iObsticleGO) return obstacle.get();
    }
    return nullptr;
}

bool Tile::HasCarObstacle() const {
    for (const Ref<Obstacle>& obstacle : obstacles) {
        if (obstacle && obstacle->genericType() == Obstacle::ObstacleType::CarObstacle) return true;
    }
    return false;
}

// False rejects the tile. True can still come with a message, which then holds warnings, so
// callers should look at both. Tiles of the menu set pass without any check, even without a main
// rail.
bool Tile::CheckValid(std::string& outErrorMsg) const {
    outErrorMsg.clear();
    if (Set == MenuSetName) return true;
    if (!mainRail) {
        outErrorMsg = "Tile missing MainRail";
        return false;
    }
    // A rail that does not move the road on would build tiles on one spot for ever.
    if (!(mainRail->length() > 0.0f)) {
        outErrorMsg = "Tile MainRail has no length";
        return false;
    }
    // Only a full set of three lanes is judged, and one lane that is not JumpBlocked is enough to
    // pass.
    if (obstacleConfiguration.size() == 3) {
        bool allJumpBlocked = true;
        for (ObstacleConfiguration lane : obstacleConfiguration) allJumpBlocked = allJumpBlocked && lane == ObstacleConfiguration::JumpBlocked;
        if (allJumpBlocked) {
            outErrorMsg = "Tile has unresolvable obstacle configuration: all paths are JumpBlocked";
            return false;
        }
    }
    // Cars are exempt because BakeObstacleStartPoint skips them, so a tile with nothing but cars
    // keeps a start point of 0. Menu and transition tiles are exempt too, since type() reports
    // them before it looks at obstacles.
    if (type() == TileType::Obsticle && obstacleStartPoint == 0.0f && !HasCarObstacle()) {
        outErrorMsg += "Obstacle Tile " + sceneObject().name() + " has obstacleStartPoint at 0.";
    }
    if (lightmapUV.empty()) outErrorMsg += "Tile " + sceneObject().name() + " missing lightmap uv.";
    return true;
}

void Tile::BakeRail(const Ref<BezierCurve>& iRail) {
    BezierCurve* rail = iRail.get();
    if (!rail) {
        Log::Error("Tile: " + mTileName + " trying to bake null rail.");
        return;
    }
    // Rails are shared between a template and its copies, so a curve that is already baked is left
    // alone.
    if (rail->baked()) return;
    // The rail is put at its parent's origin without rotation, so that curve points can be read as
    // tile-local points; TransformRail applies only the tile's transform and would miss an offset
    // here. GLM's quaternion takes w first, which makes this the identity.
    rail->transform().SetLocalPosition(glm::vec3(0.0f));
    rail->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rail->BakeCurve();
}

// Prepares the data that the rest of the class reads. The name is stored first because BakeRail
// uses it in its error text, and the rails are baked before they are measured against each other.
void Tile::InitializeTile() {
    mTileName = sceneObject().name();
    // Every tile has a main rail; a turn rail is baked where the tile names one (one whose object
    // has gone since is null here, and says so).
    BakeRail(mainRail);
    if (turnLeftRail.rawTarget()) BakeRail(turnLeftRail);
    if (turnRightRail.rawTarget()) BakeRail(turnRightRail);
    if (BezierCurve* main = mainRail.get()) {
        // Matches the start of the turn rail to the main rail and replaces the stored value. Both
        // curves must be in the same space for this, which the reset in BakeRail provides for
        // rails under the same parent. Without a turn rail the stored value stays.
        if (const BezierCurve* left = turnLeftRail.get()) leftTurnIntersectionLength = main->GetClosestSegmentToPoint(left->GetPointAt(0.0f));
        if (const BezierCurve* right = turnRightRail.get()) rightTurnIntersectionLength = main->GetClosestSegmentToPoint(right->GetPointAt(0.0f));
    }
    for (TileShadow& shadow : shadows) shadow.RecalculateArea();
    if (Ref<MeshFilter> filter = sceneObject().GetComponent<MeshFilter>()) {
        // Channel 1 is the mesh's second set of texture coordinates. If there is no mesh, nothing
        // is filled in and CheckValid reports an empty list.
        if (const std::shared_ptr<Mesh>& mesh = filter->sharedMesh()) lightmapUV = mesh->uv(1);
    }
}

// Derives the lane configuration and the start point by probing the main rail. Each of the three
// lanes is followed in short steps, with rays at three heights from every step, until something is
// hit. The obstacle hit decides how the lane is classed, and the nearest hit over the lanes
// becomes the start point.
void Tile::BakeObstacleStartPoint() {
    const BezierCurve* rail = mainRail.get();
    if (!rail) {
        Log::Error("Main Rail is requierd for obsticle baking.");
        return;
    }
    // Lane 0 lies on the side of the left vector, lane 1 on the rail and lane 2 opposite. The
    // index order of the heights matters below: 0 is the high ray, 1 the lowest and 2 the one
    // between.
    static constexpr float LaneOffsets[3] = {0.43f, 0.0f, -0.43f};
    static constexpr float Heights[3] = {0.7f, -0.3f, 0.1f};
    static constexpr float Step = 0.5f;
    std::vector<BoxCollider*> colliders;
    std::vector<Obstacle*> owners;
    for (const Ref<Obstacle>& obstacle : obstacles) {
        if (!obstacle || obstacle->genericType() == Obstacle::ObstacleType::CarObstacle) continue;
        for (const Ref<BoxCollider>& collider : obstacle->sceneObject().GetComponents<BoxCollider>()) {
            // The two lists grow in step, so the index of a collider that is hit also finds its
            // obstacle, even when one obstacle has several colliders.
            colliders.push_back(collider.get());
            owners.push_back(obstacle.get());
        }
    }
    std::vector<ObstacleConfiguration> lanes(3, ObstacleConfiguration::Free);
    ObstacleConfiguration value = ObstacleConfiguration::Free;
    float start = -1.0f;
    for (int lane = 0; lane < 3; ++lane) {
        // The nearest hit of each height along this lane.
        const Obstacle* hit[3] = {nullptr, nullptr, nullptr};
        float hitLength = -1.0f;
        // Rays are as long as the step, so together they cover the rail without gaps and follow
        // its bends. The walk ends after the first station with a hit, once all heights there have
        // been tried.
        for (float along = 0.0f; along < rail->length() && hitLength < 0.0f; along += Step) {
            float heading = 0.0f;
            const glm::vec3 point = GetRailPoint(RailType::Main, along, heading);
            const float radians = heading * 3.14159265358979f / 180.0f;
            // At heading 0 forward is +x and left is +z; at heading 90 forward is -z and left is
            // +x.
            const glm::vec3 forward(std::cos(radians), 0.0f, -std::sin(radians));
            const glm::vec3 left(std::sin(radians), 0.0f, std::cos(radians));
            for (int height = 0; height < 3; ++height) {
                // The reach shrinks with each hit, so a later collider counts only if it is
                // nearer. Each height starts again with the full step, and hitLength keeps the
                // smallest of them: hits at 0.3 and 0.1 from station 3.0 give 3.1.
                float nearest = Step;
                for (size_t i = 0; i < colliders.size(); ++i) {
                    RaycastHit result;
                    const Ray ray{point + left * LaneOffsets[lane] + glm::vec3(0.0f, Heights[height], 0.0f), forward};
                    if (colliders[i]->Raycast(ray, result, nearest)) {
                        nearest = result.distance;
                        hit[height] = owners[i];
                        hitLength = hitLength < 0.0f ? along + result.distance : std::min(hitLength, along + result.distance);
                    }
                }
            }
        }
        // A hit at the high ray decides the lane alone: it can be slid under or it blocks a jump.
        // Only without one do the lower rays count, the lowest before the middle one.
        if (hit[0]) {
            value = hit[0]->impact() == Obstacle::ImpactType::Slide ? ObstacleConfiguration::Slide : ObstacleConfiguration::JumpBlocked;
        } else if (const Obstacle* low = hit[1] ? hit[1] : hit[2]) {
            switch (low->impact()) {
                case Obstacle::ImpactType::Wall: value = ObstacleConfiguration::JumpBlocked; break;
                case Obstacle::ImpactType::Fall: value = ObstacleConfiguration::Fall; break;
                case Obstacle::ImpactType::Slide: value = ObstacleConfiguration::Slide; break;
                case Obstacle::ImpactType::Harmless: break;
                default: value = ObstacleConfiguration::RunBlocked; break;
            }
        } else {
            value = ObstacleConfiguration::Free;
        }
        lanes[static_cast<size_t>(lane)] = value;
        // A negative value means no hit so far. Lanes hit at 6.2, not at all and at 4.7 give a
        // start of 4.7.
        if (hitLength >= 0.0f) start = start < 0.0f ? hitLength : std::min(start, hitLength);
    }
    obstacleConfiguration = lanes;
    obstacleStartPoint = start < 0.0f ? 0.0f : start;
}

glm::vec3 Tile::position() const { return transform().position(); }

void Tile::SetPosition(const glm::vec3& iPosition) { transform().SetPosition(iPosition); }

glm::vec3 Tile::rotation() const { return transform().eulerAngles(); }

void Tile::SetRotation(const glm::vec3& iEulerAngles) { transform().SetEulerAngles(iEulerAngles); }

void Tile::Awake() { mTileName = sceneObject().name(); }

namespace {
// The tile's shadow triangles as the field reader sees them; new ones belong to the tile's transform.
class ShadowRecords : public RecordList {
public:
    explicit ShadowRecords(Tile& ioTile) : mTile(ioTile) {}
    size_t Size() const override { return mTile.shadows.size(); }
    // Shrinking drops entries from the end and growing appends, so the shadows that remain keep
    // their values. Growth goes through emplace_back because each new shadow needs the tile's
    // transform, which a plain resize would not pass on.
    void Resize(size_t iSize) override {
        std::vector<TileShadow>& shadows = mTile.shadows;
        if (iSize < shadows.size()) shadows.erase(shadows.begin() + static_cast<std::ptrdiff_t>(iSize), shadows.end());
        while (shadows.size() < iSize) shadows.emplace_back(&mTile.transform());
    }
    void VisitRecord(size_t iIndex, FieldVisitor& ioVisitor) override { mTile.shadows[iIndex].VisitFields(ioVisitor); }

private:
    Tile& mTile;
};
}  // namespace

// Exchanges the tile's fields with a visitor under fixed keys. The lanes travel as integers and
// are rebuilt from whatever the visitor leaves in the list, so the same code serves a visitor that
// changes values and one that does not.
void Tile::VisitFields(FieldVisitor& ioVisitor) {
    std::vector<int> lanes;
    lanes.reserve(obstacleConfiguration.size());
    for (ObstacleConfiguration lane : obstacleConfiguration) lanes.push_back(static_cast<int>(lane));
    ioVisitor.Field("obstacleConfiguration", lanes);
    obstacleConfiguration.clear();
    for (int lane : lanes) {
        // The test relies on Free being the lowest enumerator and Fall the highest. A bad value is
        // reported and left out, so later lanes move up: three entries with one bad value leave
        // two, and CheckValid then skips its three-lane test.
        if (lane < static_cast<int>(ObstacleConfiguration::Free) || lane > static_cast<int>(ObstacleConfiguration::Fall)) {
            ioVisitor.OutOfRange("obstacleConfiguration", lane);
            continue;
        }
        obstacleConfiguration.push_back(static_cast<ObstacleConfiguration>(lane));
    }
    ioVisitor.Field("obstacles", obstacles);
    ioVisitor.Field("fxObjects", fxObjects);
    // The adapter refers to this tile and lives only for this call, so a visitor must not keep it.
    ShadowRecords shadowRecords(*this);
    ioVisitor.Records("shadows", shadowRecords);
    ioVisitor.Field("obstacleStartPoint", obstacleStartPoint);
    ioVisitor.Field("mainRail", mainRail);
    ioVisitor.Field("turnLeftRail", turnLeftRail);
    ioVisitor.Field("turnRightRail", turnRightRail);
    ioVisitor.Field("leftTurnIntersectionLength", leftTurnIntersectionLength);
    ioVisitor.Field("rightTurnIntersectionLength", rightTurnIntersectionLength);
    ioVisitor.Field("Set", Set);
    ioVisitor.Field("isMenuEnviroment", isMenuEnviroment);
    ioVisitor.Field("isSetTransition", isSetTransition);
    ioVisitor.Field("shouldNotSpawnWithTransition", shouldNotSpawnWithTransition);
    ioVisitor.Field("mId", mId);
    ioVisitor.Field("mIdAssigned", mIdAssigned);
}

}  // namespace grim
