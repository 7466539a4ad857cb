/*
 * Builds coins from a set of meshes they share and blends each one between its solid and vapour
 * looks. Create assembles the scene object, attaches the component and has TakeParts pick a
 * variant, in that order, since TakeParts looks up what assembly added. While running,
 * PartialUpdate decides whether a car covers the coin and sets mVaporized, UpdatePickUp moves
 * mVaporizedBland towards that flag, and SetVaporizedBland turns the blend into a mesh. The blend
 * and mVaporMeshIndex have to change together, because the mesh is swapped only when the index
 * does.
 */
#include "game/gameplay/Coin.h"

#include <cmath>
#include <string>

#include "engine/assets/Mesh.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/CarObstacle.h"

namespace grim {

namespace {

// Made once, so a collection allocates nothing.
const std::string CoinSound = "Coin_Default";

// A copy whose second coordinates carry (z, iSecondV) and, for the variants, only the red of the
// source colours: the coin shader reads its shading from them.
std::shared_ptr<Mesh> Rebake(const Mesh& iSource, float iSecondV, bool iRedOnly, const std::string& iName) {
    // Vertices, normals and triangles keep their order, so the triangle indices stay valid. The
    // first coordinates take x and y, so the two sets together hold the whole position plus
    // iSecondV.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(iName);
    const std::vector<glm::vec3>& vertices = iSource.vertices();
    mesh->SetVertices(vertices);
    mesh->SetNormals(iSource.normals());
    std::vector<glm::vec2> first(vertices.size());
    std::vector<glm::vec2> second(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        first[i] = {vertices[i].x, vertices[i].y};
        second[i] = {vertices[i].z, iSecondV};
    }
    mesh->SetUv(0, std::move(first));
    mesh->SetUv(1, std::move(second));
    if (iRedOnly) {
        // Starts from zeroes and stops at the shorter array, so a source with few or no colours
        // leaves the remaining vertices at zero instead of reading past its end.
        std::vector<Color> colors(vertices.size(), Color(0.0f, 0.0f, 0.0f, 0.0f));
        const std::vector<Color>& source = iSource.colors();
        for (size_t i = 0; i < colors.size() && i < source.size(); ++i) colors[i].r = source[i].r;
        mesh->SetColors(std::move(colors));
    } else {
        mesh->SetColors(iSource.colors());
    }
    mesh->SetTriangles(iSource.triangles());
    return mesh;
}

// The half-width of a car's box that vaporizes coins.
float CarHalfWidth(CarObstacle::CarType iType) {
    switch (iType) {
        case CarObstacle::CarType::Small:
        case CarObstacle::CarType::Truck: return 0.4f;
        case CarObstacle::CarType::Combine: return 1.0f;
        // The width test in PartialUpdate is inclusive, so zero still matches a coin lying exactly
        // on the car's centre line.
        default: return 0.0f;
    }
}

}  // namespace

Coin::SharedMeshes& Coin::sharedMeshes() { return GameContext::State<SharedMeshes>(); }

Ref<SceneObject> Coin::AssembleObject(Transform& iRoot, const char* iClassName, const char* iMaterialLocation) {
    SharedMeshes& meshes = sharedMeshes();
    // Only the first successful call loads anything. A failed load returns before built is set, so
    // the next coin tries the whole set again.
    if (!meshes.built) {
        std::shared_ptr<Mesh> base;
        if (ResourceUtils::FindMesh(BaseMeshLocation, base) != ResourceUtils::MeshLookup::Found || !base) {
            Log::Info(std::string(iClassName) + ": Unable to load prefab at " + BaseMeshLocation);
            return {};
        }
        for (int i = 0; i < VarietyCount; ++i) {
            // The second coordinate tells the variants apart: 0, 0.2, 0.4, 0.6 and 0.8 for i from
            // 0 to 4.
            meshes.baseVarietyMesh[static_cast<size_t>(i)] =
                Rebake(*base, 0.2f * static_cast<float>(i), true, "Generated Base Coin Mesh Var " + std::to_string(i));
        }
        for (int i = 0; i < VaporMeshCount; ++i) {
            // Asset names count from 1 and the array from 0, so GueVapor_1 lands in slot 0.
            const std::string location = VaporMeshLocation + std::to_string(i + 1);
            std::shared_ptr<Mesh> vapor;
            if (ResourceUtils::FindMesh(location, vapor) != ResourceUtils::MeshLookup::Found || !vapor) {
                Log::Info(std::string(iClassName) + ": Unable to load prefab at " + location);
                return {};
            }
            meshes.baseVaporMeshes[static_cast<size_t>(i)] = Rebake(*vapor, 0.0f, false, "Re-baked Vapor Mesh " + std::to_string(i));
        }
        // Set last, so the flag implies that every slot of both arrays is filled.
        meshes.built = true;
    }
    Ref<SceneObject> object = Engine::Current().scene().CreateObject("Coin Pick Up", &iRoot);
    object->AddComponent<MeshFilter>();
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(ResourceUtils::LoadMaterial(iMaterialLocation));
    return object;
}

// Needs a successful AssembleObject first, which guarantees the shared meshes. Index 0 stands for
// the solid mesh, matching the one set here.
void Coin::TakeParts() {
    mMeshFilter = GetComponent<MeshFilter>().get();
    mRenderer = GetComponent<MeshRenderer>().get();
    const SharedMeshes& meshes = sharedMeshes();
    mBaseMesh = meshes.baseVarietyMesh[static_cast<size_t>(Random::Shared().Range(0, VarietyCount))];
    mVaporMeshIndex = 0;
    if (mMeshFilter) mMeshFilter->SetSharedMesh(mBaseMesh);
}

Coin* Coin::Create(Transform& iRoot) {
    Ref<SceneObject> object = AssembleObject(iRoot, "Coin", MaterialLocation);
    if (!object) return nullptr;
    Coin* coin = object->AddComponent<Coin>().get();
    coin->TakeParts();
    return coin;
}

// Maps the blend to a step from 0 to 6: 0 is the coin's own variant, n is vapour slot n - 1. A
// blend of 0.5 gives floor(3.0) = 3 and shows slot 2; anything below one sixth still shows the
// solid coin.
void Coin::SetVaporizedBland(float iValue) {
    if (!mMeshFilter || std::abs(iValue - mVaporizedBland) < 0.001f) return;
    mVaporizedBland = iValue;
    const int index = static_cast<int>(std::floor(Mathf::Clamp01(iValue) * static_cast<float>(VaporMeshCount)));
    // The blend changes far more often than the step, so the filter is touched only when a
    // different mesh is due.
    if (index == mVaporMeshIndex) return;
    mVaporMeshIndex = index;
    const SharedMeshes& meshes = sharedMeshes();
    // A full blend shows the sixth vapour mesh.
    mMeshFilter->SetSharedMesh(index == 0 ? mBaseMesh : meshes.baseVaporMeshes[static_cast<size_t>(std::min(index, VaporMeshCount) - 1)]);
}

void Coin::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    if (mVaporized) {
        if (mVaporizedBland < 0.999f) {
            const float blend = mVaporizedBland + VaporizationSpeed * iDeltaTime;
            // Snapping matters because the last step needs a full 1: 0.99 gives floor(5.94) = 5.
            // From 0.98 with a delta of 0.01 the sum is 1.01, stored as 1, and the blending stops.
            SetVaporizedBland(blend > 0.995f ? 1.0f : blend);
        }
        // The extra spin grows with the blend, reaching 60 per unit of time at full vapour, and
        // applies only while the coin is covered.
        SetSpinAngle(spinAngle() + 60.0f * mVaporizedBland * iDeltaTime);
    } else if (mVaporizedBland > 0.001f) {
        const float blend = mVaporizedBland - VaporizationSpeed * iDeltaTime;
        SetVaporizedBland(blend < 0.005f ? 0.0f : blend);
    }
}

void Coin::PartialUpdate() {
    const std::vector<CarObstacle*>& cars = CarObstacle::liveCars();
    if (cars.empty()) return;
    const glm::vec3 point = position();
    bool covered = false;
    for (const CarObstacle* car : cars) {
        const Transform* body = car->carTransform();
        if (!body) continue;
        // Testing in the car's own space lets one box serve any heading. It reaches further along
        // negative x than positive, and height is not tested. At local x = -2 and z = 0.5 a
        // Combine covers the coin, a Small car does not.
        const glm::vec3 local = body->InverseTransformPoint(point);
        if (local.x > -2.3f && local.x < 1.0f && std::abs(local.z) <= CarHalfWidth(car->type())) {
            covered = true;
            break;
        }
    }
    mVaporized = covered;
}

void Coin::OnSpawn(const glm::vec3& iInitialPosition, const glm::vec3& iSpawnPosition, float iSpinAngle, bool iAnimateToTargetPosition,
                   bool iTryAnimateAsVapor) {
    PickUp::OnSpawn(iInitialPosition, iSpawnPosition, iSpinAngle, iAnimateToTargetPosition, iTryAnimateAsVapor);
    // A coin spawned as vapour starts at full blend with the flag cleared, so the following
    // updates condense it in about a third of a second unless a car covers it. Clearing the flag
    // also matters for a reused coin, since PartialUpdate leaves it alone when there are no cars.
    SetVaporizedBland(iTryAnimateAsVapor ? 1.0f : 0.0f);
    mVaporized = false;
}

const std::string& Coin::pickUpSoundSample() const { return CoinSound; }

void Coin::OnConsumed() {
    PickUp::OnConsumed();
    // Asks the virtual getter instead of using CoinSound directly, so a subclass changes the sound
    // by overriding it.
    SoundSystem::PlayAudioClipGroup(pickUpSoundSample(), 1.0f);
}

}  // namespace grim
