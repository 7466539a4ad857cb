// The base every screen stands on (menu windows, run screens, popups): an optional GUI camera rig,
// a gesture detector that turns the frame's touch into the input hooks, named buttons that a click
// reaches by default, the deferred relayout after a resize, the back key and the screen's report
// keys. The owner (window switcher, run substate, popup manager) enables, updates and feeds it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/gui/DeferredRelayout.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/framework/gui/GuiCameraRig.h"

namespace grim {

class Camera;
class JsonWriter;
class SceneObject;
struct Touch;

class GuiScreen {
public:
    // iClickTolerance in viewport units (GestureDetector's tolerances); iHoldDuration in seconds.
    explicit GuiScreen(float iClickTolerance, bool iEnable = true, float iHoldDuration = GestureDetector::NoHold);
    virtual ~GuiScreen();
    GuiScreen(const GuiScreen&) = delete;
    GuiScreen& operator=(const GuiScreen&) = delete;

    // Whether screens build their objects: not without a running engine (the state machine's own
    // tests make the screens inert this way, and only here).
    static bool CanBuild();

    bool enable() const { return mEnable; }
    // Shows or hides the rig, then runs OnEnable or OnDisable; nothing when unchanged.
    virtual void SetEnable(bool iEnable);
    // One frame: the layout a resize asked for, the screen's own update, the back key, then the
    // size check (a resize is laid out at the start of the next update).
    virtual void Update(float iDeltaTime);
    virtual void UpdateGuiPositions() {}
    // Routes one frame's touch to the hooks; a screen without a camera ignores all input.
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction);

    // Every frame, whatever the phase, before the gestures (the windows' and popups' interpreted
    // action hooks).
    virtual void OnFrameInput(const Touch& iTouch, InterpretedAction iInterpretedAction);
    virtual void OnInputBegan(const Ray&) {}
    virtual void OnInputDrag(const Ray&) {}
    // Every frame the finger is down, moved (after OnInputDrag) or not.
    virtual void OnInputHold(const Ray&) {}
    // A release within the tolerance; the base hands the ray to the buttons.
    virtual void OnInputClick(const Ray& iRay);
    // Every release, after OnInputClick when it was a click.
    virtual void OnInputEnded(const Ray&) {}
    // The back key was released this frame: true when the screen acted on it (the press is then
    // consumed).
    virtual bool OnBackKey() { return false; }

    // The screen's own keys of the app's report, written into the open report object.
    virtual void WriteReport(JsonWriter& ioWriter) const;
    // The pixel centres of the live named buttons, as the report's object of name: [x, y]; a screen
    // whose widgets are no GuiButtons adds theirs.
    virtual void WriteButtonCentres(JsonWriter& ioWriter) const;

    const Ref<Camera>& guiCamera() const { return mGuiCamera; }
    // The root of the rig's objects; empty without a rig.
    Ref<SceneObject> screenRoot() const;
    GuiButtonSet& buttons() { return mButtons; }
    const GuiButtonSet& buttons() const { return mButtons; }
    const GestureDetector& gestures() const { return mGestures; }
    const DeferredRelayout& relayout() const { return mRelayout; }

protected:
    // The screen's camera and root; nothing without a running engine.
    void CreateRig(const std::string& iName, const GuiCameraRig::Settings& iSettings, const std::string& iRootName = {});
    // A screen drawn by another's camera (popups), or, with iShownWithScreen, a camera of its own made
    // another way, shown and hidden with the screen (the menu windows').
    void SetGuiCamera(Ref<Camera> iCamera, bool iShownWithScreen = false) {
        mGuiCamera = std::move(iCamera);
        mCameraShownWithScreen = iShownWithScreen;
    }
    const GuiCameraRig* rig() const { return mRig.get(); }
    // The frame's work of the screen, between the relayout and the size check.
    virtual void UpdateScreen(float) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // False once a hook closed the screen for good (a popup that closed itself): its input ends.
    virtual bool isOpen() const { return true; }

    // The camera the screen is drawn by and hit-tested against.
    Ref<Camera> mGuiCamera;

private:
    std::unique_ptr<GuiCameraRig> mRig;
    bool mCameraShownWithScreen = false;
    GestureDetector mGestures;
    GuiButtonSet mButtons;
    DeferredRelayout mRelayout;
    bool mEnable;
};

}  // namespace grim
