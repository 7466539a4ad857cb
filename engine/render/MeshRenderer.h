// Draws the mesh of the mesh filter on its object, or the glyph quads of the text mesh there (with
// the font's material when the renderer has none of its own).
#pragma once

#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace grim {

class MeshFilter;
class TextMesh;

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    // A copy finds the sources beside itself.
    MeshRenderer(const MeshRenderer& iOther) : ComponentOf<MeshRenderer, Renderer>(iOther) {}

    // The local box through the object's transform: the mesh's bounds, for a text its advance box
    // (the same headless and on screen); a point at the object when there is neither.
    Bounds bounds() override;
    const Mesh* DrawnMesh() override;
    const Material* DrawnMaterial() override;

protected:
    // A mesh filter's item is kept (the filter tells of a new mesh); a text's is made every frame.
    bool KeepsDrawn() override;

private:
    // The first live mesh filter or text mesh beside this renderer; both null when none.
    void FindSource(MeshFilter*& outFilter, TextMesh*& outText);

    // The source found last and the object's component count then. Components only join at the
    // end, so while that source lives and the count holds, no other one can have come before it;
    // the game adds and removes these components freely, and the queue asks every frame.
    Ref<Component> mSource;
    MeshFilter* mFilter = nullptr;
    TextMesh* mText = nullptr;
    size_t mSourceCount = 0;

};

}  // namespace grim
