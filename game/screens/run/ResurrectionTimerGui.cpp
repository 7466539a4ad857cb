/*
 * Draws a countdown number over a backplate and a pulse plane, all under one root object. A new
 * whole second given to SetDisplayedTime rewrites the text, plays the tick and restarts the pulse,
 * which Update then carries forward frame by frame. The pulse's own alpha and the widget's overall
 * transparency are kept apart and multiplied when written to the material, so fading the whole
 * does not disturb a running pulse.
 */
#include "game/screens/run/ResurrectionTimerGui.h"

#include <cmath>
#include <string>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {

// Built once: a clip name beyond the short-string room would allocate at every tick.
const std::string TickSound = "GUI_Resurrection_Tick";
// The countdown's seconds, a minus sign included; made ahead so a tick lays out without allocating.
constexpr size_t TimeRoom = 4;
constexpr const char* TimeCharacters = "0123456789-";

void SetAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    if (iRenderer && iRenderer->material()) iRenderer->material()->SetFloat(ShaderProperty::Alpha(), iAlpha);
}

}  // namespace

ResurrectionTimerGui::ResurrectionTimerGui(const Ref<SceneObject>& iRoot) : mRoot(GuiBuilders::CreateObject(iRoot, "Gui Timer Root")) {
    mBackplate = GuiBuilders::AssamblePlaneObject(mRoot.get(), 0.4087174f, "Gui/Prorotype/Resurrection Gui/Gui TimerBackplate",
                                                  "Timer Backplate", ResourceUtils::MaterialType::GuiAlpha);
    mBackplateRenderer = mBackplate->GetComponent<MeshRenderer>();
    mPulse = GuiBuilders::AssamblePlaneObject(mRoot.get(), 0.1635652f, "Gui/Prorotype/Resurrection Gui/Gui TimerPulse", "Timer Pulse",
                                              ResourceUtils::MaterialType::GuiAlpha);
    mPulse->transform().SetLocalPosition({-0.002f, 0.0f, 0.01f});
    mPulseRenderer = mPulse->GetComponent<MeshRenderer>();
    // Invisible until the first pulse.
    ApplyPulseAlpha();
    mTimeText = GuiBuilders::CreateTextMesh(mRoot.get(), 0.02f, "Gui/Font/GOTHICB HiRes");
    if (mTimeText) {
        mTimeText->SetAlignment(TextAlignment::Center);
        mTimeText->SetAnchor(TextAnchor::MiddleCenter);
        mTimeText->transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
        mTimeText->ReserveCharacters(TimeRoom);
        mTimeText->PrepareGlyphs(TimeCharacters);
    }
}

glm::vec3 ResurrectionTimerGui::localPosition() const { return mRoot->transform().localPosition(); }

void ResurrectionTimerGui::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

// mDisplayedTime starts at 0, so a first value below one second changes nothing and makes no tick.
// Fed 9.6 and then 8.97, it shows 9 and then 8, with one tick each.
void ResurrectionTimerGui::SetDisplayedTime(float iSeconds) {
    const int shown = static_cast<int>(std::trunc(iSeconds));
    if (shown == mDisplayedTime) return;
    mDisplayedTime = shown;
    if (mTimeText) mTimeText->SetText(std::to_string(shown));
    AnimatePulse();
    SoundSystem::PlayAudioClipGroup(TickSound, 1.0f);
}

void ResurrectionTimerGui::SetTransparency(float iTransparency) {
    if (iTransparency == mTransparency) return;
    mTransparency = iTransparency;
    SetAlpha(mBackplateRenderer, iTransparency);
    ApplyPulseAlpha();
    if (mTimeText) {
        Color color = mTimeText->color();
        color.a = iTransparency;
        mTimeText->SetColor(color);
    }
}

// The change is measured against the last alpha drawn, not the last one asked for, so small steps
// add up. At 60 frames a second the pulse fades by about 0.02 a frame, and roughly every second
// frame writes the material.
void ResurrectionTimerGui::SetPulseAlpha(float iAlpha) {
    if (std::abs(iAlpha - mPulseAlpha) < PulseAlphaStep) return;
    mPulseAlpha = iAlpha;
    ApplyPulseAlpha();
}

void ResurrectionTimerGui::ApplyPulseAlpha() { SetAlpha(mPulseRenderer, mPulseAlpha * mTransparency); }

void ResurrectionTimerGui::Update(float iDeltaTime) {
    if (!mAnimatePulse) return;
    mPulseAnimationTime += iDeltaTime;
    if (mPulseAnimationTime >= PulseAnimationLength) {
        mPulseAnimationTime = PulseAnimationLength;
        mAnimatePulse = false;
    }
    // The growth is per second of pulse time: over 0.85 s the scale goes from about 0.135 to 0.135
    // + 0.15 * 0.85, about 0.263.
    mPulse->transform().SetLocalScale(glm::vec3(PulseBaseScale + PulseGrowth * mPulseAnimationTime));
    SetPulseAlpha(1.0f - mPulseAnimationTime / PulseAnimationLength);
}

// Sets only the clock and the flag; the scale and alpha jump back to their start at the next
// Update, even from the middle of a pulse.
void ResurrectionTimerGui::AnimatePulse() {
    mPulseAnimationTime = 0.0f;
    mAnimatePulse = true;
}

}  // namespace grim
