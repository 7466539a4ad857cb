// The monster-charge panel: the stored charges as a circle and five lights, with a button that
// sells one charge and, at two charges or fewer, one that refills them all. Its owner (the pause
// screen, the statistics window) places it, updates it every frame, asks it which button a tap hit
// and makes the purchase.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/IPositionable.h"
#include "game/framework/gui/IScalable.h"
#include "game/screens/run/MonsterCircleIndicator.h"
#include "game/screens/run/MonsterLightningIndicator.h"

namespace grim {

class PauseMonsterIndicatorGui : public IPositionable, public IScalable {
public:
    enum class ButtonAction { None = 0, BuyOneCharge = 1, BuyMaxCharges = 2 };

    static constexpr int Layer = 5;
    static constexpr int MaxCharges = 5;
    // The full-recharge button is offered at this many charges or fewer.
    static constexpr int BuyMaxChargesLimit = 2;
    static constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Pause Gui/PauseMonsterChargerBackground";
    static constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";

    explicit PauseMonsterIndicatorGui(const Ref<SceneObject>& iRoot);
    ~PauseMonsterIndicatorGui() override;
    PauseMonsterIndicatorGui(const PauseMonsterIndicatorGui&) = delete;
    PauseMonsterIndicatorGui& operator=(const PauseMonsterIndicatorGui&) = delete;

    // Follows the registered runner's monster state; the buttons are rebuilt only when the count
    // changed, so their colours stay as built while only the gems change.
    void Update(float iDeltaTime);
    // The buy-max button is tested first; a hit plays the button's sound.
    ButtonAction RaycastBuyCharges(const Ray& iRay) const;
    // The same test without the sound, for a list that finds the tapped item before handling it.
    ButtonAction HitBuyCharges(const Ray& iRay) const;

    bool fullyCharged() const { return mFullyCharged; }
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    glm::vec3 position() const override;
    void SetPosition(const glm::vec3& iPosition) override;
    glm::vec3 scale() const override;
    void SetScale(const glm::vec3& iScale) override;

    glm::vec2 size() const { return mSize; }
    int displayedCharges() const { return mDisplayedCharges; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& background() const { return mBackground; }
    const MonsterCircleIndicator& circleIndicator() const { return *mCircleIndicator; }
    const MonsterLightningIndicator& lightningIndicator() const { return *mLightningIndicator; }
    const Ref<TextMesh>& chargedText() const { return mChargedText; }
    // Null while not offered.
    GuiComplexButton* buyOneCharge() const { return mBuyOneCharge.get(); }
    GuiComplexButton* buyMaxCharges() const { return mBuyMaxCharges.get(); }

private:
    void SetFullyCharged(bool iFullyCharged);
    void UpdateBuyButton(int iCharges);
    void DestroyButtons();
    void UpdateGuiPosition();

    glm::vec2 mSize{0.94f, 0.4f};
    OwnedSceneObject mRoot;
    Ref<SceneObject> mBackground;
    Ref<MeshFilter> mBackgroundMesh;
    std::unique_ptr<MonsterCircleIndicator> mCircleIndicator;
    std::unique_ptr<MonsterLightningIndicator> mLightningIndicator;
    Ref<TextMesh> mChargedText;
    glm::vec3 mChargedTextScale{1.0f};
    std::unique_ptr<GuiComplexButton> mBuyOneCharge;
    std::unique_ptr<GuiComplexButton> mBuyMaxCharges;
    int mDisplayedCharges = -1;
    bool mFullyCharged = false;
};

}  // namespace grim
