/*
 * Owns a scene object with one looping audio source and plays it only while the caller's switch,
 * the matching player option and a clip are all present. Changes to either switch go through
 * ApplyState, which starts or stops the source to match. The options' change event keeps the
 * playback flag current until Destroy, which the destructor also calls, ends the subscription and
 * releases the object.
 */
#include "game/framework/SoundLooperSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/framework/AudioOptions.h"

namespace grim {

SoundLooperSource::SoundLooperSource(std::shared_ptr<AudioClip> iClip, Type iType,
                                     std::shared_ptr<AudioOptions> iAudioOptions, const Ref<SceneObject>& iParent,
                                     DestroyCallback iOnDestroy)
    : mClip(std::move(iClip)), mType(iType), mAudioOptions(std::move(iAudioOptions)), mOnDestroy(std::move(iOnDestroy)) {
    const std::string name = "Audio Source Loop (" + (mClip ? mClip->name() : std::string()) + ")";
    SceneObject* parent = iParent.get();
    mRoot = OwnedSceneObject(Engine::Current().scene().CreateObject(name, parent ? &parent->transform() : nullptr));
    mRoot->transform().SetLocalPosition(glm::vec3(0.0f));
    mAudioSource = mRoot->AddComponent<AudioSource>();
    mAudioSource->SetClip(mClip);
    mAudioSource->SetVolume(1.0f);
    mAudioSource->SetLoop(true);
    Subscribe();
    // Only stores the flag; nothing plays until a later change of either switch reaches
    // ApplyState.
    mPlaybackEnabled = OptionsFlag();
}

SoundLooperSource::~SoundLooperSource() { Destroy(); }

// Does not call ApplyState, so a clip given to an idle looper waits for the next switch change.
void SoundLooperSource::SetClip(std::shared_ptr<AudioClip> iClip) {
    mClip = std::move(iClip);
    if (mAudioSource) mAudioSource->SetClip(mClip);
}

float SoundLooperSource::volume() const { return mAudioSource ? mAudioSource->volume() : 0.0f; }

void SoundLooperSource::SetVolume(float iVolume) {
    if (mAudioSource) mAudioSource->SetVolume(iVolume);
}

float SoundLooperSource::pitch() const { return mAudioSource ? mAudioSource->pitch() : 1.0f; }

void SoundLooperSource::SetPitch(float iPitch) {
    if (mAudioSource) mAudioSource->SetPitch(iPitch);
}

void SoundLooperSource::SetEnabled(bool iEnabled) {
    mEnabled = iEnabled;
    ApplyState();
}

void SoundLooperSource::SetPlaybackEnabled(bool iPlaybackEnabled) {
    mPlaybackEnabled = iPlaybackEnabled;
    ApplyState();
}

bool SoundLooperSource::isPlaying() const { return mAudioSource && mAudioSource->isPlaying(); }

void SoundLooperSource::UpdateAudioOptions(const std::shared_ptr<AudioOptions>& iAudioOptions) {
    // Subscribing again after Destroy would leave the options with a callback into a finished
    // looper.
    if (mDestroyed) return;
    Unsubscribe();
    mAudioOptions = iAudioOptions;
    Subscribe();
    SetPlaybackEnabled(OptionsFlag());
}

void SoundLooperSource::Destroy() {
    if (mDestroyed) return;
    // Set before the callback runs, so a callback that calls Destroy again returns at once. The
    // source and root are still there while it runs and are released afterwards.
    mDestroyed = true;
    Unsubscribe();
    if (mOnDestroy) mOnDestroy(*this);
    mAudioSource.Reset();
    mRoot.Reset();
}

void SoundLooperSource::Subscribe() {
    if (mAudioOptions) mOptionsChanged = mAudioOptions->Changed.Add([this] { OnAudioOptionsChanged(); });
}

void SoundLooperSource::Unsubscribe() {
    mOptionsChanged.Reset();
}

bool SoundLooperSource::OptionsFlag() const {
    // No options counts as switched off, so the looper stays silent.
    if (!mAudioOptions) return false;
    return mType == Type::Music ? mAudioOptions->musicEnabled() : mAudioOptions->sfxEnabled();
}

void SoundLooperSource::OnAudioOptionsChanged() {
    const bool flag = OptionsFlag();
    // The event may concern the other option, so an unchanged flag is ignored.
    if (flag != mPlaybackEnabled) SetPlaybackEnabled(flag);
}

void SoundLooperSource::ApplyState() {
    AudioSource* source = mAudioSource.get();
    if (!source) return;
    if (mEnabled && mPlaybackEnabled && mClip) {
        // Play is skipped while already playing, so repeated calls do not restart the loop.
        if (!source->isPlaying()) source->Play();
    } else if (source->isPlaying()) {
        source->Stop();
    }
}

}  // namespace grim
