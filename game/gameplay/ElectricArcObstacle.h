// A flickering electric arc across the road that the runner must slide under: every few hundredths
// of a second it blinks off or shows another arc mesh. The tile steps, places and releases it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/Obstacle.h"

namespace grim {

class Mesh;
class MeshFilter;
class MeshRenderer;

class ElectricArcObstacle : public ComponentOf<ElectricArcObstacle, Obstacle> {
public:
    static constexpr const char* MeshSequenceLocation = "Environment/FX/ElectricArc/Source/";
    static constexpr const char* MaterialLocation = "Materials/Enviroment/Fx/ElectricArc Material";
    // Seconds between two switches, drawn anew at each.
    static constexpr float SwitchTimeMin = 0.05f;
    static constexpr float SwitchTimeMax = 0.07f;

    ElectricArcObstacle() = default;
    ElectricArcObstacle(const ElectricArcObstacle& iOther);

    // The arc meshes, loaded on first use and shared by every arc; an empty list is logged.
    static const std::vector<std::shared_ptr<Mesh>>& lightningMeshSequence();

    bool enabled() const override { return mArcEnabled; }
    void SetEnabled(bool iEnabled) override { mArcEnabled = iEnabled; }
    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::ElectricArc; }
    ImpactType impact() const override { return ImpactType::Slide; }
    void ObsticleUpdate(float iDeltaTime) override;
    void OnCollidedByRunner(CollisionRespounce, const Collision&) override {}
    void onPathPlacement() override;
    void onRelease() override;
    // The arc stops colliding but stays visible and flickering.
    void AnimateObstacleBreaking() override;

    // The arc mesh shown now; null while the arc blinks off.
    const std::shared_ptr<Mesh>& shownMesh() const;

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;

private:
    void ShowRandomMesh();
    void SetPlacedParts(bool iOn);

    Ref<MeshRenderer> mRenderer;
    Ref<MeshFilter> mMeshFilter;
    float mTimer = 0.0f;
    float mTimerTarget = 0.0f;
    bool mArcEnabled = true;
};

}  // namespace grim
