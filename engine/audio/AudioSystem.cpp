/*
 * Makes the most recently created system the one Find returns, and keeps the backend's master gain
 * at the volume of the first listener in the list, or 0 when the list is empty. The gain is set
 * again whenever a listener is added or removed and at every Update.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace grim {

namespace {
AudioSystem* sCurrent = nullptr;
uint64_t sNextSerial = 1;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> iBackend)
    : mBackend(iBackend ? std::move(iBackend) : std::make_unique<NullAudioBackend>()),
      mSelf(std::make_shared<AudioSystem*>(this)),
      mSerial(sNextSerial++) {
    sCurrent = this;
    ApplyMasterGain();
}

AudioSystem::~AudioSystem() {
    *mSelf = nullptr;
    // A newer system may have taken over as the current one, and it must stay findable when an
    // older one dies.
    if (sCurrent == this) sCurrent = nullptr;
}

AudioSystem* AudioSystem::Find() { return sCurrent; }

void AudioSystem::AttachTo(Engine& iEngine) {
    // The stage holds a shared cell instead of this. The destructor nulls the pointer in the cell,
    // so a stage that outlives the system does nothing.
    std::shared_ptr<AudioSystem*> self = mSelf;
    iEngine.AddStage(FramePhase::Draw, [self, &iEngine] {
        if (AudioSystem* system = *self) system->Update(iEngine.time().unscaledDeltaTime());
    });
}

void AudioSystem::Update(float iUnscaledDelta) {
    ApplyMasterGain();
    mBackend->Update(iUnscaledDelta);
}

void AudioSystem::AddListener(AudioListener& iListener) {
    if (std::find(mListeners.begin(), mListeners.end(), &iListener) != mListeners.end()) {
        ApplyMasterGain();
        return;
    }
    mListeners.push_back(&iListener);
    if (mListeners.size() > 1 && !mWarnedSecondListener) {
        mWarnedSecondListener = true;
        Log::Warning("AudioListener: more than one audio listener is enabled; only the first is heard");
    }
    ApplyMasterGain();
}

void AudioSystem::RemoveListener(AudioListener& iListener) {
    // If the heard listener goes, the next one in enabling order takes its place at its own
    // volume.
    std::erase(mListeners, &iListener);
    ApplyMasterGain();
}

void AudioSystem::CheckListener() {
    if (!mListeners.empty() || mWarnedNoListener) return;
    mWarnedNoListener = true;
    Log::Warning("AudioSource: no audio listener is enabled; sounds play unheard");
}

void AudioSystem::ApplyMasterGain() {
    const AudioListener* heard = listener();
    mBackend->SetMasterGain(heard ? heard->volume() : 0.0f);
}

}  // namespace grim
