/*
 * Drives a screen through two entry points: Update runs layout, the screen's own work and the back
 * key, while ProcessInput turns a touch into a gesture event and a camera ray for the hooks. Input
 * needs mGuiCamera, which comes from CreateRig or SetGuiCamera. Derived screens override the
 * hooks; a click left to the base goes to the named buttons.
 */
#include "game/framework/gui/GuiScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/JsonWriter.h"

namespace grim {

GuiScreen::GuiScreen(float iClickTolerance, bool iEnable, float iHoldDuration)
    : mGestures(iClickTolerance, iHoldDuration), mEnable(iEnable) {}

GuiScreen::~GuiScreen() = default;

bool GuiScreen::CanBuild() { return Engine::Exists(); }

void GuiScreen::CreateRig(const std::string& iName, const GuiCameraRig::Settings& iSettings, const std::string& iRootName) {
    if (!CanBuild()) return;
    mRig = std::make_unique<GuiCameraRig>(iName, iSettings, nullptr, iRootName);
    mGuiCamera = mRig->camera();
    // A screen constructed disabled hides its new rig here, since a later SetEnable(false) would
    // return as unchanged.
    mRig->Show(mEnable);
}

Ref<SceneObject> GuiScreen::screenRoot() const { return mRig ? mRig->root() : Ref<SceneObject>(); }

void GuiScreen::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    // Stored before the hooks run, so OnEnable and OnDisable already see the new state.
    mEnable = iEnable;
    if (mRig) {
        mRig->Show(iEnable);
    } else if (mCameraShownWithScreen) {
        GuiCameraRig::ShowCamera(mGuiCamera, iEnable);
    }
    if (iEnable) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void GuiScreen::Update(float iDeltaTime) {
    if (mRelayout.TakeRequest()) UpdateGuiPositions();
    UpdateScreen(iDeltaTime);
    // OnBackKey is asked only when the key is pressed, and a press the screen doesn't act on stays
    // unconsumed.
    if (InputDeviceBackButton::isPressed() && OnBackKey()) InputDeviceBackButton::ConsumePress();
    mRelayout.CheckScreenResize();
}

void GuiScreen::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction) {
    if (!mGuiCamera) return;
    OnFrameInput(iTouch, iInterpretedAction);
    // A hook that closed the screen ends its input: the rest would act on objects already gone.
    if (!isOpen()) return;
    const GestureDetector::Event event = mGestures.Process(iTouch, *mGuiCamera);
    if (event == GestureDetector::Event::None) return;
    const Ray ray = mGuiCamera->ScreenPointToRay(glm::vec3(iTouch.position, 0.0f));
    switch (event) {
        case GestureDetector::Event::Began: OnInputBegan(ray); return;
        case GestureDetector::Event::Drag:
            OnInputDrag(ray);
            // The drag hook may have closed the screen, so the hold that follows is checked again;
            // a click and its end are paired the same way.
            if (isOpen()) OnInputHold(ray);
            return;
        case GestureDetector::Event::Hold: OnInputHold(ray); return;
        case GestureDetector::Event::Click:
            OnInputClick(ray);
            if (isOpen()) OnInputEnded(ray);
            return;
        case GestureDetector::Event::Ended: OnInputEnded(ray); return;
        case GestureDetector::Event::None: return;
    }
}

void GuiScreen::OnFrameInput(const Touch&, InterpretedAction) {}

// An override that doesn't call this keeps clicks from the named buttons.
void GuiScreen::OnInputClick(const Ray& iRay) { mButtons.Dispatch(iRay); }

void GuiScreen::WriteReport(JsonWriter&) const {}

void GuiScreen::WriteButtonCentres(JsonWriter& ioWriter) const {
    // Without a camera there are no pixel positions to work out, so an empty object is written and
    // the report still gets a value.
    if (!mGuiCamera) {
        ioWriter.BeginObject();
        ioWriter.EndObject();
        return;
    }
    mButtons.WriteCentres(ioWriter, *mGuiCamera);
}

}  // namespace grim
