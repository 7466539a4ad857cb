// The coin pick-up: one of five generated variants of the coin mesh, turning into vapour while a car
// covers it and condensing back when the car has passed. The meshes are built once and shared by
// every coin; the pick-up manager drives it like any pick-up.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/gameplay/PickUp.h"

namespace grim {

class Mesh;
class MeshFilter;
class SceneObject;

class Coin : public ComponentOf<Coin, PickUp> {
public:
    static constexpr const char* BaseMeshLocation = "Coins/CoinBaseMesh";
    static constexpr const char* VaporMeshLocation = "Coins/VaporMeshes/GueVapor_";
    static constexpr const char* MaterialLocation = "Materials/Enviroment/Coin Material";
    static constexpr int VarietyCount = 5;
    static constexpr int VaporMeshCount = 6;
    // Blend per second.
    static constexpr float VaporizationSpeed = 3.0f;

    // The shared meshes, built on the first coin.
    struct SharedMeshes {
        bool built = false;
        std::array<std::shared_ptr<Mesh>, VarietyCount> baseVarietyMesh;
        std::array<std::shared_ptr<Mesh>, VaporMeshCount> baseVaporMeshes;
    };

    static Coin* Create(Transform& iRoot);

    Type type() const override { return Type::Coin; }
    bool animateMagnetDeformation() const override { return true; }
    void UpdatePickUp(float iDeltaTime) override;
    // Vaporized exactly while a live car holds it in its box; without live cars the flag stays.
    void PartialUpdate() override;
    void OnSpawn(const glm::vec3& iInitialPosition, const glm::vec3& iSpawnPosition, float iSpinAngle, bool iAnimateToTargetPosition,
                 bool iTryAnimateAsVapor) override;
    void OnConsumed() override;
    // The sound group played on collection.
    virtual const std::string& pickUpSoundSample() const;

    bool vaporized() const { return mVaporized; }
    void SetVaporized(bool iVaporized) { mVaporized = iVaporized; }
    // 0 the coin, 1 full vapour (the sixth vapour mesh).
    float vaporizedBland() const { return mVaporizedBland; }
    void SetVaporizedBland(float iValue);
    int vaporMeshIndex() const { return mVaporMeshIndex; }

protected:
    // The coin object under iRoot with the material; empty after iClassName's line when the meshes
    // do not load.
    static Ref<SceneObject> AssembleObject(Transform& iRoot, const char* iClassName, const char* iMaterialLocation);
    // Takes the object's filter and renderer and draws the variant shown.
    void TakeParts();

private:
    static SharedMeshes& sharedMeshes();

    MeshFilter* mMeshFilter = nullptr;
    std::shared_ptr<Mesh> mBaseMesh;
    bool mVaporized = false;
    float mVaporizedBland = 0.0f;
    int mVaporMeshIndex = 0;
};

}  // namespace grim
