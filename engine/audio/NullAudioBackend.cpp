/*
 * Simulates playback without a device. Play and PlayOneShot place a sound at position 0 in a voice
 * and log it; Update moves the positions on and removes sounds that reach the end of their clip,
 * so without Update nothing ends by itself. Calls with an unknown voice id do nothing. Name
 * strings circulate between the log and a pool of spares.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace grim {

namespace {
// Room for a clip name; a longer one grows its buffer once.
constexpr size_t NameRoom = 48;
}  // namespace

// The pool starts with one name buffer per log slot, so filling the log up to MaxPlays needs no
// new buffers for names that fit in NameRoom.
NullAudioBackend::NullAudioBackend() {
    mPlays.reserve(MaxPlays);
    mSpareNames.resize(MaxPlays);
    for (std::string& name : mSpareNames) name.reserve(NameRoom);
}

void NullAudioBackend::ClearPlays() {
    // The names move to the pool first, because clearing the log would free their buffers.
    for (AudioPlayRecord& record : mPlays) mSpareNames.push_back(std::move(record.clip));
    mPlays.clear();
}

AudioBackend::VoiceId NullAudioBackend::CreateVoice() {
    const VoiceId voice = mNextVoice++;
    mVoices[voice].oneShots.reserve(OneShotRoom);
    return voice;
}

void NullAudioBackend::DestroyVoice(VoiceId iVoice) { mVoices.erase(iVoice); }

void NullAudioBackend::Play(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip,
                            const AudioVoiceSettings& iSettings) {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end() || !iClip) return;
    found->second.settings = iSettings;
    // Replaces any clip already playing, so a second Play restarts from 0, while the voice's
    // one-shots go on.
    found->second.main = Sound{iClip, 0.0f, 1.0f};
    Record(iVoice, *iClip, iSettings, 1.0f, false);
}

void NullAudioBackend::PlayOneShot(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip,
                                   const AudioVoiceSettings& iSettings, float iVolumeScale) {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end() || !iClip) return;
    found->second.settings = iSettings;
    found->second.oneShots.push_back(Sound{iClip, 0.0f, iVolumeScale});
    Record(iVoice, *iClip, iSettings, iVolumeScale, true);
}

void NullAudioBackend::Stop(VoiceId iVoice) {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end()) return;
    found->second.main.reset();
    found->second.oneShots.clear();
}

void NullAudioBackend::Apply(VoiceId iVoice, const AudioVoiceSettings& iSettings) {
    auto found = mVoices.find(iVoice);
    if (found != mVoices.end()) found->second.settings = iSettings;
}

bool NullAudioBackend::IsPlaying(VoiceId iVoice) const {
    auto found = mVoices.find(iVoice);
    return found != mVoices.end() && (found->second.main || !found->second.oneShots.empty());
}

size_t NullAudioBackend::SoundingCount() const {
    size_t count = 0;
    for (const auto& [id, voice] : mVoices) count += (voice.main ? 1u : 0u) + voice.oneShots.size();
    return count;
}

void NullAudioBackend::Update(float iUnscaledDelta) {
    for (auto& [id, voice] : mVoices) {
        // One pitch drives the clip and the one-shots of a voice. At pitch 2, a step of 0.5 s
        // advances them by 1 s; a negative pitch counts as 0 and holds them in place.
        const float advance = iUnscaledDelta * std::max(voice.settings.pitch, 0.0f);
        if (voice.main) {
            Sound& sound = *voice.main;
            const float length = sound.clip->length();
            sound.position += advance;
            if (sound.position >= length) {
                // The overshoot is kept so a loop stays in time: position 2.3 in a 2.0 s clip
                // continues at 0.3. A clip of length 0 ends even when looping, since fmod by 0
                // gives NaN, which would never again compare as past the end.
                if (voice.settings.loop && length > 0.0f) {
                    sound.position = std::fmod(sound.position, length);
                } else {
                    voice.main.reset();
                }
            }
        }
        for (Sound& sound : voice.oneShots) sound.position += advance;
        std::erase_if(voice.oneShots, [](const Sound& iSound) { return iSound.position >= iSound.clip->length(); });
    }
}

void NullAudioBackend::Record(VoiceId iVoice, const AudioClip& iClip, const AudioVoiceSettings& iSettings,
                              float iVolumeScale, bool iOneShot) {
    // With room for 1024 plays, a full log drops records 0 to 511 and moves 512 to 1023 to the
    // front, so indexes into plays() shift. The dropped names go back to the pool before the erase
    // overwrites them.
    if (mPlays.size() == MaxPlays) {
        const auto dropped = mPlays.begin() + MaxPlays / 2;
        for (auto record = mPlays.begin(); record != dropped; ++record) mSpareNames.push_back(std::move(record->clip));
        mPlays.erase(mPlays.begin(), dropped);
    }
    AudioPlayRecord& record = mPlays.emplace_back();
    if (!mSpareNames.empty()) {
        record.clip = std::move(mSpareNames.back());
        mSpareNames.pop_back();
    }
    // Copies the text into the borrowed buffer, whose capacity is reused.
    record.clip.assign(iClip.name());
    // A volume of 0.5 with a scale of 0.5 is logged as 0.25. The master gain is not part of it.
    record.volume = iSettings.volume * iVolumeScale;
    record.pitch = iSettings.pitch;
    record.loop = iOneShot ? false : iSettings.loop;
    record.oneShot = iOneShot;
    record.voice = iVoice;
    record.frame = Engine::Exists() ? Engine::Current().time().frameCount() : 0;
}

}  // namespace grim
