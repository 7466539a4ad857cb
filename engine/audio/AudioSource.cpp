/*
 * Turns component calls into backend calls on one voice, known by its id plus the serial of the
 * system that made it. Play and PlayOneShot go through PlayableSystem, which makes the voice if it
 * is missing; Stop, isPlaying and setting changes go through VoiceSystem and do nothing without a
 * voice. Awake makes the voice early, OnDisable silences it and OnDestroy gives it back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace grim {

namespace {
// Sources exist in tests of games without sound; one line says so instead of one per play.
bool sWarnedNoSystem = false;
}  // namespace

// The voice id and serial keep their defaults of 0, so the copy never shares a voice with the
// original and gets its own at Awake or at its first play.
AudioSource::AudioSource(const AudioSource& iOther)
    : ComponentOf<AudioSource>(iOther),
      mClip(iOther.mClip),
      mVolume(iOther.mVolume),
      mPitch(iOther.mPitch),
      mLoop(iOther.mLoop) {}

void AudioSource::SetVolume(float iVolume) {
    mVolume = std::clamp(iVolume, 0.0f, 1.0f);
    ApplySettings();
}

// The value is stored unclamped; the backends raise low values where they use them, the null one
// to 0 and the OpenAL one to 0.01.
void AudioSource::SetPitch(float iPitch) {
    mPitch = iPitch;
    ApplySettings();
}

void AudioSource::SetLoop(bool iLoop) {
    mLoop = iLoop;
    ApplySettings();
}

// Backends number their voices from 1, so an id alone could match another source's voice in a
// newer system. Comparing the serial rules that out.
AudioSystem* AudioSource::VoiceSystem() const {
    AudioSystem* system = AudioSystem::Find();
    return system && mVoice != 0 && system->serial() == mVoiceSerial ? system : nullptr;
}

AudioSystem* AudioSource::PlayableSystem(const char* iOperation) {
    AudioSystem* system = AudioSystem::Find();
    if (!system) {
        if (!sWarnedNoSystem) {
            sWarnedNoSystem = true;
            Log::Warning("AudioSource: no audio system is running; sounds are not played");
        }
        return nullptr;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("AudioSource: cannot ") + iOperation + " on a disabled audio source (" +
                     (HasSceneObject() ? sceneObject().name() : std::string("no object")) + ")");
        return nullptr;
    }
    // Reached when the source woke before this system existed, or when its voice belongs to an
    // earlier system.
    if (!VoiceSystem()) MakeVoice(*system);
    system->CheckListener();
    return system;
}

void AudioSource::MakeVoice(AudioSystem& ioSystem) {
    mVoice = ioSystem.backend().CreateVoice();
    mVoiceSerial = ioSystem.serial();
}

void AudioSource::ApplySettings() {
    if (AudioSystem* system = VoiceSystem()) system->backend().Apply(mVoice, {mVolume, mPitch, mLoop});
}

void AudioSource::Play() {
    if (!mClip) {
        Log::Warning("AudioSource: Play without a clip (" +
                     (HasSceneObject() ? sceneObject().name() : std::string("no object")) + ")");
        return;
    }
    if (AudioSystem* system = PlayableSystem("play")) system->backend().Play(mVoice, mClip, {mVolume, mPitch, mLoop});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& iClip, float iVolumeScale) {
    if (!iClip) {
        Log::Warning("AudioSource: PlayOneShot without a clip (" +
                     (HasSceneObject() ? sceneObject().name() : std::string("no object")) + ")");
        return;
    }
    if (AudioSystem* system = PlayableSystem("play a one-shot")) {
        system->backend().PlayOneShot(mVoice, iClip, {mVolume, mPitch, mLoop}, iVolumeScale);
    }
}

void AudioSource::Stop() {
    if (AudioSystem* system = VoiceSystem()) system->backend().Stop(mVoice);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = VoiceSystem();
    return system && system->backend().IsPlaying(mVoice);
}

void AudioSource::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("clip", mClip);
    ioVisitor.Field("volume", mVolume);
    ioVisitor.Field("pitch", mPitch);
    ioVisitor.Field("loop", mLoop);
}

void AudioSource::Awake() {
    if (AudioSystem* system = AudioSystem::Find(); system && !VoiceSystem()) MakeVoice(*system);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (AudioSystem* system = VoiceSystem()) system->backend().DestroyVoice(mVoice);
    // With the id at 0, VoiceSystem returns null, so a later Stop or setting change cannot use the
    // destroyed voice.
    mVoice = 0;
}

}  // namespace grim
