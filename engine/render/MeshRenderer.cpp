/*
 * Chooses what to draw from the components beside the renderer. Mesh, material, bounds and the
 * choice to keep an item all go through FindSource, which answers from its cache and rescans when
 * the source has died or the component count has changed. At most one of filter and text comes
 * back non-null, and callers branch on that.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/TextMesh.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace grim {

void MeshRenderer::FindSource(MeshFilter*& outFilter, TextMesh*& outText) {
    outFilter = nullptr;
    outText = nullptr;
    if (!HasSceneObject()) return;
    const std::vector<std::unique_ptr<Component>>& components = sceneObject().components();
    // When a scan finds nothing, mSource stays empty, so the next call scans again whatever the
    // count.
    if (!mSource.IsAlive() || components.size() != mSourceCount) {
        mSource.Reset();
        mFilter = nullptr;
        mText = nullptr;
        for (const auto& component : components) {
            if (!component->IsAlive()) continue;
            mFilter = component->As<MeshFilter>();
            mText = mFilter ? nullptr : component->As<TextMesh>();
            if (mFilter || mText) {
                mSource.Retarget(component.get());
                mSourceCount = components.size();
                break;
            }
        }
    }
    outFilter = mFilter;
    outText = mText;
}

const Mesh* MeshRenderer::DrawnMesh() {
    MeshFilter* filter;
    TextMesh* text;
    FindSource(filter, text);
    // A filter without a mesh yields null here; a text mesh further down the list is not tried.
    if (filter) return filter->sharedMesh().get();
    if (text && text->font()) return &text->mesh();
    return nullptr;
}

const Material* MeshRenderer::DrawnMaterial() {
    // The renderer's own material wins; the font's is the fallback for a text, and a mesh filter
    // has none.
    if (const Material* own = Renderer::DrawnMaterial()) return own;
    MeshFilter* filter;
    TextMesh* text;
    FindSource(filter, text);
    return text && text->font() ? text->font()->material().get() : nullptr;
}

bool MeshRenderer::KeepsDrawn() {
    MeshFilter* filter;
    TextMesh* text;
    FindSource(filter, text);
    return filter != nullptr;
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
