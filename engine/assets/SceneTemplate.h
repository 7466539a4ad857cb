// A scene-object template: an inert hierarchy of named objects with their poses, layers, active
// flags and components, read from JSON ("kind": "Template"). It never runs; the scene's Instantiate
// deep-copies it into live objects, so every copy is independent of the template and of the others.
#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"

namespace grim {

class ComponentRegistry;
class DataNode;

class SceneTemplate : public Asset {
public:
    // The longest chain of children below the root; a deeper template is refused, as every copy
    // and destroy of it walks the chain on the stack.
    static constexpr int MaxDepth = 48;

    explicit SceneTemplate(std::unique_ptr<SceneObject> iRoot) : mRoot(std::move(iRoot)) {}
    // The inert root object.
    const SceneObject& root() const { return *mRoot; }

    // {"root": object} where an object is {"name", "layer", "active", "position", "rotation" (Euler
    // degrees), "scale", "components": [{"type", "enabled", "fields"}], "children": [objects]}.
    // Reference fields name an object by its path below the root ("" is the root itself). A type
    // that is not registered is logged with the path and skipped.
    static std::shared_ptr<SceneTemplate> FromData(const DataNode& iNode, const ComponentRegistry* iComponents);

private:
    std::unique_ptr<SceneObject> mRoot;
};

}  // namespace grim
