// One piece of road: a mesh, up to three rails, its obstacles, shadow triangles and effect objects.
// Templates are the tile assets of the tile sets (validated and numbered at load); instances are
// the pool's copies that the live path places one after the other, releases and reuses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/world/Instruction.h"
#include "game/world/TileShadow.h"

namespace grim {

class BezierCurve;
class Material;
class MeshRenderer;
class Obstacle;
class SceneObject;

class Tile : public ComponentOf<Tile> {
public:
    enum class TileType { Clean = 0, Obsticle = 1, Turn = 2, MenuEnviroment = 3, Transition = 4, TypeCount = 5 };
    enum class RailType { Main = 0, TurnLeft = 1, TurnRight = 2 };
    // How one lane of the main rail is blocked.
    enum class ObstacleConfiguration { Free = 0, RunBlocked = 1, JumpBlocked = 2, Slide = 3, Fall = 4, Count = 5 };

    static constexpr const char* MenuSetName = "Menu Enviroment";

    TileType type() const;
    int Id() const { return mId; }
    const std::string& tileName() const { return mTileName; }
    float length() const;

    // World point and heading (degrees) at a distance along a rail; a rail type outside the three
    // throws ArgumentOutOfRangeError naming "iRailType".
    glm::vec3 GetRailPoint(RailType iRailType, float iDistance, float& outAngle) const;
    glm::vec3 TransformRail(const BezierCurve& iRail, float iDistance, float& outAngle) const;
    glm::vec3 TransformRail(const BezierCurve& iRail, float iDistance) const;
    // By curve fraction (the cars' colliders); in the rail's own frame when the rail is the tile's own child.
    glm::vec3 GetRailTimePoint(RailType iRailType, float iTime, float& outAngle) const;
    BezierCurve* GetRail(RailType iRailType) const;

    const glm::vec3& tileStartPosition() const { return mRailStartPosition; }
    const glm::vec3& tileStartPosition(float& outAngle) const;
    const glm::vec3& tileEndPosition() const { return mRailEndPosition; }
    const glm::vec3& GetTileEndPosition(float& outAngle) const;

    void onPathPlacement(int iPlacedIndex);
    void onRelease();
    void TileUpdate(float iDeltaTime);
    void SetRendering(bool iEnabled);
    bool renderingEnabled() const { return mRenderingEnabled; }
    void SetRenderingEnabled(bool iEnabled);
    // A pooled copy under iParent (null: a root object): shares the template's mesh, material and rails,
    // clones its obstacles and effect objects.
    Tile& Instantiate(Transform* iParent = nullptr) const;

    void ApplyMaterial(const std::shared_ptr<Material>& iMaterial);
    void ApplyObstacleMaterial();
    void SetMaterial(const std::shared_ptr<Material>& iMaterial);

    bool PositionIsAffectedByShadow(const glm::vec3& iWorldSpacePosition) const;
    Obstacle* GetObsticle(const SceneObject& iObsticleGO) const;
    bool HasCarObstacle() const;
    // The load-time validation; outErrorMsg collects the problems (also of a valid tile).
    bool CheckValid(std::string& outErrorMsg) const;
    // Prepares a template where the pack leaves it to the load: bakes the rails, finds where the turn
    // rails branch off and takes the light-map coordinates from the mesh.
    void InitializeTile();
    // Reads the lanes' blocking and the first obstacle's distance off the obstacles' box colliders by
    // rays along the main rail (an authoring step; the pack's tiles carry the result). Needs a live
    // tile: colliders of inert templates take no hits.
    void BakeObstacleStartPoint();

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    glm::vec3 rotation() const;
    void SetRotation(const glm::vec3& iEulerAngles);

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;

    // Authored with the template.
    std::vector<ObstacleConfiguration> obstacleConfiguration{ObstacleConfiguration::Free, ObstacleConfiguration::Free,
                                                             ObstacleConfiguration::Free};
    std::vector<Ref<Obstacle>> obstacles;
    std::vector<TileShadow> shadows;
    std::vector<Ref<SceneObject>> fxObjects;
    float obstacleStartPoint = 0.0f;
    std::vector<glm::vec2> lightmapUV;
    Ref<BezierCurve> mainRail;
    Ref<BezierCurve> turnLeftRail;
    Ref<BezierCurve> turnRightRail;
    float leftTurnIntersectionLength = 0.0f;
    float rightTurnIntersectionLength = 0.0f;
    std::string Set;
    bool isMenuEnviroment = false;
    bool isSetTransition = false;
    bool shouldNotSpawnWithTransition = false;

    // Kept at run time.
    int mId = 0;
    // The asset keeps its own id instead of the load order's.
    bool mIdAssigned = false;
    bool active = false;
    // A new instance counts as placed until its first release.
    int pathIndex = 0;
    InstructionArray instructions;

private:
    MeshRenderer* meshRenderer() const;
    // Bakes a rail of the tile at the origin; a null one is logged.
    void BakeRail(const Ref<BezierCurve>& iRail);

    bool mRenderingEnabled = true;
    glm::vec3 mRailStartPosition{0.0f};
    float mRailStartAngle = 0.0f;
    glm::vec3 mRailEndPosition{0.0f};
    float mRailEndAngle = 0.0f;
    std::string mTileName;
};

}  // namespace grim
