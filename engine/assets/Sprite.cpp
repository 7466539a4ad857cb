/*
 * Reads the lists of a sprite from its data node, then checks that they fit together; any failure
 * gives null instead of a partly filled sprite.
 */
#include "engine/assets/Sprite.h"

#include "engine/assets/DataNode.h"

namespace grim {

std::shared_ptr<Sprite> Sprite::FromData(const DataNode& iNode) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = iNode["texture"].AsAsset<Texture>();
    const DataNode vertices = iNode["vertices"];
    const DataNode uv = iNode["uv"];
    const DataNode triangles = iNode["triangles"];
    for (size_t i = 0; i < vertices.Size(); ++i) sprite->vertices.push_back(vertices.At(i).AsVec2());
    for (size_t i = 0; i < uv.Size(); ++i) sprite->uv.push_back(uv.At(i).AsVec2());
    for (size_t i = 0; i < triangles.Size(); ++i) sprite->triangles.push_back(triangles.At(i).AsInt());
    // The checks below run only on lists that were read without failure.
    if (iNode.failed()) return nullptr;
    if (sprite->uv.size() != sprite->vertices.size()) iNode.Fail("a sprite needs one texture coordinate per vertex");
    if (sprite->triangles.size() % 3 != 0) iNode.Fail("the triangle list is not a multiple of 3");
    // With 4 vertices the indices 0 to 3 pass. The first bad index ends the loop, so a broken list
    // is reported once. Empty lists pass all three checks.
    for (int index : sprite->triangles) {
        if (index < 0 || static_cast<size_t>(index) >= sprite->vertices.size()) {
            iNode.Fail("triangle index " + std::to_string(index) + " is outside the vertices");
            break;
        }
    }
    if (iNode.failed()) return nullptr;
    return sprite;
}

}  // namespace grim
