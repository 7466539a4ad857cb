// The data record of one tile set in the resource manifest: its name, the fog used while the runner
// is in it, and the designed distance from which the path designer may switch to it.
#pragma once

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/Color.h"

namespace grim {

class SetData : public DataAsset {
public:
    // {"kind": "SetData", "setName", "fogColor", "fogStart", "fogEnd", "generationAvailableAfterDistance"}.
    void VisitFields(FieldVisitor& ioVisitor) override;

    std::string setLocation() const { return "Environment/Tile Sets/" + setName; }
    std::string tilesLocation() const { return setLocation() + "/Tiles Prefabs"; }
    std::string textureLocation() const { return setLocation() + "/Textures"; }

    std::string setName;
    Color fogColor = Color::White;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    int generationAvailableAfterDistance = 0;
};

}  // namespace grim
