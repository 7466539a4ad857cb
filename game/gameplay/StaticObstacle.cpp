/*
 * Runs a roadside obstacle from model loading through breaking to reuse on the path. A per-type
 * table picks the model, sound, particles and debris push. Awake loads the model or adopts the one
 * already attached, and finds its main and debris parts; a destructive hit then swaps the first
 * for the second, and placement or release swaps them back. Light-map coordinates are baked per
 * instance but written into meshes shared by the type, so that write happens once.
 */
#include "game/gameplay/StaticObstacle.h"

#include <array>
#include <string>

#include "engine/assets/Mesh.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/RoadRunner.h"

namespace grim {

namespace {

using Type = StaticObstacle::ObstacleType;

constexpr size_t TypeCount = static_cast<size_t>(Type::TypeCount);

using Particle = FxParticleWrapper::ParticleType;

// What sets one obstacle type apart: the model name is appended to ModelPathPrefix when loading,
// and the upwards modifier is handed to the debris component when the obstacle breaks.
struct TypeTraits {
    const char* modelName;
    Obstacle::CrushSoundGroup crushSound;
    Particle particle;
    float explosionUpwardsModifier;
};

// Indexed by the numeric value of ObstacleType, so the rows must stay in the enumeration's order.
// A type added without a row would still compile, but its model name would be null.
constexpr std::array<TypeTraits, TypeCount> Traits{{
    {"SideBoxes", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 1.0f},
    {"WideBoxes", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 1.0f},
    {"MineUnderpass", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 0.0f},
    {"FallenLog", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 1.0f},
    {"SideLog", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 1.0f},
    {"SidePipes", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 1.0f},
    {"SideRocks", Obstacle::CrushSoundGroup::Stone, Particle::StoneDebris, 0.1f},
    {"FallenLog_Gray", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 1.0f},
    {"Rock", Obstacle::CrushSoundGroup::Stone, Particle::StoneDebris, 0.1f},
    {"WoodenWall", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 1.0f},
    {"FaceRock_1", Obstacle::CrushSoundGroup::Stone, Particle::WoodDebris, 1.0f},
    {"FaceRock_2", Obstacle::CrushSoundGroup::Stone, Particle::WoodDebris, 1.0f},
    {"SandMound", Obstacle::CrushSoundGroup::Stone, Particle::StoneDebris, 1.0f},
    {"SlideBoomBarrier", Obstacle::CrushSoundGroup::Wood, Particle::WoodDebris, 1.0f},
}};

// Throws for a value outside the table. A negative value becomes a huge size_t in the cast, so the
// single comparison covers both ends.
const TypeTraits& TraitsOf(Type iType) {
    const auto index = static_cast<size_t>(iType);
    if (index >= TypeCount) throw ArgumentOutOfRangeError("iType");
    return Traits[index];
}

// The shared meshes take the light-map coordinates once per type and context; a flag is set
// before the attempt, so a failed one is not repeated.
std::array<bool, TypeCount>& LightMapApplied() { return GameContext::State<StaticObstacle::LightMapFlags>().applied; }

// Does nothing for an empty handle, so callers need not check whether the model has that part.
void SetPartActive(const Ref<SceneObject>& iPart, bool iActive) {
    if (SceneObject* part = iPart.get()) part->SetActive(iActive);
}

// Writes the array into the third texture-coordinate set of the part's shared mesh when the vertex
// counts agree.
void ApplyPartLightmap(const Ref<SceneObject>& iPart, const std::vector<glm::vec2>& iUv) {
    SceneObject* part = iPart.get();
    if (!part || iUv.empty()) return;
    const Ref<MeshFilter> filter = part->GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    if (mesh && mesh->vertexCount() == iUv.size()) mesh->SetUv(2, iUv);
}

}  // namespace

StaticObstacle::StaticObstacle() : mDebrisComponent(std::make_unique<DebrisComponent>(*this)) {}

// The debris component is built around one particular obstacle, so the copy gets its own instead
// of sharing the source's. The scene handles are copied as they are and at this point still refer
// to the source's model.
StaticObstacle::StaticObstacle(const StaticObstacle& iOther)
    : ComponentOf<StaticObstacle, Obstacle>(iOther),
      impactOverride(iOther.impactOverride),
      mMainPartLightmapUv(iOther.mMainPartLightmapUv),
      mDebrisPartLightmapUv(iOther.mDebrisPartLightmapUv),
      mObstacleGO(iOther.mObstacleGO),
      mDebrisComponent(std::make_unique<DebrisComponent>(*this)),
      mDebrisPart(iOther.mDebrisPart),
      mType(iOther.mType),
      mMainPart(iOther.mMainPart),
      mRenderer(iOther.mRenderer),
      mMeshFilter(iOther.mMeshFilter),
      mEnabled(iOther.mEnabled) {}

StaticObstacle::~StaticObstacle() = default;

const char* StaticObstacle::ModelName(ObstacleType iType) { return TraitsOf(iType).modelName; }

Obstacle::CrushSoundGroup StaticObstacle::crushSoundGroup() const { return TraitsOf(mType).crushSound; }

FxParticleWrapper::ParticleType StaticObstacle::particleType() const { return TraitsOf(mType).particle; }

float StaticObstacle::explosionUpwardsModifier() const { return TraitsOf(mType).explosionUpwardsModifier; }

std::shared_ptr<Mesh> StaticObstacle::mesh() const {
    const MeshFilter* filter = mMeshFilter.get();
    return filter ? filter->sharedMesh() : nullptr;
}

Renderer* StaticObstacle::obstacleRenderer() const { return mRenderer.get(); }

// Keeps the collider, the model and the flag in step, and returns early when the flag already
// matches. A collision switches off the collider without touching the flag, so the collider comes
// back only after SetEnabled(false) and then SetEnabled(true), which is what release followed by
// placement does.
void StaticObstacle::SetEnabled(bool iEnabled) {
    if (mEnabled == iEnabled) return;
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(iEnabled);
    SetPartActive(mObstacleGO, iEnabled);
    mEnabled = iEnabled;
}

void StaticObstacle::SetType(ObstacleType iType) {
    if (iType == mType) return;
    // Called only for its range check: an invalid type throws here, before any member has changed.
    TraitsOf(iType);
    mType = iType;
    // Without a model there is nothing to replace; Awake will load the one for the stored type.
    if (!mObstacleGO) return;
    Log::Error("Changing active obstacle types while in play. This should not happen.");
    mObstacleGO->Destroy();
    // The old handles must be cleared before LoadObstacle, which fills in the main and debris
    // parts as it finds them. Clearing them afterwards would lose the new ones, and not clearing
    // them could leave a handle into the destroyed model if the new one lacks that part.
    mMainPart = nullptr;
    mDebrisPart = nullptr;
    mRenderer = nullptr;
    mMeshFilter = nullptr;
    mObstacleGO = LoadObstacle(iType);
}

void StaticObstacle::ObsticleUpdate(float) { mDebrisComponent->Update(); }

void StaticObstacle::OnCollidedByRunner(CollisionRespounce iResponse, const Collision&) {
    if (iResponse == CollisionRespounce::DestroyedCollider) AnimateObstacleBreaking();
    // The collider goes off for the other responses too, so an obstacle that was hit but not
    // destroyed does not collide again until it is re-enabled.
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(false);
}

void StaticObstacle::onPathPlacement() {
    SetEnabled(true);
    ResetObstacle();
}

void StaticObstacle::onRelease() {
    SetEnabled(false);
    ResetObstacle();
}

// Undoes the swap made by AnimateObstacleBreaking. It runs on release as well as on placement, so
// a broken obstacle is whole again before its next use.
void StaticObstacle::ResetObstacle() {
    SetPartActive(mDebrisPart, false);
    SetPartActive(mMainPart, true);
    mDebrisComponent->Reset();
}

// Replaces the whole model with its debris and starts the break effects. The mEnabled flag stays
// true, since the object is still in use on the path until onRelease.
void StaticObstacle::AnimateObstacleBreaking() {
    if (BoxCollider* box = mCollider.get()) box->SetEnabled(false);
    SetPartActive(mMainPart, false);
    SetPartActive(mDebrisPart, true);
    mDebrisComponent->ProcessObstacleBreaking(explosionUpwardsModifier());
    SpawnBreakParticle(particleType());
    SoundSystem::PlayAudioClipGroup(BreakSoundGroup, CrushSoundGroupName(crushSoundGroup()), 1.0f);
}

// The debris part takes the tile's material whenever it has a renderer, but the main part takes it
// only if light-map coordinates were baked for it; otherwise it keeps its own material.
void StaticObstacle::ApplyMaterial(const std::shared_ptr<Material>& iTileMat) {
    if (!mRenderer && mObstacleGO) mRenderer = mObstacleGO->GetComponentInChildren<MeshRenderer>(true);
    if (SceneObject* debris = mDebrisPart.get()) {
        if (Ref<MeshRenderer> renderer = debris->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(iTileMat);
    }
    if (SceneObject* main = mMainPart.get(); main && !mMainPartLightmapUv.empty()) {
        if (Ref<MeshRenderer> renderer = main->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(iTileMat);
    }
    ApplyLightmap();
}

// Passes each part's second texture-coordinate set and its renderer's light-map scale and offset
// to the baker and keeps the result on this instance. A missing part, mesh, renderer or baker
// gives an empty array, which later means that nothing is written for that part. The model must
// already be loaded.
void StaticObstacle::BakeLightmaps(const LightmapBaker& iBake) {
    const auto bake = [&iBake](const Ref<SceneObject>& iPart) {
        SceneObject* part = iPart.get();
        if (!part || !iBake) return std::vector<glm::vec2>();
        Ref<MeshFilter> filter = part->GetComponent<MeshFilter>();
        Ref<MeshRenderer> renderer = part->GetComponent<MeshRenderer>();
        if (!filter || !filter->sharedMesh() || !renderer) return std::vector<glm::vec2>();
        return iBake(filter->sharedMesh()->uv(1), renderer->lightmapScaleOffset);
    };
    mMainPartLightmapUv = bake(mMainPart);
    mDebrisPartLightmapUv = bake(mDebrisPart);
}

// The first obstacle of a type to get here decides the coordinates for the shared meshes; the
// arrays of later ones are not written. The flag is set even when the arrays are empty, so baking
// has to come before the first ApplyMaterial.
void StaticObstacle::ApplyLightmap() {
    bool& applied = LightMapApplied()[static_cast<size_t>(mType)];
    if (applied) return;
    applied = true;
    ApplyPartLightmap(mMainPart, mMainPartLightmapUv);
    ApplyPartLightmap(mDebrisPart, mDebrisPartLightmapUv);
}

// Instantiates the type's model under this obstacle and records its parts as a side effect; the
// caller stores the returned handle. When the template cannot be instantiated, the empty handle is
// returned and the parts and debris component stay as they were.
Ref<SceneObject> StaticObstacle::LoadObstacle(ObstacleType iType) {
    const TypeTraits& traits = TraitsOf(iType);
    Ref<SceneObject> model = SceneTemplate::InstantiateTemplate(std::string(ModelPathPrefix) + traits.modelName, &transform());
    if (!model) return model;
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    for (Transform* child : model->transform().children()) {
        const std::string& name = child->sceneObject().name();
        // Parts are recognised by a piece of their name. "Main" is tested first, so a child whose
        // name holds both words counts as the main part, and if several children match, the last
        // one wins.
        if (name.find("Main") != std::string::npos) {
            mMainPart = child->sceneObject().ref();
        } else if (name.find("StaticDebris") != std::string::npos) {
            mDebrisPart = child->sceneObject().ref();
        }
    }
    // The component must know its obstacle before it collects the debris from the new model.
    mDebrisComponent->SetParentObstacle(*this);
    mDebrisComponent->LoadDebris(model.get());
    return model;
}

void StaticObstacle::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("impactOverride", impactOverride, ImpactValues);
    ioVisitor.Field("mType", mType,
                    {ObstacleType::SideBox, ObstacleType::WideBox, ObstacleType::MineUnderpass, ObstacleType::FallenLog,
                     ObstacleType::SideLog, ObstacleType::SidePipes, ObstacleType::SideRocks, ObstacleType::FallenLog_Gray,
                     ObstacleType::Rock, ObstacleType::WoodenWall, ObstacleType::FaceRock1, ObstacleType::FaceRock2,
                     ObstacleType::SandMound, ObstacleType::SlideBoomBarrier});
    // Handles into the model, so a copy of a live obstacle points at its own model's parts.
    ioVisitor.Field("mObstacleGO", mObstacleGO);
    // Baked per instance and kept with the tile template.
    ioVisitor.Field("mMainPartLightmapUv", mMainPartLightmapUv);
    ioVisitor.Field("mDebrisPartLightmapUv", mDebrisPartLightmapUv);
    ioVisitor.Field("mMainPart", mMainPart);
    ioVisitor.Field("mDebrisPart", mDebrisPart);
    ioVisitor.Field("mRenderer", mRenderer);
    ioVisitor.Field("mMeshFilter", mMeshFilter);
}

void StaticObstacle::Awake() {
    Obstacle::Awake();
    if (!mCollider) mCollider = sceneObject().AddComponent<BoxCollider>();
    // An obstacle that already has a complete model, such as a copy, keeps it and only collects
    // the debris again. A model without a known main part is destroyed and loaded afresh, so two
    // models never sit on one obstacle.
    if (!mObstacleGO || !mMainPart) {
        if (SceneObject* partial = mObstacleGO.get()) partial->Destroy();
        mObstacleGO = LoadObstacle(mType);
    } else {
        mDebrisComponent->LoadDebris(mObstacleGO.get());
    }
    if (SceneObject* model = mObstacleGO.get()) {
        if (!mRenderer) mRenderer = model->GetComponentInChildren<MeshRenderer>(true);
        if (!mMeshFilter) mMeshFilter = model->GetComponentInChildren<MeshFilter>(true);
        // Puts the model at the obstacle's own world position and rotation, which also realigns a
        // model that was adopted rather than loaded here.
        model->transform().SetPosition(transform().position());
        model->transform().SetEulerAngles(transform().eulerAngles());
    }
    ObsticleUpdate(0.0f);
}

}  // namespace grim
