// Carries a list of meshes inside an asset, so a pack of meshes (the menu's lightning) loads by one
// path. Its templates are only read, never instantiated.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace grim {

class Mesh;

class MeshHolder : public ComponentOf<MeshHolder> {
public:
    // {"Mesh": [mesh paths]}.
    void VisitFields(FieldVisitor& ioVisitor) override;
    // The meshes in list order; a path that does not load is logged and left out.
    std::vector<std::shared_ptr<grim::Mesh>> LoadMeshes() const;

    std::vector<std::string> Mesh;
};

}  // namespace grim
