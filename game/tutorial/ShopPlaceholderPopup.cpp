/*
 * Builds a message popup from a text given at construction and lays it out by the size of the
 * view. Build creates the widgets and then runs the layout once, and the same layout can be called
 * again whenever the view changes, since it sets positions from scratch and creates nothing.
 */
#include "game/tutorial/ShopPlaceholderPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiDepth.h"

namespace grim {

ShopPlaceholderPopup::ShopPlaceholderPopup(Ref<Camera> iGuiCamera, std::string iText)
    : GuiPopup(std::move(iGuiCamera)), mText(std::move(iText)) {}

ShopPlaceholderPopup::~ShopPlaceholderPopup() = default;

void ShopPlaceholderPopup::Build() {
    // Without a root nothing is created, and the null OK button then makes the layout return early
    // too.
    if (!mRoot) return;
    CreateBackground();
    CreateCloseButton();
    mOkButton = LoadButton(0.15f * mScale, OkButtonTextureLocation);
    buttons().Add("ok", *mOkButton, [this] { Disable(); });

    mHeaderText = CreateTextMesh(HeaderFontLocation);
    if (TextMesh* header = mHeaderText.get()) {
        header->SetText(popupName());
        header->SetAnchor(TextAnchor::UpperCenter);
        header->transform().SetLocalScale(glm::vec3(0.01349906f));
    }
    mMessageText = CreateTextMesh();
    if (TextMesh* message = mMessageText.get()) {
        message->SetAnchor(TextAnchor::MiddleCenter);
        message->transform().SetLocalScale(glm::vec3(0.02205726f));
        message->SetText(mText);
    }
    mButtonText = CreateTextMesh(HeaderFontLocation);
    if (TextMesh* label = mButtonText.get()) {
        label->SetText("OK");
        label->SetAnchor(TextAnchor::MiddleCenter);
        label->transform().SetLocalScale(glm::vec3(0.01370632f));
        label->SetColor(Color::FromBytes(83, 137, 1, 255));
    }
    UpdateGuiPositions();
}

void ShopPlaceholderPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    if (!mRoot || !mOkButton) return;
    const glm::vec2 view = ViewSize();
    // A view 1.0 wide and 2.0 high gives a frame of 1.0 by 0.9, so half.y is 0.45 and the OK
    // button is placed at y = -0.45.
    const glm::vec2 size(view.x, 0.45f * view.y);
    const glm::vec2 half = size / 2.0f;
    if (mBackplate) mBackplate->transform().SetPosition({half.x, half.y, GuiDepth::Backplate});
    SetBackplateSize(size);
    if (mCloseButton) {
        // The extents are half sizes, so subtracting them keeps the whole button inside the
        // corner, not just its centre.
        const glm::vec3 closeHalf = mCloseButton->bounds().extents;
        mCloseButton->SetPosition({half.x - closeHalf.x - 0.02f * mScale, half.y - closeHalf.y - 0.03f * mScale, GuiDepth::Widget});
    }
    if (TextMesh* header = mHeaderText.get()) header->transform().SetPosition({0.0f, half.y - 0.05f * mScale, GuiDepth::Widget});
    mOkButton->SetPosition({0.0f, -half.y, GuiDepth::Widget});
    // Reads the button's position, so it must follow the button's own placement above.
    if (TextMesh* label = mButtonText.get()) label->transform().SetPosition(mOkButton->position() + glm::vec3(0.0f, 0.005f, -0.01f));
    if (TextMesh* message = mMessageText.get()) message->transform().SetPosition({0.0f, 0.055f, GuiDepth::Widget});
}

}  // namespace grim
