// A modelled, breakable block on a tile (boxes, logs, rocks, walls), of one of fourteen types: its
// model holds a main part, a static debris part shown once broken and the loose pieces that fly.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/DebrisComponent.h"
#include "game/gameplay/FxParticleWrapper.h"
#include "game/gameplay/Obstacle.h"

namespace grim {

class MeshFilter;
class MeshRenderer;
class SceneObject;

class StaticObstacle : public ComponentOf<StaticObstacle, Obstacle> {
public:
    enum class ObstacleType {
        SideBox = 0,
        WideBox = 1,
        MineUnderpass = 2,
        FallenLog = 3,
        SideLog = 4,
        SidePipes = 5,
        SideRocks = 6,
        FallenLog_Gray = 7,
        Rock = 8,
        WoodenWall = 9,
        FaceRock1 = 10,
        FaceRock2 = 11,
        SandMound = 12,
        SlideBoomBarrier = 13,
        TypeCount = 14
    };
    static constexpr const char* ModelPathPrefix = "Environment/Obstacles/Static/Obstacle_Static_";

    StaticObstacle();
    // A copy takes its own debris pieces when it is created in the scene.
    StaticObstacle(const StaticObstacle& iOther);
    ~StaticObstacle() override;

    bool enabled() const override { return mEnabled; }
    // Only on a change: the collider and the model follow.
    void SetEnabled(bool iEnabled) override;
    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::Static; }
    ImpactType impact() const override { return impactOverride; }
    CrushSoundGroup crushSoundGroup() const override;
    std::shared_ptr<Mesh> mesh() const override;
    Renderer* obstacleRenderer() const override;
    void ObsticleUpdate(float iDeltaTime) override;
    void OnCollidedByRunner(CollisionRespounce iResponse, const Collision& iCollision) override;
    void onPathPlacement() override;
    void onRelease() override;
    void AnimateObstacleBreaking() override;
    void ApplyMaterial(const std::shared_ptr<Material>& iTileMat) override;
    // The main part's and then the debris part's; a part without a mesh or a renderer keeps none.
    void BakeLightmaps(const LightmapBaker& iBake) override;

    ObstacleType type() const { return mType; }
    // A different type replaces a loaded model (logged: it should not happen in play).
    void SetType(ObstacleType iType);
    FxParticleWrapper::ParticleType particleType() const;
    float explosionUpwardsModifier() const;
    // The model path's ending of a type; throws ArgumentOutOfRangeError naming "iType" outside 0..13.
    static const char* ModelName(ObstacleType iType);

    // Per type, whether the shared meshes have taken their light-map coordinates; kept in the game
    // context, whose asset database holds those meshes.
    struct LightMapFlags {
        std::array<bool, static_cast<size_t>(ObstacleType::TypeCount)> applied{};
    };

    const Ref<SceneObject>& mainPart() const { return mMainPart; }
    const Ref<SceneObject>& debrisPart() const { return mDebrisPart; }
    const Ref<SceneObject>& model() const { return mObstacleGO; }
    DebrisComponent& debris() const { return *mDebrisComponent; }

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;

    ImpactType impactOverride = ImpactType::Barrier;
    // Light-map coordinates baked per instance for the main and the debris part.
    std::vector<glm::vec2> mMainPartLightmapUv;
    std::vector<glm::vec2> mDebrisPartLightmapUv;

private:
    Ref<SceneObject> LoadObstacle(ObstacleType iType);
    // Hides the debris part, shows the main part and puts the pieces back.
    void ResetObstacle();
    void ApplyLightmap();

    Ref<SceneObject> mObstacleGO;
    std::unique_ptr<DebrisComponent> mDebrisComponent;
    Ref<SceneObject> mDebrisPart;
    ObstacleType mType = ObstacleType::SideBox;
    Ref<SceneObject> mMainPart;
    Ref<MeshRenderer> mRenderer;
    Ref<MeshFilter> mMeshFilter;
    bool mEnabled = true;
};

}  // namespace grim
