// A popup about the runner's monster charges: a monster picture, the count out of five, whether a
// recharge runs, and a small green button with the gem price of one charge. It buys nothing: the
// button runs the callback of whoever opened it (through PopupManager::Open); only its close button
// closes it, the back key does not.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/TextMesh.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiPopup.h"

namespace grim {

class MonsterChargesPopup : public GuiPopup {
public:
    static constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";
    static constexpr const char* MonsterPictureLocation = "Gui/Prorotype/Popup Gui/Popup Monster";
    static constexpr const char* BuyButtonTextureLocation = "Gui/Prorotype/Buttons/Button_SmallGreen_Inactive";
    static constexpr const char* GemIconTextureLocation = "Gui/Prorotype/Run Gui/Gui_Gem";

    MonsterChargesPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnBuyChargesPress);
    ~MonsterChargesPopup() override;

    std::string popupName() const override { return "Monster Charges Popup"; }
    void UpdateGuiPositions() override;
    // The close button and the buy button answer one tap independently.
    void OnInputClick(const Ray& iRay) override;
    // Not even with its close button: the back key leaves it open.
    bool OnBackKey() override { return false; }

    int chargesDisplay() const { return mDisplayedCharges; }
    // Writes "n/5" (out of the monster's most charges) only when n differs from the count shown.
    void SetChargesDisplay(int iCharges);

    const Ref<SceneObject>& monsterPicture() const { return mMonsterPicture; }
    const Ref<TextMesh>& headerText() const { return mHeaderText; }
    const Ref<TextMesh>& gemPrice() const { return mGemPrice; }
    const Ref<TextMesh>& chargesText() const { return mChargesText; }
    const Ref<TextMesh>& chargesTimeText() const { return mChargesTimeText; }
    GuiButton* buyButton() const { return mBuyBtn.get(); }
    const Ref<SceneObject>& gemIcon() const { return mGemIcon; }

protected:
    void Build() override;
    void UpdateScreen(float iDeltaTime) override;

private:
    void CreateGemIcon();
    Ref<TextMesh> CreateText(TextAnchor iAnchor, float iScale);
    void UpdateChargesDisplay();
    void UpdateChargesTimeDisplay();

    std::function<void()> mOnBuyChargesPress;
    Ref<SceneObject> mMonsterPicture;
    Ref<TextMesh> mHeaderText;
    Ref<TextMesh> mGemPrice;
    Ref<TextMesh> mChargesText;
    Ref<TextMesh> mChargesTimeText;
    std::unique_ptr<GuiButton> mBuyBtn;
    Ref<SceneObject> mGemIcon;
    // No count is shown at the start, so the first update writes even 0.
    int mDisplayedCharges = -1;
};

}  // namespace grim
