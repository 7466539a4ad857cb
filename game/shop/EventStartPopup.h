// Announces a new timed event once, after a run: the description, three reward pictures and a
// button that closes the popup, then runs the opener's callback. The end-of-run screen opens it
// through PopupManager::Open; its close button and the back key close it without the callback.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/shop/EventPopup.h"

namespace grim {

class EventStartPopup : public EventPopup {
public:
    static constexpr const char* MessageTextKey = "EventWindow_EventDescription";
    static constexpr const char* AcceptTextKey = "Button_EVENT";

    // iOnPressedOk may be empty.
    EventStartPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnPressedOk);
    ~EventStartPopup() override;

    std::string popupName() const override { return "Event Start"; }
    void UpdateGuiPositions() override;
    // The accept button and the close button answer one tap independently.
    void OnInputClick(const Ray& iRay) override;

    const std::array<Ref<SceneObject>, 3>& pictures() const { return mPictures; }
    GuiComplexButton* acceptButton() const { return mAcceptButton.get(); }

protected:
    void Build() override;

private:
    std::function<void()> mOnPressedOk;
    std::array<Ref<SceneObject>, 3> mPictures;
    std::unique_ptr<GuiComplexButton> mAcceptButton;
};

}  // namespace grim
