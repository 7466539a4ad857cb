/*
 * Keeps a listener's presence in the live audio system in step with its enabled state. Enabling
 * adds it and stores that system's serial; later volume changes and disabling reach a system only
 * if its serial still matches.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace grim {

void AudioListener::SetVolume(float iVolume) {
    mVolume = std::clamp(iVolume, 0.0f, 1.0f);
    if (AudioSystem* system = AudioSystem::Find(); system && system->serial() == mRegisteredSerial) {
        // Re-adding refreshes the gain without changing the order of listeners.
        system->AddListener(*this);
    }
}

void AudioListener::VisitFields(FieldVisitor& ioVisitor) { ioVisitor.Field("volume", mVolume); }

void AudioListener::OnEnable() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    mRegisteredSerial = system->serial();
    system->AddListener(*this);
}

void AudioListener::OnDisable() {
    AudioSystem* system = AudioSystem::Find();
    if (system && system->serial() == mRegisteredSerial) system->RemoveListener(*this);
    // Serials start at 1, so 0 matches no system and SetVolume on a disabled listener just stores
    // the value.
    mRegisteredSerial = 0;
}

}  // namespace grim
