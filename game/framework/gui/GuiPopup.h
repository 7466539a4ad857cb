// The base of every modal popup: a panel drawn over one screen's GUI camera with its own widgets.
// Opening a popup is constructing it through PopupManager::Open, which closes the popup shown
// before; the manager then updates it and feeds it the frame's input until it closes itself.
#pragma once

#include <string>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/InterpretedAction.h"

namespace grim {

class Camera;
struct Touch;

class GuiPopup {
public:
    // The world z of the backplate.
    static constexpr float CameraDepthOffset = -0.5f;
    // Viewport units a touch may travel and still count as a tap.
    static constexpr float InputClickPositionTolerance = 0.075f;
    // Every object of a popup lies on the GUI layer.
    static constexpr int Layer = 5;

    explicit GuiPopup(Ref<Camera> iGuiCamera);
    virtual ~GuiPopup() = default;
    GuiPopup(const GuiPopup&) = delete;
    GuiPopup& operator=(const GuiPopup&) = delete;

    // The name used in the popup's object names.
    virtual std::string popupName() const = 0;
    virtual void UpdateGuiPositions();
    // Called with the unscaled frame time; overrides run the base too.
    virtual void Update(float iDeltaTime);
    // Destroys the popup's objects; only the manager calls it.
    virtual void Destroy();
    // The input hooks are empty in the base; rays come from the popup's camera.
    virtual void OnInterpretedAction(InterpretedAction iInterpretedAction);
    virtual void OnInputDrag(const Ray& iRay);
    virtual void OnInputEnded(const Ray& iRay);
    virtual void OnInputClick(const Ray& iRay);
    virtual void OnInputBegan(const Ray& iRay);

    // Closes this popup through the manager.
    void Disable();
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro);

protected:
    Ref<Camera> mGuiCamera;
};

}  // namespace grim
