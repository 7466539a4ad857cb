// Draws the mesh of the mesh filter on its object, or the glyph quads of the text mesh there (with
// the font's material when the renderer has none of its own).
#pragma once

#include "engine/render/Renderer.h"

namespace grim {

class MeshFilter;
class TextMesh;

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    // The local box through the object's transform: the mesh's bounds, for a text its advance box
    // (the same headless and on screen); a point at the object when there is neither.
    Bounds bounds() override;
    const Mesh* DrawnMesh() override;
    const Material* DrawnMaterial() override;

private:
    // The mesh filter or text mesh beside this renderer, whichever comes first; both null when none.
    void FindSource(MeshFilter*& outFilter, TextMesh*& outText) const;
};

}  // namespace grim
