#include "engine/render/MeshRenderer.h"

#include "engine/assets/TextMesh.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace grim {

void MeshRenderer::FindSource(MeshFilter*& outFilter, TextMesh*& outText) const {
    outFilter = nullptr;
    outText = nullptr;
    if (!HasSceneObject()) return;
    // Searched every time, not cached: the game adds and removes these components freely.
    for (const auto& component : sceneObject().components()) {
        if (!component->IsAlive()) continue;
        if ((outFilter = component->As<MeshFilter>())) return;
        if ((outText = component->As<TextMesh>())) return;
    }
}

const Mesh* MeshRenderer::DrawnMesh() {
    MeshFilter* filter;
    TextMesh* text;
    FindSource(filter, text);
    if (filter) return filter->sharedMesh().get();
    if (text && text->font()) return &text->mesh();
    return nullptr;
}

const Material* MeshRenderer::DrawnMaterial() {
    if (const Material* own = Renderer::DrawnMaterial()) return own;
    MeshFilter* filter;
    TextMesh* text;
    FindSource(filter, text);
    return text && text->font() ? text->font()->material().get() : nullptr;
}

Bounds MeshRenderer::bounds() {
    MeshFilter* filter;
    TextMesh* text;
    FindSource(filter, text);
    Bounds local;
    if (filter && filter->sharedMesh()) local = filter->sharedMesh()->bounds();
    if (text) local = text->localBounds();
    return TransformBounds(local, transform().localToWorldMatrix());
}

}  // namespace grim
