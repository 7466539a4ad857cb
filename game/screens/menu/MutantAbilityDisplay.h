// The monster window's line naming the shown monster's ability: an icon left of the name, the pair
// centred on a fixed point (the window draws its own border lines). The monster window sets its
// ability and lock every frame; it hides itself for monsters without an ability.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/DefaultStats.h"
#include "game/screens/menu/CharacterAbilityDisplay.h"

namespace grim::CharacterWindowUI {

class MutantAbilityDisplay {
public:
    enum class LockedState { None = 0, Locked = 1, UnLocked = 2 };

    static constexpr const char* IconTextureLocation = CharacterAbilityDisplay::IconTextureLocation;

    MutantAbilityDisplay(const Ref<SceneObject>& iRoot, int iLayer);
    MutantAbilityDisplay(const MutantAbilityDisplay&) = delete;
    MutantAbilityDisplay& operator=(const MutantAbilityDisplay&) = delete;

    static Ref<SceneObject> CreateIcon(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer) {
        return CharacterAbilityDisplay::CreateIcon(iRoot, outRenderer);
    }

    DefaultStats::Ability displayedAbility() const { return mDisplayedCharacterAbility; }
    void SetDisplayedAbility(DefaultStats::Ability iAbility);
    const std::string& text() const { return mDisplayedText; }
    // Shown as given.
    void SetText(const std::string& iText);
    LockedState lockedState() const { return mLockedState; }
    void SetLockedState(LockedState iState);
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    void UpdateGuiPosition();
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& icon() const { return mIcon; }
    const TextMeshShadow& textMesh() const { return *mText; }

private:
    OwnedSceneObject mRoot;
    Ref<SceneObject> mIcon;
    Ref<MeshRenderer> mIconRenderer;
    std::unique_ptr<TextMeshShadow> mText;
    std::string mDisplayedText;
    LockedState mLockedState = LockedState::None;
    DefaultStats::Ability mDisplayedCharacterAbility = DefaultStats::Ability::None;
    bool mEnabled = true;
};

}  // namespace grim::CharacterWindowUI
