// The game's loading layer over the asset database: the resource manifest, the GUI material table,
// loaders that log their failure with the path and return nothing, and the quad and mesh-object
// builders every screen uses. Reached statically; what it keeps lives in the game context.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/TextMesh.h"
#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ResourceManifestStorage.h"

namespace grim {

class ResourceUtils {
public:
    enum class MaterialType {
        Gui = 0,
        GuiAlpha = 1,
        GuiGrayScale = 2,
        GuiGrayScaleAlpha = 3,
        VertexColor = 4,
        GuiCircleAlpha = 5,
        GuiColorAlpha = 6,
        GuiBoostBlend = 7,
        EnvironmentObject = 8,
        CharacterTransparent = 9,
        AdditiveColor = 10,
        ColorizedVertexGlow = 11,
    };

    static constexpr const char* ManifestLocation = "ResourceManifest";
    static constexpr const char* PlaneMeshLocation = "Various/Varius Mesh/Plane Mesh";
    static constexpr const char* DefaultFontLocation = "Gui/Font/GOTHICB";

    // Loaded on the first call and kept. A manifest that does not load is logged once and an
    // empty one is kept instead, so the catalogues start with nothing rather than fail.
    static const ResourceManifestStorage& manifest();

    // Throws ArgumentOutOfRangeError naming "iType" for a value outside the enumeration.
    static std::string GetMaterialLocation(MaterialType iType);

    // The shared asset, or null after "Unable to load material at " + path.
    static std::shared_ptr<Material> LoadMaterial(const std::string& iLocation);
    static std::shared_ptr<Material> LoadMaterial(MaterialType iType);
    // Null after "Unable to locate texture at " + path.
    static std::shared_ptr<Texture> LoadTexture(const std::string& iLocation);
    // The shared mesh of the mesh filter on the template's root; null after "Unable to load mesh
    // prefab at " (no template) or "Unable to load mesh: Prefab lacking mesh filter at " + path,
    // and null without a line when the filter holds no mesh.
    static std::shared_ptr<Mesh> LoadMesh(const std::string& iLocation);
    enum class MeshLookup { Found, NoTemplate, NoMeshFilter };
    // The same look-up without a log line, for callers that log their own (the button).
    static MeshLookup FindMesh(const std::string& iLocation, std::shared_ptr<Mesh>& outMesh);
    // The mesh at PlaneMeshLocation, kept once it has loaded.
    static std::shared_ptr<Mesh> planeMesh();
    // The sprite turned into a mesh in the x-z plane; null after "Unable to load sprite at " + path.
    static std::shared_ptr<Mesh> ExtractMeshFromSprite(const std::string& iPath);

    // A new root object "New TextMesh" with a text mesh (centre alignment, middle-centre anchor),
    // the font and the font's material; empty after "CreateTextMesh: Unable to Load Font at " +
    // path, leaving nothing behind in the scene.
    static Ref<TextMesh> CreateTextMesh(const std::string& iFontLocation);

    // Quads with the plane mesh at the scene root, turned (90, 180, 0) to face a camera looking
    // along +z. The renderer's own material copy gets the texture as "_MainTex" (none: untextured)
    // and a texture scales x by its width / height, so the quad keeps the texture's aspect.
    static Ref<SceneObject> AssemblePlaneGOFromTexture(std::shared_ptr<Texture> iTexture, const std::string& iMaterialLocation,
                                                       const std::string& iName);
    static Ref<SceneObject> AssemblePlaneGOFromTexture(std::shared_ptr<Texture> iTexture, MaterialType iMaterialType,
                                                       const std::string& iName);
    static Ref<SceneObject> AssemblePlaneGOFromTexture(const std::string& iTextureLocation, MaterialType iMaterialType,
                                                       const std::string& iName);
    // The quad with the material and no texture, local scale 1.
    static Ref<SceneObject> AssemblePlaneGO(MaterialType iMaterialType, const std::string& iName);

    // An object at the scene root with the template mesh and the material; without the material
    // it has neither material nor texture. An empty texture path means no texture.
    static Ref<SceneObject> AssableObject(const std::string& iTextureLocation, const std::string& iMeshLocation,
                                          const std::string& iMaterialLocation, const std::string& iName);
    static Ref<SceneObject> AssableObject(const std::string& iTextureLocation, const std::string& iMeshLocation,
                                          MaterialType iMaterialType, const std::string& iName);

    struct State {
        std::shared_ptr<Mesh> mPlaneMesh;
        std::shared_ptr<const ResourceManifestStorage> mManifestStorage;
    };
};

}  // namespace grim
