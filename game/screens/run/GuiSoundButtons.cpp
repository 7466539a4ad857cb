/*
 * Mirrors two audio options of the active profile in a pair of textured buttons. The profile holds
 * the truth: a hit changes the option there, and UpdateState then reads both options back and
 * swaps whichever picture no longer fits. The cached states merely avoid needless texture changes.
 */
#include "game/screens/run/GuiSoundButtons.h"

#include "engine/core/SceneObject.h"
#include "game/framework/AudioOptions.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {

// Looked up afresh on each use, so a change of active profile is picked up; null when there is no
// profile or it has no options.
AudioOptions* ActiveAudioOptions() {
    PlayerProfile* profile = ProfileManager::profile();
    return profile ? profile->audioOptions.get() : nullptr;
}

GuiSoundButtons::ButtonState StateOf(bool iOn) { return iOn ? GuiSoundButtons::ButtonState::On : GuiSoundButtons::ButtonState::Off; }

}  // namespace

GuiSoundButtons::GuiSoundButtons(const Ref<SceneObject>& iRoot) : mRoot(GuiBuilders::CreateObject(iRoot, "Sound Buttons Root")) {
    mRoot->SetLayer(Layer);
    mSoundStateTextures = {ResourceUtils::LoadTexture(SoundOffTextureLocation), ResourceUtils::LoadTexture(SoundOnTextureLocation)};
    mMusicStateTextures = {ResourceUtils::LoadTexture(MusicOffTextureLocation), ResourceUtils::LoadTexture(MusicOnTextureLocation)};
    mSoundSwitchButton = GuiBuilders::LoadButton(mRoot.get(), ButtonSize, SoundOnTextureLocation);
    mMusicSwitchButton = GuiBuilders::LoadButton(mRoot.get(), ButtonSize, MusicOnTextureLocation);
    // Brings the object in line with mEnabled, which starts false. SetEnabled ignores an unchanged
    // value and would not hide it later.
    mRoot->SetActive(mEnabled);
}

void GuiSoundButtons::UpdateState() {
    const AudioOptions* options = ActiveAudioOptions();
    if (!options) return;
    SetSoundState(StateOf(options->sfxEnabled()));
    SetMusicState(StateOf(options->musicEnabled()));
}

void GuiSoundButtons::SetSoundState(ButtonState iState) {
    // The state starts as None, so the first On or Off gets past this check and sets the picture.
    if (iState == mSoundState) return;
    mSoundState = iState;
    mSoundSwitchButton->SetTexture(mSoundStateTextures[iState == ButtonState::On ? 1 : 0]);
}

void GuiSoundButtons::SetMusicState(ButtonState iState) {
    if (iState == mMusicState) return;
    mMusicState = iState;
    mMusicSwitchButton->SetTexture(mMusicStateTextures[iState == ButtonState::On ? 1 : 0]);
}

void GuiSoundButtons::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    mRoot->SetActive(iEnabled);
}

bool GuiSoundButtons::Raycast(const Ray& iRay) {
    AudioOptions* options = ActiveAudioOptions();
    if (!options) return false;
    // Sound is tested first, so a ray that hits both buttons flips sound alone.
    if (mSoundSwitchButton->Raycast(iRay)) {
        options->SetSfxEnabled(!options->sfxEnabled());
    } else if (mMusicSwitchButton->Raycast(iRay)) {
        options->SetMusicEnabled(!options->musicEnabled());
    } else {
        return false;
    }
    // Runs after the option has changed: with sound going from on to off, its picture is swapped
    // while the music state compares equal and is left alone.
    UpdateState();
    ProfileManager::SaveActiveProfile();
    return true;
}

}  // namespace grim
