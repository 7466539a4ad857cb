/*
 * Keeps one button under a lasting root and replaces it when the character's status calls for
 * another kind. Update maps the status to a ButtonStatus, SetButtonStatus drops repeats,
 * BuildButton makes the new button, SetButton swaps it in and UpdateGuiPosition aligns it. The
 * glow rays and the placement belong to the root, so they survive each swap. Only the status is
 * compared, not the character, so a change of character with an equal status needs a forced
 * update.
 */
#include "game/screens/menu/MainInteractionButton.h"

#include <string>
#include <vector>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentNullError.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/TextElement.h"
#include "game/player/CastleManager.h"
#include "game/player/ShopManager.h"

namespace grim::CharacterWindowUI {

namespace {

std::shared_ptr<TextElement> Text(const std::string& iText, float iScale) {
    auto text = std::make_shared<TextElement>(iText);
    text->SetScale(iScale);
    return text;
}

std::shared_ptr<TextElement> Label(const char* iKey) { return std::make_shared<TextElement>(TextManager::GetText(iKey)); }

// Coins, and every resource other than gems and brain, get the potion icon.
IconElement::IconType PriceIcon(Resource iResource) {
    switch (iResource) {
        case Resource::Gems: return IconElement::IconType::Gem;
        case Resource::Brain: return IconElement::IconType::Brain;
        default: return IconElement::IconType::Potion;
    }
}

}  // namespace

MainInteractionButton::MainInteractionButton(const Ref<SceneObject>& iRoot, CharacterGetter iGetCharacterData)
    : mGetCharacterData(std::move(iGetCharacterData)) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Main Button Root");
    mRoot = OwnedSceneObject(root);
    mStartGlowRaysGO = GuiBuilders::InstantiateDecoration(root, GlowRaysLocation);
    if (SceneObject* glow = mStartGlowRaysGO.get()) {
        // The recursive call comes first, since it would overwrite the layer given to the top
        // object below.
        glow->SetLayerRecursively(root->layer());
        if (Ref<MeshRenderer> renderer = glow->GetComponentInChildren<MeshRenderer>()) {
            if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), 1.6f);
        }
        glow->SetLayer(5);
        // Negative x puts the rays to the left of the root's origin, the side the right-aligned
        // button extends to.
        glow->transform().SetLocalPosition({-0.1648f, -0.0031f, 0.0f});
        glow->transform().SetLocalScale({1.218864f, 0.5619634f, 1.311072f});
    }
    // mGlowEnabled starts true, so this call passes the equality test and really hides the rays.
    SetGlowEnable(false);
}

void MainInteractionButton::Update(CharacterManagementFacade::CharacterStatus iCharacterStatus, bool iForceUpdate) {
    // Forgetting the status makes the comparison in SetButtonStatus fail, so a Buy button is built
    // again when the next character is also for sale but at another price.
    if (iForceUpdate) mButtonStatus = ButtonStatus::None;
    SetButtonStatus(GetButtonMode(iCharacterStatus));
}

MainInteractionButton::ButtonStatus MainInteractionButton::GetButtonMode(CharacterManagementFacade::CharacterStatus iCharacterStatus) {
    using Status = CharacterManagementFacade::CharacterStatus;
    switch (iCharacterStatus) {
        case Status::AvailableForPurchase: return ButtonStatus::Buy;
        case Status::Purchased: return ButtonStatus::Activate;
        case Status::Active: return ButtonStatus::Run;
        case Status::RequireEventUnlock: return ButtonStatus::RequireEventUnlock;
        default: return ButtonStatus::None;
    }
}

void MainInteractionButton::SetButtonStatus(ButtonStatus iStatus) {
    // The windows call this through their update, so without this test a button would be destroyed
    // and built on every call.
    if (iStatus == mButtonStatus) return;
    mButtonStatus = iStatus;
    // The character is fetched at this moment and used only for the build; the button keeps the
    // price text it was made with.
    SetButton(BuildButton(iStatus, mRoot.get(), characterData()));
    UpdateGuiPosition();
}

void MainInteractionButton::SetButton(std::unique_ptr<GuiComplexButton> iButton) {
    // Two unique_ptrs do not own the same object, so in practice this matches only null against
    // null.
    if (iButton == mButton) return;
    // The old button's Destroy has to run before the assignment, which deletes the
    // GuiComplexButton itself.
    if (mButton) mButton->Destroy();
    mButton = std::move(iButton);
    if (mButton) mButton->SetLocalPosition(glm::vec3(0.0f));
}

std::unique_ptr<GuiComplexButton> MainInteractionButton::BuildButton(ButtonStatus iStatus, const Ref<SceneObject>& iRoot,
                                                                     const CharacterData* iCharacterData) {
    switch (iStatus) {
        case ButtonStatus::Buy: {
            // Only a purchase reads the character; the other kinds can be built with a null one.
            if (!iCharacterData) throw ArgumentNullError("iCharacterData");
            Resource resource = Resource::Coins;
            const int price = iCharacterData->GetPrice(resource);
            std::vector<CastleManager::PriceConstructor> shortfall;
            // The same resource goes into this check and the icon below, so both speak of one
            // currency. Only the yes or no is used here, not the shortfall.
            const bool affordable = ShopManager::CheckCanAffordPrice(CastleManager::Price({CastleManager::PriceConstructor(resource, price)}),
                                                                     shortfall, ShopManager::PriceCheck::AllValues);
            // A price the player cannot afford changes the texture to orange and nothing else: the
            // button is still built and still answers Raycast.
            return GuiComplexButton::Create(
                iRoot, affordable ? ButtonTexture::GreenExtraSuperWide : ButtonTexture::OrangeExtraSuperWide,
                {Text(TextManager::GetText("Button_UNLOCK"), 0.01f), Text(std::to_string(price), 0.0095f),
                 std::make_shared<IconElement>(PriceIcon(resource))},
                ElementSpacing);
        }
        case ButtonStatus::Activate: return GuiComplexButton::Create(iRoot, ButtonTexture::GreenWide, {Label("Button_SELECT")}, ElementSpacing);
        case ButtonStatus::Run: return GuiComplexButton::Create(iRoot, ButtonTexture::GreenWide, {Label("Button_RUN")}, ElementSpacing);
        case ButtonStatus::RequireEventUnlock:
            return GuiComplexButton::Create(iRoot, ButtonTexture::OrangeWide, {Label("Button_EVENT")}, ElementSpacing);
        default: return nullptr;
    }
}

void MainInteractionButton::UpdateGuiPosition() {
    if (!mButton) return;
    // Extents are half sizes: a button 0.4 wide has extents.x = 0.2, so its centre goes to -0.2
    // and it spans -0.4 to 0. Call this again after anything that changes the width.
    mButton->SetLocalPosition({-mButton->bounds().extents.x, 0.0f, 0.0f});
}

bool MainInteractionButton::Raycast(const Ray& iRay) const { return mButton && mButton->Raycast(iRay); }

void MainInteractionButton::SetEnable(bool iEnable) {
    if (iEnable == mEnabled) return;
    mEnabled = iEnable;
    // Switches the button and the rays together through their parent; mGlowEnabled keeps its value
    // meanwhile.
    mRoot->SetActive(iEnable);
}

void MainInteractionButton::SetGlowEnable(bool iEnable) {
    if (iEnable == mGlowEnabled) return;
    // Recorded even when the rays could not be instantiated, so glowEnable reports the request.
    mGlowEnabled = iEnable;
    if (mStartGlowRaysGO) mStartGlowRaysGO->SetActive(iEnable);
}

glm::vec3 MainInteractionButton::localPosition() const { return mRoot->transform().localPosition(); }
// Moves the root, not the button, so the alignment set by UpdateGuiPosition stays intact.
void MainInteractionButton::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

Bounds MainInteractionButton::bounds() const {
    if (mButton) return mButton->bounds();
    return Bounds(mRoot->transform().position(), glm::vec3(0.0f));
}

}  // namespace grim::CharacterWindowUI
