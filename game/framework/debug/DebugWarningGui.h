// The in-run warning line of the HUD: while the path designer runs in a debug mode it says so in
// orange over a half-dark shadow at the lower-left corner. Built by the HUD with its GUI camera,
// laid out again with it, told the designer's mode; in release mode nothing is built.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace grim {

class Camera;
class TextMesh;

class DebugWarningGui {
public:
    enum class WarningState { None = 0, Dubug = 1, Debug_PredefinedSequenceGeneration = 2 };

    static constexpr int Layer = 5;
    // The viewport point the text hangs from: the lower-left corner.
    static constexpr glm::vec3 PauseButtonAnchore{0.0f};

    DebugWarningGui(Ref<Camera> iGuiCamera, WarningState iState);

    WarningState state() const { return mState; }
    // Throws ArgumentOutOfRangeError naming "iState" for a value outside the enumeration.
    static std::string GetWarningText(WarningState iState);
    void UpdateGuiPositions();

    const Ref<TextMesh>& warningText() const { return mWarningTM; }
    const Ref<TextMesh>& warningShadow() const { return mWarningTMShadow; }

private:
    Ref<Camera> mGuiCamera;
    WarningState mState = WarningState::None;
    Ref<TextMesh> mWarningTM;
    Ref<TextMesh> mWarningTMShadow;
};

}  // namespace grim
