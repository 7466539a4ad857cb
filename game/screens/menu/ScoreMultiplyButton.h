// The character window's score-multiplier control at the bottom left: the player's global multiplier
// as a label, the button that buys the shown character's next multiplier level for coins, and a "+1"
// badge saying what one level adds. The character window owns one and refreshes it every frame.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiScoreMultiplier.h"
#include "game/framework/gui/IRaycasteble.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/CastleManager.h"
#include "game/player/CharacterData.h"
#include "game/player/ICharacterProgression.h"

namespace grim::CharacterWindowUI {

class ScoreMultiplyButton : public IRaycasteble {
public:
    static constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";
    static constexpr const char* BestOfferBackplateLocation = "Gui/Prorotype/Buttons/Button_BestOffer_Backplate";
    static constexpr int MaxLevel = 10;

    explicit ScoreMultiplyButton(const Ref<SceneObject>& iRoot);
    ~ScoreMultiplyButton() override;
    ScoreMultiplyButton(const ScoreMultiplyButton&) = delete;
    ScoreMultiplyButton& operator=(const ScoreMultiplyButton&) = delete;

    // The "+1" badge under iRoot: a plaque with the text beside it (a child of the turned plaque
    // would be turned with it). Returns the badge's object.
    Ref<SceneObject> InitializeBestOfferObjects(const Ref<SceneObject>& iRoot);

    // Shown only for an owned character (null iProgression hides it); the button is rebuilt only
    // when the level or its affordability changes.
    void Update(const CharacterData* iData, const ICharacterProgression* iProgression, int iGlobalMultiplier);
    void RebuildButton(int iLevel, bool iCanAfford, bool iIsMax);
    void UpdateGuiPosition();

    int globalMultiplier() const { return mGlobalMultiplier; }
    // On a change, the label reads the profile's multiplier anew (not the value given).
    void SetGlobalMultiplier(int iValue);
    bool enable() const { return mEnabled; }
    void SetEnable(bool iEnable);
    bool plusIconEnabled() const { return mPlusIconEnabled; }
    void SetPlusIconEnabled(bool iEnable);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    // False without a button.
    bool Raycast(const Ray& iRay) const override;

    GuiComplexButton* button() const { return mButton.get(); }
    const GuiScoreMultiplier& multiplier() const { return *mMultiplier; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& plusOneIcon() const { return mPlusOneIcon; }
    int displayedLevel() const { return mDisplayedMultiLevel; }
    bool displayedAsAvailable() const { return mDisplayedAsAvailable; }

private:
    OwnedSceneObject mRoot;
    std::unique_ptr<GuiScoreMultiplier> mMultiplier;
    std::unique_ptr<GuiComplexButton> mButton;
    bool mEnabled = true;
    int mDisplayedMultiLevel = -1;
    int mGlobalMultiplier = -1;
    bool mDisplayedAsAvailable = false;
    Ref<SceneObject> mPlusOneIcon;
    Ref<SceneObject> mPlusOnePlaque;
    std::unique_ptr<TextMeshShadow> mPlusOneText;
    bool mPlusIconEnabled = true;
    // Kept between frames, so the affordability check does not allocate every frame.
    std::vector<CastleManager::PriceConstructor> mInsufficientResources;
};

}  // namespace grim::CharacterWindowUI
