#include "game/framework/SoundLooperSource.h"

namespace grim {

SoundLooperSource::SoundLooperSource(Type iType) : mType(iType) {}

void SoundLooperSource::SetVolume(float iVolume) { mVolume = iVolume; }

void SoundLooperSource::SetEnabled(bool iEnabled) { mEnabled = iEnabled; }

void SoundLooperSource::UpdateAudioOptions(const std::shared_ptr<AudioOptions>&) {}

void SoundLooperSource::Destroy() {}

}  // namespace grim
