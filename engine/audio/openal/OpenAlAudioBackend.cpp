/*
 * Plays voices through OpenAL, with one OpenAL source per sound and one buffer per clip, cached by
 * the clip's address. Play and PlayOneShot take a buffer from BufferFor and a source from
 * NewSource, then attach, configure and start it. Update releases sources that have finished and
 * buffers whose clip is gone. The AL calls act on the current context, so Create makes it current
 * before the backend is built.
 */
#include "engine/audio/openal/OpenAlAudioBackend.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace grim {

namespace {
// OpenAL rejects a pitch of zero or below; the slowest rate it is given instead.
constexpr float MinimumPitch = 0.01f;
}  // namespace

// A failure undoes what was opened so far, the context before its device, and returns null. On
// success the backend owns both handles and closes them in its destructor.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Create() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::CreateOrSilent() {
    if (std::unique_ptr<OpenAlAudioBackend> backend = Create()) return backend;
    Log::Warning("Audio: no audio device could be opened; the game runs silent");
    return std::make_unique<NullAudioBackend>();
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* iDevice, ALCcontext* iContext)
    : mDevice(iDevice), mContext(iContext) {}

// The order matters. Sources go first because OpenAL refuses to delete a buffer that is still
// attached to one; buffers go while the context is still current; the context goes before its
// device.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (auto& [id, voice] : mVoices) {
        Release(voice.main);
        for (Sound& sound : voice.oneShots) Release(sound);
    }
    for (auto& [clip, buffer] : mBuffers) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(mContext);
    alcCloseDevice(mDevice);
}

// Uploads a clip on its first play and returns the cached buffer afterwards. A result of 0 means
// the upload failed; failures are not cached, so the next play tries again.
unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& iClip) {
    auto found = mBuffers.find(iClip.get());
    // The same address may belong to a newer clip once the old one is gone.
    if (found != mBuffers.end() && found->second.clip.lock() == iClip) return found->second.buffer;
    // The entry belongs to a dead clip, so its samples are not those of iClip. No source still
    // uses the buffer, because a sound holds its clip alive until Release has detached it.
    if (found != mBuffers.end()) {
        alDeleteBuffers(1, &found->second.buffer);
        mBuffers.erase(found);
    }
    // Reading the error also clears it, so the check after the upload does not pick up one left by
    // an earlier call.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = iClip->data();
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
    // Any channel count other than 2 is passed as mono.
    alBufferData(buffer, iClip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), iClip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("Audio: unable to load the clip " + iClip->name() + " into OpenAL");
        return 0;
    }
    mBuffers[iClip.get()] = Buffer{iClip, buffer};
    return buffer;
}

unsigned OpenAlAudioBackend::NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!mWarnedOutOfSources) {
            mWarnedOutOfSources = true;
            Log::Warning("Audio: OpenAL has no free source; sounds are dropped");
        }
        return 0;
    }
    // Sounds are not positional: every source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return source;
}

// Looping is a separate argument because the settings carry the loop flag of the main clip, while
// one-shots pass false and play once.
void OpenAlAudioBackend::Configure(const Sound& iSound, const AudioVoiceSettings& iSettings, bool iLoop) const {
    // A volume of 0.5 with a scale of 0.5 gives a gain of 0.25. OpenAL rejects negative gains, so
    // a negative scale becomes silence.
    alSourcef(iSound.source, AL_GAIN, std::max(iSettings.volume * iSound.volumeScale, 0.0f));
    alSourcef(iSound.source, AL_PITCH, std::max(iSettings.pitch, MinimumPitch));
    alSourcei(iSound.source, AL_LOOPING, iLoop ? AL_TRUE : AL_FALSE);
}

// Gives the OpenAL source back and resets the sound to empty, with source 0 and no clip. Calling
// it on an empty sound makes no AL calls.
void OpenAlAudioBackend::Release(Sound& ioSound) {
    if (ioSound.source != 0) {
        alSourceStop(ioSound.source);
        // The buffer is detached before the clip reference is dropped, so it can be deleted once
        // no clip needs it.
        alSourcei(ioSound.source, AL_BUFFER, 0);
        alDeleteSources(1, &ioSound.source);
    }
    ioSound = Sound{};
}

bool OpenAlAudioBackend::Sounding(const Sound& iSound) const {
    if (iSound.source == 0) return false;
    // If the query fails, the state stays at stopped and the sound counts as finished.
    ALint state = AL_STOPPED;
    alGetSourcei(iSound.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

AudioBackend::VoiceId OpenAlAudioBackend::CreateVoice() {
    const VoiceId voice = mNextVoice++;
    mVoices[voice].oneShots.reserve(OneShotRoom);
    return voice;
}

void OpenAlAudioBackend::DestroyVoice(VoiceId iVoice) {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end()) return;
    Release(found->second.main);
    for (Sound& sound : found->second.oneShots) Release(sound);
    mVoices.erase(found);
}

void OpenAlAudioBackend::Play(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip,
                              const AudioVoiceSettings& iSettings) {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end() || !iClip) return;
    Voice& voice = found->second;
    voice.settings = iSettings;
    // The old clip stops first, which frees its source for NewSource to use. If the buffer or
    // source then cannot be had, the voice is left without a main clip.
    Release(voice.main);
    const unsigned buffer = BufferFor(iClip);
    if (buffer == 0) return;
    voice.main.source = NewSource();
    if (voice.main.source == 0) return;
    // This reference keeps the clip alive while its buffer is in use, since Update deletes the
    // buffers of expired clips.
    voice.main.clip = iClip;
    alSourcei(voice.main.source, AL_BUFFER, static_cast<ALint>(buffer));
    Configure(voice.main, iSettings, iSettings.loop);
    alSourcePlay(voice.main.source);
}

void OpenAlAudioBackend::PlayOneShot(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip,
                                     const AudioVoiceSettings& iSettings, float iVolumeScale) {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end() || !iClip) return;
    Voice& voice = found->second;
    voice.settings = iSettings;
    const unsigned buffer = BufferFor(iClip);
    if (buffer == 0) return;
    Sound sound{NewSource(), iClip, iVolumeScale};
    // Only the new one-shot is dropped; those already sounding on the voice go on.
    if (sound.source == 0) return;
    alSourcei(sound.source, AL_BUFFER, static_cast<ALint>(buffer));
    Configure(sound, iSettings, false);
    alSourcePlay(sound.source);
    voice.oneShots.push_back(std::move(sound));
}

void OpenAlAudioBackend::Stop(VoiceId iVoice) {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end()) return;
    Release(found->second.main);
    for (Sound& sound : found->second.oneShots) Release(sound);
    found->second.oneShots.clear();
}

void OpenAlAudioBackend::Apply(VoiceId iVoice, const AudioVoiceSettings& iSettings) {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end()) return;
    Voice& voice = found->second;
    voice.settings = iSettings;
    if (voice.main.source != 0) Configure(voice.main, iSettings, iSettings.loop);
    // Each one-shot keeps its own scale: at scale 0.5, lowering the volume from 1 to 0.5 takes its
    // gain from 0.5 to 0.25.
    for (const Sound& sound : voice.oneShots) Configure(sound, iSettings, false);
}

bool OpenAlAudioBackend::IsPlaying(VoiceId iVoice) const {
    auto found = mVoices.find(iVoice);
    if (found == mVoices.end()) return false;
    const Voice& voice = found->second;
    return Sounding(voice.main) ||
           std::any_of(voice.oneShots.begin(), voice.oneShots.end(), [this](const Sound& s) { return Sounding(s); });
}

// OpenAL applies the listener's gain on top of each source's own, so sounding sources need no
// change.
void OpenAlAudioBackend::SetMasterGain(float iGain) { alListenerf(AL_GAIN, std::max(iGain, 0.0f)); }

// The time step is unused because OpenAL advances playback itself; this only collects what has
// ended.
void OpenAlAudioBackend::Update(float) {
    for (auto& [id, voice] : mVoices) {
        if (voice.main.source != 0 && !Sounding(voice.main)) Release(voice.main);
        // Releasing a finished one-shot sets its source to 0, and the erase below uses that as its
        // mark. The source is thus deleted before its entry goes.
        for (Sound& sound : voice.oneShots) {
            if (!Sounding(sound)) Release(sound);
        }
        std::erase_if(voice.oneShots, [](const Sound& iSound) { return iSound.source == 0; });
    }
    // This runs after the sources are released, because that detaches their buffers and may drop
    // the last reference to a clip. Such a clip's buffer is then deleted in the same step.
    std::erase_if(mBuffers, [](const auto& iEntry) {
        if (!iEntry.second.clip.expired()) return false;
        alDeleteBuffers(1, &iEntry.second.buffer);
        return true;
    });
}

}  // namespace grim
