/*
 * Makes two copies of one warning text, an orange one and a half-transparent black one, and pins
 * both to a viewport corner of the GUI camera. The constructor creates and places them;
 * UpdateGuiPositions must run again when the camera's view changes, since the positions are worked
 * out in world space at the time of the call.
 */
#include "game/framework/debug/DebugWarningGui.h"

#include "engine/assets/TextMesh.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {

constexpr glm::vec3 TextScale{0.0122976f, 0.01229759f, 0.01229759f};
constexpr glm::vec3 TextOffset{0.01f, 0.03f, 0.0f};
// Shifted 0.002 left and down from the text so that an edge shows; the different z keeps the two
// out of one plane.
constexpr glm::vec3 ShadowOffset{0.008f, 0.028f, 0.01f};

Ref<TextMesh> CreateWarningText(const Ref<Camera>& iCamera, const std::string& iName, const std::string& iText, const Color& iColor) {
    Ref<TextMesh> text = GuiBuilders::CreateTextMesh(iCamera->sceneObject().ref(), 1.0f);
    // A failed creation is passed on as null, which UpdateGuiPositions tests for each text.
    if (!text) return text;
    text->sceneObject().SetName(iName);
    text->transform().SetLocalScale(TextScale);
    text->SetAnchor(TextAnchor::LowerLeft);
    text->SetAlignment(TextAlignment::Left);
    text->SetColor(iColor);
    text->SetText(iText);
    return text;
}

}  // namespace

DebugWarningGui::DebugWarningGui(Ref<Camera> iGuiCamera, WarningState iState) : mGuiCamera(std::move(iGuiCamera)) {
    // Without a camera mState stays None too, whatever was asked for, and later layout calls
    // return early.
    if (iState == WarningState::None || !mGuiCamera) return;
    mState = iState;
    // A value outside the enumeration throws here, before either text is made.
    const std::string text = GetWarningText(mState);
    mWarningTM = CreateWarningText(mGuiCamera, "Debug Warning Gui", text, Color::FromBytes(255, 153, 0));
    mWarningTMShadow = CreateWarningText(mGuiCamera, "Debug Warning Gui Shadow", text, Color{0.0f, 0.0f, 0.0f, 0.5f});
    UpdateGuiPositions();
}

std::string DebugWarningGui::GetWarningText(WarningState iState) {
    switch (iState) {
        case WarningState::None: return "";
        case WarningState::Dubug: return "Warning:\nPath designer in Debug Mode.";
        case WarningState::Debug_PredefinedSequenceGeneration: return "Warning:\nPath designer running predefined sequence.";
    }
    throw ArgumentOutOfRangeError("iState", std::to_string(static_cast<int>(iState)));
}

void DebugWarningGui::UpdateGuiPositions() {
    if (mState == WarningState::None || !mGuiCamera) return;
    const glm::vec3 corner = mGuiCamera->ViewportToWorldPoint(PauseButtonAnchore);
    if (mWarningTM) mWarningTM->transform().SetPosition(corner + TextOffset);
    if (mWarningTMShadow) mWarningTMShadow->transform().SetPosition(corner + ShadowOffset);
}

}  // namespace grim
