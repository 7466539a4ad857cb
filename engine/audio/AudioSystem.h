// The sound output of one running game: owns the backend (the null one unless the app gives
// another), knows the enabled audio listener and steps the backend between frames. Audio sources
// and listeners reach the live system through Find; without one they play nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace grim {

class AudioListener;
class Engine;

class AudioSystem {
public:
    // A null backend means the null (recording, silent) one.
    explicit AudioSystem(std::unique_ptr<AudioBackend> iBackend = nullptr);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live system, or null.
    static AudioSystem* Find();

    AudioBackend& backend() { return *mBackend; }
    // Tells apart systems created one after another, so a source never uses a voice of an older one.
    uint64_t serial() const { return mSerial; }

    // Adds the between-frames step to the engine's last phase; harmless if this system dies first.
    void AttachTo(Engine& iEngine);
    void Update(float iUnscaledDelta);

    // Called by AudioListener when it is enabled and disabled; the first enabled one is heard.
    void AddListener(AudioListener& iListener);
    void RemoveListener(AudioListener& iListener);
    AudioListener* listener() const { return mListeners.empty() ? nullptr : mListeners.front(); }
    // Called by a source that starts a sound: warns once when nothing can hear it.
    void CheckListener();

private:
    void ApplyMasterGain();

    std::unique_ptr<AudioBackend> mBackend;
    std::vector<AudioListener*> mListeners;
    std::shared_ptr<AudioSystem*> mSelf;
    uint64_t mSerial;
    bool mWarnedNoListener = false;
    bool mWarnedSecondListener = false;
};

}  // namespace grim
