// The registration list of the component types this folder defines, so templates can name them.
// The app (or a test that reads templates) calls it once on the engine's registry.
#pragma once

namespace grim {

class ComponentRegistry;

class RenderComponents {
public:
    // "Camera", "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "Light".
    static void Register(ComponentRegistry& ioRegistry);
};

}  // namespace grim
