/*
 * Builds a frame and two centred texts under one root, then rewrites a text only when its value
 * changes. The time and the optional line are set independently, but the line also decides where
 * the time sits, so its setter runs the layout again. Showing, moving and scaling act on the root
 * and so reach the frame and both texts.
 */
#include "game/framework/gui/GuiTimer.h"

#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {
const Color TimerTextColor = Color::FromBytes(232, 224, 2, 255);
}

GuiTimer::GuiTimer(const Ref<SceneObject>& iRoot) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Timer Root");
    // Must be set before the texts are made, because CreateText hangs them under mRoot.
    mRoot = OwnedSceneObject(root);

    mFrameBackplate = GuiBuilders::AssamblePlaneObject(root, 0.115f, FrameTextureLocation, "Timer Frame Backplate",
                                                       ResourceUtils::MaterialType::Gui);
    mFrameRenderer = mFrameBackplate->GetComponent<MeshRenderer>();

    mTextMesh = CreateText(GuiBuilders::DefaultTextScale);
    mSupplementaryTextMesh = CreateText(0.015035f);
    UpdateLayout();
}

Ref<TextMesh> GuiTimer::CreateText(float iScale) {
    Ref<TextMesh> text = GuiBuilders::CreateTextMesh(mRoot.get(), iScale);
    // An empty reference is passed on as it is; the later uses of both texts check for it.
    if (!text) return text;
    text->SetAlignment(TextAlignment::Center);
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetText("");
    text->SetColor(TimerTextColor);
    return text;
}

void GuiTimer::UpdateLayout() {
    // A line never set and an empty one count alike: the time sits at 0. With a line, the line
    // goes up to 0.0262 and the time down to -0.0228.
    const bool hasLine = mSupplementaryText && !mSupplementaryText->empty();
    if (hasLine) {
        if (TextMesh* line = mSupplementaryTextMesh.get()) line->transform().SetLocalPosition({0.0f, 0.0262f, 0.0f});
    }
    if (TextMesh* time = mTextMesh.get()) time->transform().SetLocalPosition({0.0f, hasLine ? -0.0228f : 0.0f, 0.0f});
}

void GuiTimer::SetDisplayedTimeSpan(TimeSpan iTimeSpan) {
    // An owner can call this each frame: an unchanged span returns before a string is built.
    if (iTimeSpan == mDisplayedTimeSpan) return;
    mDisplayedTimeSpan = iTimeSpan;
    // Component by component, each with its own sign: one second past reads 00:00:-01.
    const int64_t hours = iTimeSpan.Ticks() / TimeSpan::TicksPerHour;
    // Hours come from the total ticks while minutes and seconds are components, so one day, 2
    // hours, 3 minutes and 4 seconds reads 26:03:04.
    const std::string text = NumberFormat::ZeroPadded(hours, 2) + ":" + NumberFormat::ZeroPadded(iTimeSpan.Minutes(), 2) + ":" +
                             NumberFormat::ZeroPadded(iTimeSpan.Seconds(), 2);
    if (TextMesh* time = mTextMesh.get()) time->SetText(text);
}

void GuiTimer::SetSupplementaryText(const std::string& iText) {
    // Before the first call there is no stored text, so even an empty one passes this check.
    if (mSupplementaryText && *mSupplementaryText == iText) return;
    mSupplementaryText = iText;
    if (TextMesh* line = mSupplementaryTextMesh.get()) line->SetText(iText);
    UpdateLayout();
}

void GuiTimer::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    if (mRoot) mRoot->SetActive(iEnabled);
}

Bounds GuiTimer::bounds() const {
    MeshRenderer* frame = mFrameRenderer.get();
    return frame ? frame->bounds() : Bounds();
}

void GuiTimer::SetPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetPosition(iPosition);
}

void GuiTimer::SetLocalPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetLocalPosition(iPosition);
}

void GuiTimer::SetScale(float iScale) {
    if (mRoot) mRoot->transform().SetLocalScale(glm::vec3(iScale));
}

}  // namespace grim
