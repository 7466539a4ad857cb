// Congratulates the player when the timed event is over: the description, a sub-header, three
// reward pictures and a button that only closes it. Nothing in the game opens it; the back key
// leaves it open.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/shop/EventPopup.h"

namespace grim {

class EventEndPopup : public EventPopup {
public:
    static constexpr const char* MessageTextKey = "PopUp_Event_End";
    static constexpr const char* SubHeaderTextKey = "PopUp_Event_End_Congratulations";
    static constexpr const char* AcceptTextKey = "Button_FINISH";

    explicit EventEndPopup(Ref<Camera> iGuiCamera);
    ~EventEndPopup() override;

    std::string popupName() const override { return "Event End"; }
    void UpdateGuiPositions() override;
    void OnInputClick(const Ray& iRay) override;

    TextMeshShadow* subHeaderText() const { return mHeaderSubTM.get(); }
    const std::array<Ref<SceneObject>, 3>& pictures() const { return mPictures; }
    GuiComplexButton* acceptButton() const { return mAcceptButton.get(); }

protected:
    void Build() override;

private:
    std::unique_ptr<TextMeshShadow> mHeaderSubTM;
    std::array<Ref<SceneObject>, 3> mPictures;
    std::unique_ptr<GuiComplexButton> mAcceptButton;
};

}  // namespace grim
