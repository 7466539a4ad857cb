// The character window's line naming the shown character's ability: an icon, the name in upper case
// and two border lines in the price class's colour. The window sets ability, lock and mode every
// frame; it hides itself for characters without an ability.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/core/Color.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/DefaultStats.h"

namespace grim::CharacterWindowUI {

class CharacterAbilityDisplay {
public:
    enum class LockedState { None = 0, Locked = 1, UnLocked = 2 };
    enum class Mode { None = 0, Blue = 1, Purple = 2, Gold = 3 };

    static constexpr const char* IconTextureLocation = "Gui/Prorotype/CharacterWindow/Ability Display/AbilityIcon";
    static constexpr const char* BoarderTextureLocation_Blue = "Gui/Prorotype/CharacterWindow/Ability Display/BoarderLine_Blue";
    static constexpr const char* BoarderTextureLocation_Pink = "Gui/Prorotype/CharacterWindow/Ability Display/BoarderLine_Pink";
    static constexpr const char* BoarderTextureLocation_Gold = "Gui/Prorotype/CharacterWindow/Ability Display/BoarderLine_Gold";
    static const Color ColorBlue;
    static const Color ColorPurple;
    static const Color ColorGold;
    // The ability names' green.
    static const Color TextColor;

    CharacterAbilityDisplay(const Ref<SceneObject>& iRoot, int iLayer);
    CharacterAbilityDisplay(const CharacterAbilityDisplay&) = delete;
    CharacterAbilityDisplay& operator=(const CharacterAbilityDisplay&) = delete;

    // The ability icon under iRoot on its layer (the monster's display uses it too).
    static Ref<SceneObject> CreateIcon(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer);
    Ref<SceneObject> CreateBoarders(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer);
    // "" for None, else the localized text of "Ability_" + the member name.
    static std::string AbilityText(DefaultStats::Ability iAbility);

    DefaultStats::Ability displayedAbility() const { return mDisplayedCharacterAbility; }
    // On a change: the text, and the display shown for every ability but None.
    void SetDisplayedAbility(DefaultStats::Ability iAbility);
    const std::string& text() const { return mDisplayedText; }
    // Shown in upper case.
    void SetText(const std::string& iText);
    LockedState lockedState() const { return mLockedState; }
    void SetLockedState(LockedState iState);
    Mode mode() const { return mMode; }
    // Throws ArgumentOutOfRangeError naming "value" for anything but Blue, Purple and Gold.
    void SetMode(Mode iMode);
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    void UpdateGuiPosition();
    // Keeps the line left of the world x iRightEnd (the character window's boost column): both
    // borders are shortened about their middle, and a text too long is broken at its middle space,
    // then made smaller if one of its lines is still too long. Full size comes back where it fits.
    void FitLeftOf(float iRightEnd);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    // No caller: the colour of a price class.
    static Color GetModeColor(Mode iMode);

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& icon() const { return mIcon; }
    const Ref<SceneObject>& upperBoarder() const { return mBoarderUpperGO; }
    const Ref<SceneObject>& lowerBoarder() const { return mBoarderLowerGO; }
    const TextMeshShadow& textMesh() const { return *mText; }

private:
    void PlaceText();
    void FitText();

    OwnedSceneObject mRoot;
    Ref<SceneObject> mIcon;
    Ref<MeshRenderer> mIconRenderer;
    Ref<SceneObject> mBoarderUpperGO;
    Ref<SceneObject> mBoarderLowerGO;
    Ref<MeshRenderer> mBoarderUpperRenderer;
    Ref<MeshRenderer> mBoarderLowerRenderer;
    // The lines' full length and the text's full size, as built.
    glm::vec3 mBoarderScale{1.0f};
    glm::vec3 mTextScale{1.0f};
    float mRightEnd = std::numeric_limits<float>::infinity();
    std::unique_ptr<TextMeshShadow> mText;
    std::shared_ptr<Texture> mBorderTextureBlue;
    std::shared_ptr<Texture> mBorderTexturePink;
    std::shared_ptr<Texture> mBorderTextureGold;
    std::string mDisplayedText;
    LockedState mLockedState = LockedState::None;
    DefaultStats::Ability mDisplayedCharacterAbility = DefaultStats::Ability::None;
    bool mEnabled = true;
    Mode mMode = Mode::None;
};

}  // namespace grim::CharacterWindowUI
