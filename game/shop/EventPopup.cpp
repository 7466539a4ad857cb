/*
 * Supplies the building blocks and the common layout for the event popups. A subclass's Build
 * first gets a root from CreateBackground, then calls the Create helpers, which hang shadowed
 * texts, pictures and buttons under that root. Its UpdateGuiPositions starts with LayoutFrame and
 * can use the returned width to place its own parts.
 */
#include "game/shop/EventPopup.h"

#include <utility>

#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/TextElement.h"

namespace grim {

EventPopup::EventPopup(Ref<Camera> iGuiCamera) : GuiPopup(std::move(iGuiCamera)) {}

EventPopup::~EventPopup() = default;

void EventPopup::CreateMessageAndHeader(const std::string& iMessageKey, float iMessageScale, float iHeaderScale) {
    mMessageText = CreateTextMesh();
    if (TextMesh* message = mMessageText.get()) {
        message->transform().SetLocalScale(glm::vec3(iMessageScale));
        message->SetText(TextManager::GetText(iMessageKey));
        message->SetAnchor(TextAnchor::UpperCenter);
    }
    mHeaderTM = CreateShadowedText(iHeaderScale, TextManager::GetText(HeaderTextKey));
}

std::unique_ptr<TextMeshShadow> EventPopup::CreateShadowedText(float iScale, const std::string& iText) {
    auto text = std::make_unique<TextMeshShadow>(ShadowedFontLocation);
    text->SetLayer(Layer);
    text->SetParent(mRoot.get());
    // Multiplies the scale the text starts with instead of replacing it, so iScale is relative and
    // repeating this line would compound it.
    text->SetLocalScale(text->localScale() * iScale);
    text->SetText(iText);
    return text;
}

Ref<SceneObject> EventPopup::CreatePicture(const std::string& iTextureLocation, float iScale, const glm::vec3& iLocalEulerAngles) {
    Ref<SceneObject> picture =
        GuiBuilders::AssamblePlaneObject(mRoot.get(), iScale, iTextureLocation, "Event Picture", ResourceUtils::MaterialType::Gui);
    picture->transform().SetLocalEulerAngles(iLocalEulerAngles);
    return picture;
}

std::unique_ptr<GuiComplexButton> EventPopup::CreateButton(ButtonTexture iTexture, const std::string& iTextKey, float iTextScale) {
    auto label = std::make_shared<TextElement>(TextManager::GetText(iTextKey));
    if (iTextScale > 0.0f) label->SetScale(iTextScale);
    return GuiComplexButton::Create(mRoot.get(), iTexture, {label}, GuiComplexButton::DefaultSpaceWidth);
}

float EventPopup::LayoutFrame(float iMessageY, float iBackplateHeight) {
    GuiPopup::UpdateGuiPositions();
    const float w = ViewSize().x;
    if (TextMesh* message = mMessageText.get()) message->transform().SetPosition({0.0f, iMessageY, -0.6f});
    // Keeps 0.1 of the view's width free in total: in a view 1.0 wide the text gets 0.9.
    FitTextToWidth(mMessageText, w - 0.1f);
    if (mBackplate) {
        // The backplate is offset by half the frame's width and height, (0.5, 0.4, -0.5) for a 1.0
        // by 0.8 frame, so this position and the size set below must use the same two values.
        mBackplate->transform().SetPosition(glm::vec3(w / 2.0f, iBackplateHeight / 2.0f, 0.0f) + glm::vec3(0.0f, 0.0f, -0.5f));
    }
    SetBackplateSize({w, iBackplateHeight});
    return w;
}

}  // namespace grim
