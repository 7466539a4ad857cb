// The label of the score multiplier and the best score: a text with an opaque black copy at a
// larger offset behind it, turned only about the view axis. A plain object owning its two text
// objects; its owner places it and destroys the parent it hangs under.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "game/framework/gui/TextMeshPair.h"

namespace grim {

class GuiScoreMultiplier : public TextMeshPair {
public:
    // The back copy's opacity relative to the text's.
    static constexpr float BackAlpha = 1.0f;
    // The menu's multiplier: lime over a dark green back copy, which keeps it readable on the sky
    // and on the light backplates alike.
    static constexpr Color MenuColor = Color::FromBytes(172, 249, 21, 255);
    static constexpr Color MenuColorBack = Color::FromBytes(28, 66, 10, 255);

    // An empty font path means "Gui/Font/GOTHICB".
    explicit GuiScoreMultiplier(const std::string& iFontLocation = {});

    // Degrees about the local z axis of the text.
    float angle() const;
    void SetAngle(float iDegrees);
    Color colorBack() const;
    // The back copy takes the value's red, green and blue with the text's alpha cut to 8 bits.
    void SetColorBack(const Color& iColor);

    // Where the back copy sits from the text (x right, y down, z away from the camera).
    static constexpr glm::vec3 backOffset{-0.004f, -0.013f, 0.005f};
    // The back copy's offset in use, backOffset until set; setting it moves the copy at once.
    glm::vec3 backTextOffset() const { return mShadowOffset; }
    void SetBackTextOffset(const glm::vec3& iOffset);
};

}  // namespace grim
