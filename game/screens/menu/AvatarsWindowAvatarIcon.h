// One character's tile in a row of the avatars window: a background by the character's status, its
// portrait (grey while not owned), a frame while selected, a price tag while for sale, and a gentle
// swell when selected. Its row builds, places, sizes and updates it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CharacterData.h"
#include "game/screens/menu/AvatarsWindow.h"

namespace grim {

class AvatarsWindow::AvatarIcon {
public:
    static constexpr bool EnableSizeIncreaseOnSelection = true;
    static constexpr float SizeIncreaseOnSelectionFactor = 1.11f;
    static constexpr const char* DefaultAvatarTextureLocation = "Gui/Prorotype/Menu Gui/AvatarSelection_DefaultAvatarIcon";
    static constexpr const char* SelectedFrameTextureLocation = "Gui/Prorotype/Menu Gui/AvatarSelection_SelectedIconRectangle_Var3";
    static constexpr const char* PurchasedBackgroundLocation = "Gui/Prorotype/Menu Gui/AvatarSelection_PurchasedBackground";
    static constexpr const char* ActiveBackgroundLocation = "Gui/Prorotype/Menu Gui/AvatarSelection_ActiveBackground";
    static constexpr const char* NotPurchasedBackgroundLocation = "Gui/Prorotype/Menu Gui/AvatarSelection_NotPurchasedBackground";
    static constexpr const char* PriceTagLocation = "Gui/Prorotype/Menu Gui/AvatarSelection_PriceTagBackplate";
    static constexpr const char* CoinIconLocation = "Gui/Prorotype/Icons/Icon_Potion_Whiteframe";
    static constexpr const char* GemIconLocation = "Gui/Prorotype/Icons/Icon_Gem_Whiteframe";
    static constexpr const char* PriceFontLocation = "Gui/Font/GOTHICB";
    static constexpr glm::vec3 IconProportions{1.0f, 0.8922153f, 0.8922153f};
    // How far a touch's ray reaches the tile.
    static constexpr float RaycastDistance = 10.0f;

    AvatarIcon(const Ref<SceneObject>& iParent, float iSizeFactor, const CharacterData& iCharacterData);
    AvatarIcon(const AvatarIcon&) = delete;
    AvatarIcon& operator=(const AvatarIcon&) = delete;

    const CharacterData& characterData() const { return *mCharacterData; }
    // The tile's scale is the proportions times the factor, times the selection's swell.
    void SetSize(float iSizeFactor);
    bool selected() const { return mSelected; }
    // Shows or hides the frame, on a change.
    void SetSelected(bool iSelected);
    AvatarStatus avatarStatus() const { return mAvatarStatus; }
    // On a change: the background, the portrait's grey and the price tag for the status.
    void SetAvatarStatus(AvatarStatus iStatus);
    float iconGrayscale() const { return mIconGrayscale; }
    // Changes under 0.03 are ignored.
    void SetIconGrayscale(float iGrayscale);
    float defaultIconWidth() const { return mDefaultIconWidth; }
    // The tile's own world bounds.
    Bounds bounds() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    float selectionScale() const { return mSelectionScale; }

    // Swells towards the selected size (or back) by 8 x iDeltaTime of the way; 100 snaps.
    void UpdateSize(float iDeltaTime);
    void UpdateAvatarStatus();
    void Update(float iDeltaTime);
    bool Raycast(const Ray& iRay) const;
    void Destroy();

    const Ref<SceneObject>& avatarObject() const { return mAvatarGO.get(); }
    const Ref<SceneObject>& iconObject() const { return mIconGO; }
    const Ref<SceneObject>& selectedFrame() const { return mSelectedFrameGO; }
    const Ref<SceneObject>& priceTag() const { return mPriceTagGO; }

private:
    void BuildPriceTag();

    const CharacterData* mCharacterData;
    OwnedSceneObject mAvatarGO;
    Ref<MeshRenderer> mRenderer;
    Ref<BoxCollider> mCollider;
    Ref<SceneObject> mIconGO;
    Ref<MeshRenderer> mIconRenderer;
    Ref<SceneObject> mSelectedFrameGO;
    Ref<SceneObject> mPriceTagGO;
    bool mSelected = false;
    glm::vec3 mSize = IconProportions;
    float mSelectionScale = 1.0f;
    AvatarStatus mAvatarStatus = AvatarStatus::None;
    // No grey a status gives, so the first status reaches the portrait.
    float mIconGrayscale = -1.0f;
    float mDefaultIconWidth = 0.0f;
};

}  // namespace grim
