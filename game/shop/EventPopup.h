// What the timed event's three popups share: the description, the shadowed header, pictures and
// buttons of the event's winter artwork, and the frame as wide as the view with the description
// fitted into it. The start, contribution and end popups build on it and add their own parts.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/ButtonTexture.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"
#include "game/framework/gui/TextMeshShadow.h"

namespace grim {

class EventPopup : public GuiPopup {
public:
    static constexpr const char* ShadowedFontLocation = "Gui/Font/GOTHICB HiRes";
    static constexpr const char* HeaderTextKey = "EventWindow_Header";
    static constexpr const char* CookieRewardLocation = "Gui/Prorotype/Event Gui/Winter/CookeReward";
    static constexpr const char* ZantaRewardLocation = "Gui/Prorotype/Event Gui/Winter/ZantaReward";
    static constexpr const char* MonsterZantaRewardLocation = "Gui/Prorotype/Event Gui/Winter/MonsterZantaReward";
    static constexpr float MessageScale = 0.01806199f;

    ~EventPopup() override;

    const Ref<TextMesh>& messageText() const { return mMessageText; }
    TextMeshShadow* headerText() const { return mHeaderTM.get(); }

protected:
    explicit EventPopup(Ref<Camera> iGuiCamera);

    // The description of iMessageKey (anchored at its top) and the header shadowed at iHeaderScale
    // times its size.
    void CreateMessageAndHeader(const std::string& iMessageKey, float iMessageScale, float iHeaderScale);
    // A shadowed text under the root at iScale times its size, showing iText as passed.
    std::unique_ptr<TextMeshShadow> CreateShadowedText(float iScale, const std::string& iText);
    // A reward picture "Event Picture" under the root.
    Ref<SceneObject> CreatePicture(const std::string& iTextureLocation, float iScale, const glm::vec3& iLocalEulerAngles);
    // A button of the default size with the localized text of iTextKey; a scale of 0 keeps the
    // text element's own.
    std::unique_ptr<GuiComplexButton> CreateButton(ButtonTexture iTexture, const std::string& iTextKey, float iTextScale = 0.0f);

    // The shared layout: the background, the description at height iMessageY fitted into the view,
    // and the frame iBackplateHeight high centred on the root. Returns the view's width.
    float LayoutFrame(float iMessageY, float iBackplateHeight);

    Ref<TextMesh> mMessageText;
    std::unique_ptr<TextMeshShadow> mHeaderTM;
};

}  // namespace grim
