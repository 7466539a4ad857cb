/*
 * Loads assets by location or material type and assembles scene objects from them: planes, text
 * meshes and mesh objects. The manifest and the plane mesh are cached in the current GameContext;
 * other loads ask the asset database each time. The overloads funnel into one another, turning
 * material types into locations and texture locations into textures before a single one builds the
 * object. A failed load is logged and gives null, an empty reference or an object lacking that
 * part, so callers must check what they get.
 */
#include "game/framework/ResourceUtils.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"

namespace grim {

namespace {

// The state goes with its context, so a fresh context loads the manifest and plane mesh again.
ResourceUtils::State& Self() { return GameContext::State<ResourceUtils::State>(); }

// Common base of the plane builders: adds the object to the current scene with the cached plane
// mesh. The material is passed on as it comes, null included.
Ref<SceneObject> CreatePlane(const std::shared_ptr<Material>& iMaterial, const std::string& iName) {
    Ref<SceneObject> plane = Engine::Current().scene().CreateObject(iName);
    plane->AddComponent<MeshFilter>()->SetSharedMesh(ResourceUtils::planeMesh());
    plane->AddComponent<MeshRenderer>()->SetSharedMaterial(iMaterial);
    // Set as local Euler angles, so a caller that assigns its own angles replaces the turn towards
    // the camera.
    plane->transform().SetLocalEulerAngles(GuiSpace::FacingCamera);
    return plane;
}

}  // namespace

// Loads on the first call and returns the same record afterwards. The reference belongs to the
// context's state and must not outlive it.
const ResourceManifestStorage& ResourceUtils::manifest() {
    State& self = Self();
    if (!self.mManifestStorage) {
        // Without a database the load is skipped and the empty manifest below is used.
        if (AssetDatabase::Exists()) self.mManifestStorage = AssetDatabase::Current().Load<ResourceManifestStorage>(ManifestLocation);
        if (!self.mManifestStorage) {
            Log::Error(std::string("ResourceUtils: Unable to load resource manifest at ") + ManifestLocation);
            // An empty manifest is stored on failure, so callers get a valid reference and the
            // error is logged once per context. It also means the load is not tried again later.
            self.mManifestStorage = std::make_shared<ResourceManifestStorage>();
        }
    }
    return *self.mManifestStorage;
}

// Maps each material type to its asset location. The switch has no default, which lets compilers
// warn about an enumerator without a case; a value outside the enum reaches the throw.
std::string ResourceUtils::GetMaterialLocation(MaterialType iType) {
    switch (iType) {
        case MaterialType::Gui: return "Materials/Gui/Plane Gui Material";
        case MaterialType::GuiAlpha: return "Materials/Gui/Alpha Gui Material";
        case MaterialType::GuiGrayScale: return "Materials/Gui/Grayscale Gui Material";
        case MaterialType::GuiGrayScaleAlpha: return "Materials/Gui/Grayscale Alpha Gui Material";
        case MaterialType::VertexColor: return "Materials/Gui/Alpha VertexColor Material";
        case MaterialType::GuiCircleAlpha: return "Materials/Gui/CircularAlpha Gui Material";
        case MaterialType::GuiColorAlpha: return "Materials/Gui/Colorized Alpha Gui Material";
        case MaterialType::GuiBoostBlend: return "Materials/Gui/Boost Blend Material";
        case MaterialType::EnvironmentObject: return "Materials/Gui/EnvironmentObject Material";
        case MaterialType::CharacterTransparent: return "Materials/Characters/Character Transparent";
        case MaterialType::AdditiveColor: return "Materials/Gui/Additive Color Material";
        case MaterialType::ColorizedVertexGlow: return "Materials/Gui/Colorized Vertex Glow Material";
    }
    throw ArgumentOutOfRangeError("iType", std::to_string(static_cast<int>(iType)));
}

// Returns null after logging when the asset is missing. It asks for the current database directly,
// so one has to exist by then.
std::shared_ptr<Material> ResourceUtils::LoadMaterial(const std::string& iLocation) {
    std::shared_ptr<Material> material = AssetDatabase::Current().Load<Material>(iLocation);
    if (!material) Log::Error("Unable to load material at " + iLocation);
    return material;
}

std::shared_ptr<Material> ResourceUtils::LoadMaterial(MaterialType iType) { return LoadMaterial(GetMaterialLocation(iType)); }

std::shared_ptr<Texture> ResourceUtils::LoadTexture(const std::string& iLocation) {
    std::shared_ptr<Texture> texture = AssetDatabase::Current().Load<Texture>(iLocation);
    if (!texture) Log::Error("Unable to locate texture at " + iLocation);
    return texture;
}

// Reports why a mesh is missing and leaves the logging to the caller. Found says only that the
// template has a mesh filter; the filter's mesh is handed on as it is.
ResourceUtils::MeshLookup ResourceUtils::FindMesh(const std::string& iLocation, std::shared_ptr<Mesh>& outMesh) {
    // Cleared first, so both failure results leave null and not the caller's earlier mesh.
    outMesh = nullptr;
    const std::shared_ptr<SceneTemplate> meshTemplate =
        AssetDatabase::Exists() ? AssetDatabase::Current().Load<SceneTemplate>(iLocation) : nullptr;
    if (!meshTemplate) return MeshLookup::NoTemplate;
    const Ref<MeshFilter> filter = meshTemplate->root().GetComponent<MeshFilter>();
    if (!filter) return MeshLookup::NoMeshFilter;
    outMesh = filter->sharedMesh();
    return MeshLookup::Found;
}

// Turns the two failure results of FindMesh into separate log messages; either way the caller
// receives null.
std::shared_ptr<Mesh> ResourceUtils::LoadMesh(const std::string& iLocation) {
    std::shared_ptr<Mesh> mesh;
    switch (FindMesh(iLocation, mesh)) {
        case MeshLookup::NoTemplate: Log::Error("Unable to load mesh prefab at " + iLocation); break;
        case MeshLookup::NoMeshFilter: Log::Error("Unable to load mesh: Prefab lacking mesh filter at " + iLocation); break;
        case MeshLookup::Found: break;
    }
    return mesh;
}

std::shared_ptr<Mesh> ResourceUtils::planeMesh() {
    State& self = Self();
    if (!self.mPlaneMesh) self.mPlaneMesh = LoadMesh(PlaneMeshLocation);
    return self.mPlaneMesh;
}

// Builds a new mesh on every call and keeps no copy, so a caller that needs it repeatedly should
// hold on to the result.
std::shared_ptr<Mesh> ResourceUtils::ExtractMeshFromSprite(const std::string& iPath) {
    const std::shared_ptr<Sprite> sprite = AssetDatabase::Current().Load<Sprite>(iPath);
    if (!sprite) {
        Log::Error("Unable to load sprite at " + iPath);
        return nullptr;
    }
    std::vector<glm::vec3> vertices;
    vertices.reserve(sprite->vertices.size());
    // The sprite's y becomes z: (2, 3) turns into (2, 0, 3), so the mesh lies flat in the xz
    // plane. The vertex order is kept, because the uv list and the triangle indices copied below
    // refer to it.
    for (const glm::vec2& vertex : sprite->vertices) vertices.emplace_back(vertex.x, 0.0f, vertex.y);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(0, sprite->uv);
    mesh->SetTriangles(sprite->triangles);
    return mesh;
}

// Creates a centred text object in the current scene and returns its text component, or an empty
// reference when the font does not load, which callers must test for.
Ref<TextMesh> ResourceUtils::CreateTextMesh(const std::string& iFontLocation) {
    Ref<SceneObject> object = Engine::Current().scene().CreateObject("New TextMesh");
    Ref<TextMesh> text = object->AddComponent<TextMesh>();
    const std::shared_ptr<Font> font = AssetDatabase::Current().Load<Font>(iFontLocation);
    if (!font) {
        Log::Error("CreateTextMesh: Unable to Load Font at " + iFontLocation);
        // The object goes with its text mesh, so a missing font leaves no stray object behind.
        object->Destroy();
        return {};
    }
    text->SetAlignment(TextAlignment::Center);
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetFont(font);
    // The font's own material is set as the shared one, so texts of the same font use one material
    // and a change to it shows in all of them.
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(font->material());
    return text;
}

// The other texture overloads end here. The plane is created even if the material or texture is
// null; what is missing is simply not applied.
Ref<SceneObject> ResourceUtils::AssemblePlaneGOFromTexture(std::shared_ptr<Texture> iTexture,
                                                          const std::string& iMaterialLocation, const std::string& iName) {
    Ref<SceneObject> plane = CreatePlane(LoadMaterial(iMaterialLocation), iName);
    // The texture is set through the renderer's material() and not on the material LoadMaterial
    // returned. It is copied, not moved, because its size is still needed below.
    if (const std::shared_ptr<Material>& own = plane->GetComponent<MeshRenderer>()->material()) own->SetMainTexture(iTexture);
    // A texture without height has no aspect; it keeps the unit scale.
    if (iTexture && iTexture->height() > 0) {
        // Height stays 1 and width takes the aspect ratio: 512 by 256 pixels gives an x scale of
        // 2. The casts matter, since 256 / 512 in integers would give a width of 0.
        plane->transform().SetLocalScale(
            glm::vec3(static_cast<float>(iTexture->width()) / static_cast<float>(iTexture->height()), 1.0f, 1.0f));
    }
    return plane;
}

Ref<SceneObject> ResourceUtils::AssemblePlaneGOFromTexture(std::shared_ptr<Texture> iTexture, MaterialType iMaterialType,
                                                          const std::string& iName) {
    return AssemblePlaneGOFromTexture(std::move(iTexture), GetMaterialLocation(iMaterialType), iName);
}

// A texture that does not load arrives as null after its log entry, so the caller still gets a
// plane, at unit scale.
Ref<SceneObject> ResourceUtils::AssemblePlaneGOFromTexture(const std::string& iTextureLocation, MaterialType iMaterialType,
                                                          const std::string& iName) {
    return AssemblePlaneGOFromTexture(LoadTexture(iTextureLocation), GetMaterialLocation(iMaterialType), iName);
}

// Sets no texture and leaves the scale alone, so sizing the plane is up to the caller.
Ref<SceneObject> ResourceUtils::AssemblePlaneGO(MaterialType iMaterialType, const std::string& iName) {
    return CreatePlane(LoadMaterial(iMaterialType), iName);
}

// Returns an object in every case, with whatever parts could be loaded. Unlike the planes, it gets
// no rotation or scale here.
Ref<SceneObject> ResourceUtils::AssableObject(const std::string& iTextureLocation, const std::string& iMeshLocation,
                                              const std::string& iMaterialLocation, const std::string& iName) {
    Ref<SceneObject> object = Engine::Current().scene().CreateObject(iName);
    object->AddComponent<MeshFilter>()->SetSharedMesh(LoadMesh(iMeshLocation));
    Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    const std::shared_ptr<Material> material = LoadMaterial(iMaterialLocation);
    // Without a material there is nothing to put a texture on, so the texture is not even loaded.
    if (!material) return object;
    renderer->SetSharedMaterial(material);
    // An empty location means no texture is wanted; returning here avoids a false load error in
    // the log.
    if (iTextureLocation.empty()) return object;
    if (std::shared_ptr<Texture> texture = LoadTexture(iTextureLocation)) renderer->material()->SetMainTexture(std::move(texture));
    return object;
}

// The location is resolved before the other overload runs, so an invalid type throws before any
// object enters the scene.
Ref<SceneObject> ResourceUtils::AssableObject(const std::string& iTextureLocation, const std::string& iMeshLocation,
                                              MaterialType iMaterialType, const std::string& iName) {
    return AssableObject(iTextureLocation, iMeshLocation, GetMaterialLocation(iMaterialType), iName);
}

}  // namespace grim
