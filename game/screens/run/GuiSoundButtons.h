// The pause screen's two switches for the game's sound effects and music, showing and flipping the
// active profile's audio options. Built, placed, shown and hit-tested by PauseGui.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/gui/GuiButton.h"

namespace grim {

class GuiSoundButtons {
public:
    enum class ButtonState { None = 0, Off = 1, On = 2 };

    static constexpr int Layer = 5;
    static constexpr float ButtonSize = 0.125f;
    static constexpr const char* SoundOffTextureLocation = "Gui/Prorotype/Buttons/Button_SoundOff_Inactive";
    static constexpr const char* SoundOnTextureLocation = "Gui/Prorotype/Buttons/Button_SoundOn_Inactive";
    static constexpr const char* MusicOffTextureLocation = "Gui/Prorotype/Buttons/Button_MusicOff_Inactive";
    static constexpr const char* MusicOnTextureLocation = "Gui/Prorotype/Buttons/Button_MusicOn_Inactive";

    explicit GuiSoundButtons(const Ref<SceneObject>& iRoot);

    // Shows the active profile's options; nothing without a profile or its audio options.
    void UpdateState();
    ButtonState soundState() const { return mSoundState; }
    void SetSoundState(ButtonState iState);
    ButtonState musicState() const { return mMusicState; }
    void SetMusicState(ButtonState iState);
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);

    glm::vec3 soundButtonPosition() const { return mSoundSwitchButton->position(); }
    void SetSoundButtonPosition(const glm::vec3& iPosition) { mSoundSwitchButton->SetPosition(iPosition); }
    glm::vec3 musicButtonPosition() const { return mMusicSwitchButton->position(); }
    void SetMusicButtonPosition(const glm::vec3& iPosition) { mMusicSwitchButton->SetPosition(iPosition); }
    // The sound button's.
    Bounds bounds() const { return mSoundSwitchButton->bounds(); }

    // A hit flips the option it shows, shows it and saves the profile, so the choice outlives the
    // run; true after a flip.
    bool Raycast(const Ray& iRay);

    GuiButton& soundSwitchButton() const { return *mSoundSwitchButton; }
    GuiButton& musicSwitchButton() const { return *mMusicSwitchButton; }

private:
    OwnedSceneObject mRoot;
    std::unique_ptr<GuiButton> mSoundSwitchButton;
    std::unique_ptr<GuiButton> mMusicSwitchButton;
    // Index 0 off, 1 on.
    std::array<std::shared_ptr<Texture>, 2> mSoundStateTextures;
    std::array<std::shared_ptr<Texture>, 2> mMusicStateTextures;
    ButtonState mSoundState = ButtonState::None;
    ButtonState mMusicState = ButtonState::None;
    bool mEnabled = false;
};

}  // namespace grim
