/*
 * Gives a slider item a textured plate whose mesh is rebuilt for each new width. Build creates the
 * object, its renderer and its mesh filter; ResetSize then derives a mesh from a template, either
 * a plane scaled as a whole or a frame whose marked edges are moved so that its borders keep their
 * thickness. Build has to come first, as ResetSize does nothing without the filter.
 */
#include "game/framework/gui/BackplateItem.h"

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {

std::shared_ptr<Mesh> LoadTemplate(const char* iLocation) {
    std::shared_ptr<Mesh> source = ResourceUtils::LoadMesh(iLocation);
    if (!source) Log::Error(std::string("Gui Popup Screen: Unable to load Mesh at ") + iLocation);
    return source;
}

// The triangles and texture coordinates refer to vertices by index, so iVertices must keep the
// template's count and order. Colours are not carried over; they only steer the stretching.
std::shared_ptr<Mesh> MeshFrom(const Mesh& iSource, std::vector<glm::vec3> iVertices, const std::string& iName) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(iName);
    mesh->SetVertices(std::move(iVertices));
    mesh->SetTriangles(iSource.triangles());
    mesh->SetUv(0, iSource.uv(0));
    return mesh;
}

}  // namespace

BackplateItem::BackplateItem(const Ref<SceneObject>& iRoot) : SliderItem(iRoot) {}

void BackplateItem::Build() {
    Ref<SceneObject> backplate = GuiBuilders::CreateObject(mRoot.get(), "Item Backplate");
    Ref<MeshRenderer> renderer = backplate->AddComponent<MeshRenderer>();
    // Without a material the texture is not loaded either, but the object and its filter are still
    // made, so ResetSize keeps working.
    if (std::shared_ptr<Material> material = ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::Gui)) {
        renderer->SetSharedMaterial(std::move(material));
        if (std::shared_ptr<Texture> texture = ResourceUtils::LoadTexture(backplateTextureLocation())) {
            renderer->material()->SetMainTexture(std::move(texture));
        }
    }
    mMeshFilter = backplate->AddComponent<MeshFilter>();
    mBackplate = OwnedSceneObject(backplate);
}

void BackplateItem::ResetSize(float iWidth) {
    if (!mMeshFilter) return;
    const float itemHeight = height();
    std::shared_ptr<Mesh> mesh = backplateMeshIsPlane() ? PlaneMesh(iWidth, itemHeight) : FramedMesh(iWidth, itemHeight);
    // A missing template gives no mesh, and the plate then keeps the one it had.
    if (mesh) mMeshFilter->SetMesh(std::move(mesh));
}

std::shared_ptr<Mesh> BackplateItem::PlaneMesh(float iWidth, float iHeight) const {
    const std::shared_ptr<Mesh> source = LoadTemplate(PlaneMeshLocation);
    if (!source) return nullptr;
    std::vector<glm::vec3> vertices = source->vertices();
    // Scales about the template's origin and flattens z: at width 2 and height 1, (0.5, 0.5)
    // becomes (1, 0.5).
    for (glm::vec3& vertex : vertices) vertex = glm::vec3(iWidth * vertex.x, iHeight * vertex.y, 0.0f);
    return MeshFrom(*source, std::move(vertices), "Shop Item Backpalte Plane Mesh");
}

std::shared_ptr<Mesh> BackplateItem::FramedMesh(float iWidth, float iHeight) const {
    const std::shared_ptr<Mesh> source = LoadTemplate(FramedMeshLocation);
    if (!source) return nullptr;
    const glm::vec3 size = source->bounds().size();
    // May be shorter than the vertex list; a vertex without a colour is shifted but not stretched.
    const std::vector<Color>& colors = source->colors();
    std::vector<glm::vec3> vertices = source->vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        glm::vec3& vertex = vertices[i];
        // Puts the right and top edges of a centred template at 0. With mScale 1, a template 1
        // wide and iWidth 3, the right edge goes 0.5, 0, then 3 after the final shift; the left
        // edge goes -0.5, -1, -3, then 0.
        vertex = vertex * mScale - glm::vec3(size.x / 2.0f, size.y / 2.0f, 0.0f);
        // The frame marks its left column red and its bottom row green: those stretch.
        if (i < colors.size() && colors[i].r > 0.99f) vertex.x -= iWidth - size.x;
        // There is no shift back in y, so the plate hangs down from 0: a template 1 high at
        // iHeight 2 has its bottom edge go from -1 to -2.
        if (i < colors.size() && colors[i].g > 0.99f) vertex.y -= iHeight - size.y;
        vertex.x += iWidth;
    }
    return MeshFrom(*source, std::move(vertices), "Shop Item Backpalte Mesh");
}

}  // namespace grim
