/*
 * Flickers the arc by swapping the mesh in its filter, while placement and release switch the
 * renderer and the collider. Awake secures the components and draws the first interval; from then
 * on ObsticleUpdate counts time and switches. The mesh list is kept in the game context and filled
 * once for all arcs.
 */
#include "game/gameplay/ElectricArcObstacle.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

namespace {

// The flag is separate from the list so that a load that found nothing still counts as done.
struct ArcMeshes {
    std::vector<std::shared_ptr<Mesh>> meshes;
    bool loaded = false;
};

}  // namespace

// The timers are not copied but start at zero, so a copy switches on its first update instead of
// in step with its source.
ElectricArcObstacle::ElectricArcObstacle(const ElectricArcObstacle& iOther)
    : ComponentOf<ElectricArcObstacle, Obstacle>(iOther),
      mRenderer(iOther.mRenderer),
      mMeshFilter(iOther.mMeshFilter),
      mArcEnabled(iOther.mArcEnabled) {}

const std::vector<std::shared_ptr<Mesh>>& ElectricArcObstacle::lightningMeshSequence() {
    ArcMeshes& arcs = GameContext::State<ArcMeshes>();
    if (arcs.loaded) return arcs.meshes;
    // Set before loading, so a missing folder is searched and logged once, not at every switch.
    arcs.loaded = true;
    if (AssetDatabase::Exists()) {
        for (const auto& source : AssetDatabase::Current().LoadFolder<SceneTemplate>(MeshSequenceLocation)) {
            const Ref<MeshFilter> filter = source->root().GetComponent<MeshFilter>();
            if (filter && filter->sharedMesh()) arcs.meshes.push_back(filter->sharedMesh());
        }
    }
    if (arcs.meshes.empty()) Log::Error(std::string("ElectricArcObstacle: Unable to load mesh sequence at ") + MeshSequenceLocation);
    return arcs.meshes;
}

const std::shared_ptr<Mesh>& ElectricArcObstacle::shownMesh() const {
    // The result is a reference, so the case without a filter needs an empty pointer that outlives
    // the call.
    static const std::shared_ptr<Mesh> sNone;
    const MeshFilter* filter = mMeshFilter.get();
    return filter ? filter->sharedMesh() : sNone;
}

void ElectricArcObstacle::ShowRandomMesh() {
    MeshFilter* filter = mMeshFilter.get();
    const std::vector<std::shared_ptr<Mesh>>& sequence = lightningMeshSequence();
    if (!filter || sequence.empty()) return;
    filter->SetSharedMesh(sequence[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(sequence.size())))]);
}

// One switch in three blanks the arc; the others pick a mesh, possibly the same one again. Time
// beyond the target is dropped: with 0.016 s frames and a target of 0.06 the switch comes on the
// fourth frame, at 0.064, and counting restarts from 0.
void ElectricArcObstacle::ObsticleUpdate(float iDeltaTime) {
    mTimer += iDeltaTime;
    if (mTimer < mTimerTarget) return;
    if (Random::Shared().Range(0, 3) == 0) {
        if (MeshFilter* filter = mMeshFilter.get()) filter->SetSharedMesh(nullptr);
    } else {
        ShowRandomMesh();
    }
    mTimerTarget = Random::Shared().Range(SwitchTimeMin, SwitchTimeMax);
    mTimer = 0.0f;
}

void ElectricArcObstacle::SetPlacedParts(bool iOn) {
    if (MeshRenderer* renderer = mRenderer.get()) renderer->SetEnabled(iOn);
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(iOn);
}

void ElectricArcObstacle::onPathPlacement() {
    mArcEnabled = true;
    SetPlacedParts(true);
}

void ElectricArcObstacle::onRelease() {
    mArcEnabled = false;
    SetPlacedParts(false);
}

// The renderer is left on, and ObsticleUpdate does not look at the flag. The next onPathPlacement
// turns the collider back on.
void ElectricArcObstacle::AnimateObstacleBreaking() {
    mArcEnabled = false;
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(false);
}

void ElectricArcObstacle::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("mRenderer", mRenderer);
    ioVisitor.Field("mMeshFilter", mMeshFilter);
}

// References that are already set are kept, and the material is loaded only when the renderer was
// missing.
void ElectricArcObstacle::Awake() {
    Obstacle::Awake();
    if (!mCollider) mCollider = sceneObject().AddComponent<BoxCollider>();
    if (!mRenderer) {
        mRenderer = sceneObject().GetOrAddComponent<MeshRenderer>();
        mRenderer->SetSharedMaterial(ResourceUtils::LoadMaterial(MaterialLocation));
    }
    if (!mMeshFilter) mMeshFilter = sceneObject().GetOrAddComponent<MeshFilter>();
    ShowRandomMesh();
    // With both timers at zero this switches at once, which draws the first interval and may
    // already blank the arc.
    ObsticleUpdate(0.0f);
}

}  // namespace grim
