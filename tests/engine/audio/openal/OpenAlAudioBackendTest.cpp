// The OpenAL backend on OpenAL Soft's null and missing drivers. Needs one process per case (as
// ctest runs them): OpenAL Soft reads its driver list once, at its first call, so a case that picks
// another driver after the first has run in the same process gets the first one's.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"

namespace grim {
namespace {

// The final 1 makes setenv replace a value inherited from the environment. Call this before
// anything touches OpenAL, or the choice comes too late.
void UseDriver(const char* iDriver) { setenv("ALSOFT_DRIVERS", iDriver, 1); }

// The sample count is frames times channels: 0.5 s in stereo is 4000 × 2 = 8000 samples.
std::shared_ptr<AudioClip> Clip(const std::string& iName, float iSeconds, int iChannels = 1) {
    return std::make_shared<AudioClip>(
        iName, iChannels, 8000,
        std::vector<int16_t>(static_cast<size_t>(iSeconds * 8000) * static_cast<size_t>(iChannels), 100));
}

TEST(OpenAlAudioBackendTest, NoDeviceRunsSilentWithOneWarning) {
    UseDriver("no-such-driver");
    LogCapture log;
    EXPECT_FALSE(OpenAlAudioBackend::Create());
    // Drops whatever the direct attempt logged, so the count below belongs to CreateOrSilent
    // alone.
    log.Clear();
    std::unique_ptr<AudioBackend> backend = OpenAlAudioBackend::CreateOrSilent();
    ASSERT_TRUE(backend);
    // The fallback is a working NullAudioBackend, not a null pointer, so callers can use the
    // result without a check.
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    // Counts entries of any level, so the failed attempt inside CreateOrSilent may not log a line
    // of its own.
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: no audio device could be opened; the game runs silent"));
}

TEST(OpenAlAudioBackendTest, PlaysLoopsAndOneShotsUntilStopped) {
    UseDriver("null");
    std::unique_ptr<OpenAlAudioBackend> backend = OpenAlAudioBackend::Create();
    ASSERT_TRUE(backend);
    const auto voice = backend->CreateVoice();
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->Play(voice, Clip("music", 0.5f, 2), {0.3f, 1.0f, true});
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->PlayOneShot(voice, Clip("coin", 2.0f), {0.3f, 0.0f, true}, 1.5f);
    backend->Update(0.016f);
    EXPECT_TRUE(backend->IsPlaying(voice));
    // One Stop must end both the clip and the 2 s one-shot laid over it; either one left running
    // would keep IsPlaying true.
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->DestroyVoice(voice);
    // Asking about a destroyed voice is allowed and answers false.
    EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST(OpenAlAudioBackendTest, BuffersAreSharedPerClipAndFreedWithIt) {
    UseDriver("null");
    std::unique_ptr<OpenAlAudioBackend> backend = OpenAlAudioBackend::Create();
    ASSERT_TRUE(backend);
    const auto voice = backend->CreateVoice();
    std::shared_ptr<AudioClip> clip = Clip("step", 1.0f);
    backend->PlayOneShot(voice, clip, {}, 1.0f);
    backend->PlayOneShot(voice, clip, {}, 1.0f);
    // The test keeps no reference to this clip, so once the play has finished with it nothing here
    // holds it alive.
    backend->Play(voice, Clip("other", 1.0f), {});
    // Three plays make two buffers: the two one-shots share the one for "step", and "other" has
    // its own.
    EXPECT_EQ(backend->bufferCount(), 2u);
    backend->Stop(voice);
    // Both conditions for freeing are met before the Update: the voice is stopped and the test's
    // last reference to "step" is gone. The count is read only after that Update.
    clip.reset();
    backend->Update(0.016f);
    EXPECT_EQ(backend->bufferCount(), 0u);
}

TEST(OpenAlAudioBackendTest, SourcesPlayThroughIt) {
    UseDriver("null");
    Engine engine;
    AudioSystem audio(OpenAlAudioBackend::CreateOrSilent());
    // Without this the test could pass on the silent fallback and prove nothing about OpenAL.
    ASSERT_EQ(dynamic_cast<NullAudioBackend*>(&audio.backend()), nullptr);
    audio.AttachTo(engine);
    Ref<SceneObject> object = engine.scene().CreateObject("SoundSystem");
    object->AddComponent<AudioListener>();
    Ref<AudioSource> source = object->AddComponent<AudioSource>();
    source->SetClip(Clip("loop", 0.25f));
    source->SetLoop(true);
    source->Play();
    // A 0.016 s step is far shorter than the 0.25 s clip, so this shows that the source survives a
    // frame, not that the loop wraps round.
    engine.Step(0.016f);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace grim
