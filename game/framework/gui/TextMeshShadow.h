// The standard label of buttons, popups, counters and lists: a text with a translucent black copy
// slightly behind and below it. A plain object owning its two text objects; its owner places,
// scales, reparents and destroys it.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "game/framework/gui/TextMeshPair.h"

namespace grim {

class TextMeshShadow : public TextMeshPair {
public:
    // Where the shadow sits from the text: x right, y down, z away from the camera.
    static constexpr glm::vec3 ShadowOffset{0.002f, -0.005f, 0.005f};
    // The shadow's opacity relative to the text's.
    static constexpr float ShadowAlpha = 0.4f;

    // An empty font path means "Gui/Font/GOTHICB".
    explicit TextMeshShadow(const std::string& iFontLocation = {});

    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& iDegrees);
    // Destroys both text objects now (they also go with the widget).
    void Destroy();
};

}  // namespace grim
