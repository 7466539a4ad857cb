// A scene-object template: an inert hierarchy of named objects with their poses, layers, active
// flags and components, read from JSON ("kind": "Template"). It never runs; the scene's Instantiate
// deep-copies it into live objects, so every copy is independent of the template and of the others.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace grim {

class ComponentRegistry;
class DataNode;
class Transform;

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

    // A live copy of the template at iPath (from the current asset database, into the current engine's
    // scene) under iParent, at the template's own pose there; iLayer as Scene::Instantiate takes it.
    // Empty after logging the path when no template is there.
    static Ref<SceneObject> InstantiateTemplate(const std::string& iPath, Transform* iParent = nullptr, int iLayer = -1);

private:
    std::unique_ptr<SceneObject> mRoot;
};

}  // namespace grim
