// The player's music and sound switches and volumes, stored in the profile. Every setter announces
// itself through Changed, also when the value stays, so the sound loops follow the options at once.
#pragma once

#include "engine/core/CallbackList.h"

namespace grim {

class AudioOptions {
public:
    bool musicEnabled() const { return mMusicEnabled; }
    void SetMusicEnabled(bool iEnabled) { Store(mMusicEnabled, iEnabled); }
    bool sfxEnabled() const { return mSfxEnabled; }
    void SetSfxEnabled(bool iEnabled) { Store(mSfxEnabled, iEnabled); }
    float musicVolume() const { return mMusicVolume; }
    void SetMusicVolume(float iVolume) { Store(mMusicVolume, iVolume); }
    float sfxVolume() const { return mSfxVolume; }
    void SetSfxVolume(float iVolume) { Store(mSfxVolume, iVolume); }

    CallbackList<> Changed;

private:
    template <typename T>
    void Store(T& outField, T iValue) {
        outField = iValue;
        Changed.Raise();
    }

    bool mMusicEnabled = true;
    bool mSfxEnabled = true;
    float mMusicVolume = 1.0f;
    float mSfxVolume = 1.0f;
};

}  // namespace grim
