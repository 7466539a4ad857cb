/*
 * Checks how an AudioSource turns plays, stops, volume, pitch and looping into sounds by reading
 * the log, sounding count and master gain of a NullAudioBackend. The fixture attaches an
 * AudioSystem to an Engine and puts a listener and a source on one object, so stepping the engine
 * moves the sounds on in time. Tests then play through the source, step frames and compare what
 * the backend holds. The last test leaves the fixture out, because it needs a source that exists
 * before and after an AudioSystem.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

// A clip of the given length in seconds at 100 frames per second.
std::shared_ptr<AudioClip> Clip(const std::string& iName, float iSeconds) {
    // At 100 frames per second a 0.25 s clip holds 25 samples on its one channel. The cast drops
    // any part of a frame.
    return std::make_shared<AudioClip>(iName, 1, 100, std::vector<int16_t>(static_cast<size_t>(iSeconds * 100), 0));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The system is attached before the source is made, so the fixture's source starts life with a
    // running system.
    AudioSourceTest() {
        mAudio.AttachTo(mEngine);
        Ref<SceneObject> object = mEngine.scene().CreateObject("SoundSystem");
        object->AddComponent<AudioListener>();
        mSource = object->AddComponent<AudioSource>();
    }
    // The cast is unchecked: it relies on a default-constructed AudioSystem holding a
    // NullAudioBackend. Giving the fixture another backend would make this undefined behaviour.
    NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(mAudio.backend()); }
    void Frames(int iCount, float iDelta = 0.1f) {
        for (int i = 0; i < iCount; ++i) mEngine.Step(iDelta);
    }

    // The engine is declared first and so destroyed last, after the source reference and the audio
    // system attached to it.
    Engine mEngine;
    AudioSystem mAudio;
    Ref<AudioSource> mSource;
};

// A source made while a system runs has its voice from the start, with room for overlapping
// one-shots: its first plays allocate nothing (a loop switched on in the middle of a run).
TEST_F(AudioSourceTest, ASourceMadeWhileASystemRunsPlaysItsFirstSoundsWithoutAllocating) {
    const std::shared_ptr<AudioClip> loop = Clip("motor", 1.0f);
    const std::shared_ptr<AudioClip> shot = Clip("coin", 0.5f);
    Ref<SceneObject> object = mEngine.scene().CreateObject("Loop");
    Ref<AudioSource> source = object->AddComponent<AudioSource>();
    source->SetClip(loop);
    // The log of plays takes its first entries' room on the first plays of the test.
    mSource->PlayOneShot(shot);
    backend().ClearPlays();
    const long before = test::AllocationCount();
    source->Play();
    for (size_t i = 0; i < AudioBackend::OneShotRoom; ++i) source->PlayOneShot(shot);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // No frame is stepped, so nothing has ended: the fixture source's one-shot, the clip started
    // by Play and the OneShotRoom one-shots still sound. ClearPlays emptied the log without
    // silencing the first of them.
    EXPECT_EQ(backend().SoundingCount(), 1 + 1 + AudioBackend::OneShotRoom);
}

TEST_F(AudioSourceTest, RecordsAOneShotWithItsVolume) {
    mSource->SetVolume(0.5f);
    mSource->PlayOneShot(Clip("coin", 0.3f), 0.8f);
    ASSERT_EQ(backend().plays().size(), 1u);
    const AudioPlayRecord& play = backend().plays()[0];
    EXPECT_EQ(play.clip, "coin");
    EXPECT_TRUE(play.oneShot);
    EXPECT_FALSE(play.loop);
    // The source's volume times the one-shot's scale: 0.5 × 0.8 = 0.4.
    EXPECT_FLOAT_EQ(play.volume, 0.4f);
    EXPECT_TRUE(mSource->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsAfterItsLength) {
    mSource->PlayOneShot(Clip("short", 0.25f));
    mSource->PlayOneShot(Clip("long", 0.45f));
    EXPECT_EQ(backend().SoundingCount(), 2u);
    // Three frames reach 0.3 s, past the 0.25 s clip but short of the 0.45 s one. Two more reach
    // 0.5 s and end that as well.
    Frames(3);
    EXPECT_EQ(backend().SoundingCount(), 1u);
    EXPECT_TRUE(mSource->isPlaying());
    Frames(2);
    EXPECT_EQ(backend().SoundingCount(), 0u);
    EXPECT_FALSE(mSource->isPlaying());
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthOverThePitchUnlessItLoops) {
    mSource->SetClip(Clip("step", 0.4f));
    // At pitch 2 the 0.4 s clip lasts 0.2 s, so it still plays after one frame of 0.1 s and has
    // ended when the second reaches its length.
    mSource->SetPitch(2.0f);
    mSource->Play();
    EXPECT_FLOAT_EQ(backend().plays().back().pitch, 2.0f);
    Frames(1);
    EXPECT_TRUE(mSource->isPlaying());
    Frames(1);
    EXPECT_FALSE(mSource->isPlaying());

    mSource->SetLoop(true);
    mSource->Play();
    EXPECT_TRUE(backend().plays().back().loop);
    // Two seconds is ten times the clip's length at this pitch, so only looping can keep it
    // playing.
    Frames(20);
    EXPECT_TRUE(mSource->isPlaying());
    mSource->Stop();
    EXPECT_FALSE(mSource->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipButKeepsOneShots) {
    mSource->SetClip(Clip("music", 0.5f));
    mSource->PlayOneShot(Clip("hit", 1.0f));
    mSource->Play();
    Frames(4);
    // Without the restart the 0.5 s clip would be over at 0.8 s, when the count is taken.
    mSource->Play();
    Frames(4);
    // Restarted at 0.4 s, so 0.4 s in it still sounds, with the one-shot.
    EXPECT_EQ(backend().SoundingCount(), 2u);
    // Unlike a second Play, Stop ends the one-shot too, which had 0.2 s left.
    mSource->Stop();
    EXPECT_EQ(backend().SoundingCount(), 0u);
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourcePlaysNothing) {
    mSource->SetClip(Clip("loop", 1.0f));
    mSource->SetLoop(true);
    mSource->Play();
    // Deactivating the object is enough to stop the loop, with no frame stepped in between.
    mSource->sceneObject().SetActive(false);
    EXPECT_FALSE(mSource->isPlaying());
    EXPECT_EQ(backend().SoundingCount(), 0u);

    LogCapture log;
    mSource->Play();
    // The one record is from the Play before the object was disabled; the refused one adds none.
    EXPECT_EQ(backend().plays().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource: cannot play on a disabled audio source (SoundSystem)"));
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    LogCapture log;
    mSource->Play();
    mSource->PlayOneShot(nullptr);
    EXPECT_TRUE(backend().plays().empty());
    // One warning comes from Play with no clip set and one from the null one-shot.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, TheListenerSetsTheMasterGainAndWithoutOneSoundsAreUnheard) {
    EXPECT_FLOAT_EQ(backend().masterGain(), 1.0f);
    Ref<AudioListener> listener = mSource->GetComponent<AudioListener>();
    listener->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(backend().masterGain(), 0.25f);

    LogCapture log;
    // The capture starts before the listener goes, so the single warning counted below covers the
    // disabling and both plays: it isn't repeated per sound.
    listener->SetEnabled(false);
    EXPECT_FLOAT_EQ(backend().masterGain(), 0.0f);
    mSource->PlayOneShot(Clip("a", 0.1f));
    mSource->PlayOneShot(Clip("b", 0.1f));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no audio listener is enabled"));
    // Still recorded: only the gain is zero.
    EXPECT_EQ(backend().plays().size(), 2u);

    // The listener keeps its volume while disabled, so the gain returns to 0.25 and not to 1.
    listener->SetEnabled(true);
    EXPECT_FLOAT_EQ(backend().masterGain(), 0.25f);
}

TEST_F(AudioSourceTest, ASecondListenerWarnsOnceAndTheFirstStaysHeard) {
    LogCapture log;
    Ref<SceneObject> other = mEngine.scene().CreateObject("Camera");
    other->AddComponent<AudioListener>()->SetVolume(0.5f);
    // The gain stays at the first listener's 1.0 although the newer one asks for 0.5. The second
    // takes over as soon as the first is disabled.
    EXPECT_FLOAT_EQ(backend().masterGain(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "more than one audio listener"));
    mSource->GetComponent<AudioListener>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(backend().masterGain(), 0.5f);
}

TEST_F(AudioSourceTest, ACloneKeepsTheSettingsButNotTheSound) {
    mSource->SetClip(Clip("engine", 1.0f));
    mSource->SetVolume(0.3f);
    mSource->SetLoop(true);
    mSource->Play();
    Ref<SceneObject> copy = mEngine.scene().Instantiate(mSource->sceneObject());
    Ref<AudioSource> clone = copy->GetComponent<AudioSource>();
    EXPECT_FALSE(clone->isPlaying());
    EXPECT_FLOAT_EQ(clone->volume(), 0.3f);
    EXPECT_TRUE(clone->loop());
    // Stopping the clone must leave the original sounding, which would fail if the two shared a
    // voice.
    clone->Stop();
    EXPECT_TRUE(mSource->isPlaying());
    clone->Play();
    // The first record is the original's play and the last is the clone's, so their voice ids must
    // differ.
    EXPECT_NE(backend().plays().back().voice, backend().plays().front().voice);
}

TEST_F(AudioSourceTest, DestroyingASourceFreesItsVoice) {
    mSource->PlayOneShot(Clip("x", 1.0f));
    EXPECT_EQ(backend().voiceCount(), 1u);
    // The voice is freed at once, even with the one-second sound unfinished and no frame stepped.
    mSource->Destroy();
    EXPECT_EQ(backend().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndStampedWithTheFrame) {
    Frames(2);
    mSource->SetVolume(3.0f);
    mSource->PlayOneShot(Clip("x", 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(mSource->volume(), 1.0f);
    // Only the source's own volume is clamped, from 3 to 1. The one-shot's scale isn't, so 1 × 2
    // is recorded as 2.
    EXPECT_FLOAT_EQ(backend().plays()[0].volume, 2.0f);
    EXPECT_EQ(backend().plays()[0].frame, 2);
}

TEST(AudioSourceWithoutSystemTest, PlaysNothingAndOutlivesItsSystem) {
    Engine engine;
    Ref<AudioSource> source = engine.scene().CreateObject("object")->AddComponent<AudioSource>();
    {
        LogCapture log;
        source->PlayOneShot(Clip("x", 1.0f));
        source->PlayOneShot(Clip("x", 1.0f));
        EXPECT_FALSE(source->isPlaying());
        // Two plays without a system give one warning between them.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    {
        // AttachTo isn't called here: the source finds the system merely because it exists. The
        // inner scope then destroys it while the sound is still playing.
        AudioSystem audio;
        source->PlayOneShot(Clip("x", 1.0f));
        EXPECT_TRUE(source->isPlaying());
    }
    // The voice belonged to the system that is gone; a new system starts afresh.
    AudioSystem later;
    EXPECT_FALSE(source->isPlaying());
    // Stopping with nothing playing must not disturb the source, which then plays through the new
    // system.
    source->Stop();
    source->PlayOneShot(Clip("y", 1.0f));
    EXPECT_EQ(static_cast<NullAudioBackend&>(later.backend()).plays().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace grim
