// The two arrows at the screen's edges of the character and monster windows, with the shown
// character's name between them. Each window owns one, lays it out at a height and asks it which
// arrow a tap hit; the tutorial's highlight popup can move it.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/IPositionable.h"

namespace grim::CharacterWindowUI {

class CharacterArrowSelector : public IPositionable {
public:
    enum class ArrowRaycast { None = 0, Left = 1, Right = 2 };

    static constexpr const char* CharacterArrow = "Gui/Prorotype/Menu Gui/AvatarSelection_SliderArrow";
    static constexpr float ArrowSize = 0.1f;
    static constexpr float OffsetBorder = 0.1f;

    CharacterArrowSelector(const Ref<SceneObject>& iRoot, const Ref<Camera>& iGuiCamera, int iLayer);
    ~CharacterArrowSelector() override = default;
    CharacterArrowSelector(const CharacterArrowSelector&) = delete;
    CharacterArrowSelector& operator=(const CharacterArrowSelector&) = delete;

    bool displayArrows() const { return mArrowsEnabled; }
    // Hidden arrows are never hit.
    void SetDisplayArrows(bool iDisplay);
    glm::vec3 position() const override;
    void SetPosition(const glm::vec3& iPosition) override;
    // The arrows at the view's edges and the name between them, all at height iYPosition.
    void UpdateGuiPositions(float iYPosition);
    // Shown in upper case.
    void DisplayCharacterName(const std::string& iName);
    // The previous arrow is tested first.
    ArrowRaycast Raycast(const Ray& iRay) const;

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    GuiButton& previousButton() const { return *mPrevCharacterButton; }
    GuiButton& nextButton() const { return *mNextCharacterButton; }
    const Ref<TextMesh>& nameText() const { return mCharacterNameText; }

private:
    void CreateArrowButtons();
    void CreateNameText();
    std::unique_ptr<GuiButton> CreateArrow(const std::shared_ptr<Texture>& iTexture, float iSize);

    Ref<Camera> mGuiCamera;
    OwnedSceneObject mRoot;
    std::unique_ptr<GuiButton> mPrevCharacterButton;
    std::unique_ptr<GuiButton> mNextCharacterButton;
    Ref<TextMesh> mCharacterNameText;
    bool mArrowsEnabled = true;
};

}  // namespace grim::CharacterWindowUI
