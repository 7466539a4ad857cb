// The registration list of the component types this folder defines, so templates can name them.
#pragma once

namespace grim {

class ComponentRegistry;

class AssetComponents {
public:
    // "TextMesh".
    static void Register(ComponentRegistry& ioRegistry);
};

}  // namespace grim
