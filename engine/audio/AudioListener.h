// The ears of the scene: while enabled it makes the audio system audible at its volume. The game
// puts one on its sound object; with none enabled every sound plays unheard.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace grim {

class AudioListener : public ComponentOf<AudioListener> {
public:
    AudioListener() = default;
    // A copy is registered nowhere until it is enabled.
    AudioListener(const AudioListener& iOther) : ComponentOf<AudioListener>(iOther), mVolume(iOther.mVolume) {}

    // 0..1, over every sound.
    float volume() const { return mVolume; }
    void SetVolume(float iVolume);

    void VisitFields(FieldVisitor& ioVisitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float mVolume = 1.0f;
    // The system this listener is registered with (by serial), so a newer system is never told to drop it.
    uint64_t mRegisteredSerial = 0;
};

}  // namespace grim
