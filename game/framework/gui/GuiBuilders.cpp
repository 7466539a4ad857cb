/*
 * Creates the objects that screens are made of and measures texts and views to size them. A frame
 * takes two steps: CreateBackplate makes an object with an empty mesh filter, and the caller puts
 * a generated mesh into it once the layout knows the size. Text follows a similar order: it is
 * created at a given scale and shrunk once its drawn size can be measured. No state is kept here
 * between calls.
 */
#include "game/framework/gui/GuiBuilders.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiDepth.h"

namespace grim::GuiBuilders {

namespace {

// "Gui/Shop/Coin" gives "Coin"; a path without a slash is returned whole.
std::string FileName(const std::string& iPath) {
    const size_t slash = iPath.find_last_of('/');
    return slash == std::string::npos ? iPath : iPath.substr(slash + 1);
}

}  // namespace

Ref<SceneObject> CreateObject(const Ref<SceneObject>& iParent, const std::string& iName) {
    Ref<SceneObject> object = Engine::Current().scene().CreateObject(iName);
    object->SetLayer(GuiSpace::Layer);
    if (iParent) object->transform().SetParent(&iParent->transform(), false);
    return object;
}

std::unique_ptr<GuiButton> LoadButton(const Ref<SceneObject>& iParent, float iSize, const std::string& iTextureLocation,
                                      const std::string& iOwner) {
    std::shared_ptr<Texture> texture = AssetDatabase::Current().Load<Texture>(iTextureLocation);
    if (!texture) Log::Error(iOwner + ": Unable to load Button texture at " + iTextureLocation);
    auto button = std::make_unique<GuiButton>(iParent);
    button->SetTexture(std::move(texture));
    button->SetSize(iSize);
    button->SetLayer(GuiSpace::Layer);
    button->ApplyTextureProportionalSize();
    return button;
}

std::unique_ptr<GuiButton> InstantiateButton(const Ref<SceneObject>& iParent, const std::string& iTemplatePath) {
    Transform* parent = iParent ? &iParent->transform() : nullptr;
    // Wrapping the instance passes its ownership to the button, unlike InstantiateDecoration,
    // which returns a plain reference.
    return GuiButton::Adopt(OwnedSceneObject(SceneTemplate::InstantiateTemplate(iTemplatePath, parent, GuiSpace::Layer)));
}

Ref<SceneObject> AssamblePlaneObject(const Ref<SceneObject>& iParent, float iSize, const std::string& iTextureLocation,
                                     const std::string& iName, ResourceUtils::MaterialType iMaterialType) {
    // Parent "Row" and texture "Gui/Coin" give "Row Coin"; without a parent the name starts with
    // the blank.
    const std::string name =
        !iName.empty() ? iName : (iParent ? iParent->name() : std::string()) + " " + FileName(iTextureLocation);
    Ref<SceneObject> plane = ResourceUtils::AssemblePlaneGOFromTexture(iTextureLocation, iMaterialType, name);
    if (iParent) plane->transform().SetParent(&iParent->transform(), false);
    plane->SetLayer(GuiSpace::Layer);
    // Multiplied rather than replaced, so the proportions the plane was assembled with are kept.
    plane->transform().SetLocalScale(plane->transform().localScale() * iSize);
    return plane;
}

Ref<TextMesh> CreateTextMesh(const Ref<SceneObject>& iParent, float iScale, const std::string& iFontLocation) {
    Ref<TextMesh> text = ResourceUtils::CreateTextMesh(iFontLocation.empty() ? ResourceUtils::DefaultFontLocation : iFontLocation);
    if (!text) return text;
    SceneObject& object = text->sceneObject();
    object.SetLayer(GuiSpace::Layer);
    if (iParent) object.transform().SetParent(&iParent->transform(), false);
    object.transform().SetLocalScale(glm::vec3(iScale));
    return text;
}

// Measured from the renderer's world bounds, so the scales of the text and its parents count;
// measure again after changing either.
glm::vec2 RenderedSize(const Ref<TextMesh>& iText) {
    const TextMesh* text = iText.get();
    const Ref<MeshRenderer> renderer = text ? text->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? glm::vec2(renderer->bounds().size()) : glm::vec2(0.0f);
}

void FitTextToWidth(const Ref<TextMesh>& iText, float iWidth) {
    const float width = RenderedSize(iText).x;
    // A zero width covers a missing text and an empty one, and keeps the division below defined. A
    // text 1.2 wide with a limit of 0.9 gets 0.75 of its scale. Nothing here raises the scale
    // again, so a shorter text set later stays small.
    if (width <= 0.0f || width <= iWidth) return;
    iText->transform().SetLocalScale(iText->transform().localScale() * (iWidth / width));
}

std::unique_ptr<GuiComplexButton> CreateLabelButton(const Ref<SceneObject>& iParent, const std::string& iTextKey) {
    const GuiComplexButton::Elements label{std::make_shared<TextElement>(TextManager::GetText(iTextKey))};
    return GuiComplexButton::Create(iParent, ButtonTexture::Green, GuiComplexButton::DefaultSize, label,
                                    GuiComplexButton::DefaultSpaceWidth);
}

Ref<SceneObject> CreateBackplate(const Ref<SceneObject>& iParent, const std::string& iName, Ref<MeshFilter>& outMeshFilter,
                                 const std::string& iTextureLocation) {
    Ref<SceneObject> backplate = CreateObject(iParent, iName);
    outMeshFilter = backplate->AddComponent<MeshFilter>();
    Ref<MeshRenderer> renderer = backplate->AddComponent<MeshRenderer>();
    if (std::shared_ptr<Material> material = ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::Gui)) {
        renderer->SetSharedMaterial(std::move(material));
        // The picture is set through the renderer's material, so the material has to be in place
        // first; without one the picture is not even loaded, and the object is returned all the
        // same.
        if (std::shared_ptr<Texture> texture = ResourceUtils::LoadTexture(iTextureLocation)) {
            renderer->material()->SetMainTexture(std::move(texture));
        }
    }
    return backplate;
}

// Shapes a copy of the template's vertices; their number and order stay, so its triangles and
// texture coordinates fit unchanged.
std::shared_ptr<Mesh> GenerateBackplateMesh(const glm::vec2& iSize, float iScale, const std::string& iMeshName) {
    const std::shared_ptr<Mesh> source = ResourceUtils::LoadMesh(BackplateMeshLocation);
    if (!source) {
        Log::Error(std::string("Gui Popup Screen: Unable to load Mesh at ") + BackplateMeshLocation);
        return nullptr;
    }
    const glm::vec3 extents = source->bounds().extents;
    const float dx = iSize.x - extents.x;
    const float dy = iSize.y - extents.y;
    const std::vector<Color>& colors = source->colors();
    std::vector<glm::vec3> vertices = source->vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        glm::vec3& vertex = vertices[i];
        // For a template centred on its origin with extents of 0.2, scale 1 and a width of 1, the
        // left edge goes from -0.2 to -0.1 - 0.1 = -0.2, then by dx = 0.8 to -1, while the right
        // edge lands on 0.
        vertex = vertex * (iScale / 2.0f) - glm::vec3(extents.x / 2.0f, extents.y / 2.0f, 0.0f);
        if (i >= colors.size()) continue;
        // The template marks its left column red and its bottom row green: those stretch.
        if (colors[i].r > 0.99f) vertex.x -= dx;
        // A vertex marked in both channels, such as the bottom left corner, moves along both axes.
        if (colors[i].g > 0.99f) vertex.y -= dy;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(iMeshName);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(source->triangles());
    mesh->SetUv(0, source->uv(0));
    return mesh;
}

std::shared_ptr<Mesh> GenerateCentredBackplateMesh(const glm::vec2& iSize, const std::string& iMeshName) {
    constexpr float PieceScale = 0.6f;
    const std::shared_ptr<Mesh> source = ResourceUtils::LoadMesh(BackplateMeshLocation);
    if (!source) {
        Log::Error(std::string("Gui Popup Screen: Unable to load Mesh at ") + BackplateMeshLocation);
        return nullptr;
    }
    const glm::vec3 pieces = source->bounds().size() * PieceScale;
    // The stretch is what the scaled pieces leave uncovered; a size smaller than the pieces makes
    // it negative and pulls the marked edges inwards.
    const glm::vec2 stretch(iSize.x - pieces.x, iSize.y - pieces.y);
    const std::vector<Color>& colors = source->colors();
    std::vector<glm::vec3> vertices = source->vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        glm::vec3& vertex = vertices[i];
        vertex = vertex * PieceScale - 0.5f * glm::vec3(pieces.x, pieces.y, 0.0f);
        // Red vertices follow the left edge, green ones the bottom edge.
        if (i < colors.size() && colors[i].r > 0.99f) vertex.x -= stretch.x;
        if (i < colors.size() && colors[i].g > 0.99f) vertex.y -= stretch.y;
        // Moves the frame from -W..0 to the centre. For a centred template 1 wide (0.6 scaled) and
        // a width of 2, the left edge goes from -0.6 by the stretch of 1.4 to -2 and ends at -1;
        // the right edge ends at 1.
        vertex += 0.5f * glm::vec3(iSize.x, iSize.y, 0.0f);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(iMeshName);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(source->triangles());
    mesh->SetUv(0, source->uv(0));
    return mesh;
}

Ref<SceneObject> CreateDimmer(const Ref<SceneObject>& iParent, float iScale, const std::string& iTextureOverride) {
    Ref<SceneObject> dimmer =
        AssamblePlaneObject(iParent, iScale, iTextureOverride.empty() ? DimmerTextureLocation : iTextureOverride, "Popup Background");
    // Set in world space, so the depth does not depend on the parent's place.
    dimmer->transform().SetPosition({0.0f, 0.0f, GuiDepth::Dimmer});
    return dimmer;
}

void FitDimmer(SceneObject& ioDimmer, const Camera& iCamera) {
    const glm::vec3 corner = iCamera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    // Both factors are negative for a camera at the origin, which only mirrors the plane.
    ioDimmer.transform().SetLocalScale(glm::vec3(corner.x, 0.0f, corner.y) * 2.01f);
}

Ref<SceneObject> InstantiateDecoration(const Ref<SceneObject>& iParent, const std::string& iTemplatePath) {
    Transform* parent = iParent ? &iParent->transform() : nullptr;
    return SceneTemplate::InstantiateTemplate(iTemplatePath, parent, GuiSpace::Layer);
}

glm::vec2 ViewSize(const Camera& iCamera) {
    const glm::vec3 low = iCamera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 high = iCamera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // The absolute value keeps the size positive whichever way the camera's axes run.
    return glm::abs(glm::vec2(high - low));
}

void CloseThenRun(const std::function<void()>& iClose, std::function<void()> iAction) {
    // Either function may be empty and is then skipped.
    if (iClose) iClose();
    if (iAction) iAction();
}

}  // namespace grim::GuiBuilders
