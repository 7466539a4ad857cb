/*
 * Checks that NullAudioBackend's log of plays stays bounded, keeps the newest entries in order and
 * stops allocating once warmed up. One helper plays numbered one-shots and counts allocations; the
 * other reads those numbers back from the recorded volumes to find gaps or reordering.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

// Plays the clip once per count, each ending before the next, with the count as its volume scale.
long PlaysAllocating(NullAudioBackend& ioBackend, AudioBackend::VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip,
                     int iFirst, int iCount) {
    const long before = test::AllocationCount();
    for (int i = iFirst; i < iFirst + iCount; ++i) {
        // Default settings leave the scale as the recorded volume, so play 5 is logged with volume
        // 5 and can be recognised later.
        ioBackend.PlayOneShot(iVoice, iClip, AudioVoiceSettings{}, static_cast<float>(i));
        // One second is well past the 0.1 s clip used here, so sounds don't pile up and add
        // allocations of their own.
        ioBackend.Update(1.0f);
    }
    return test::AllocationCount() - before;
}

void ExpectLatestInOrder(const NullAudioBackend& iBackend, int iLast, const std::string& iClip) {
    const std::vector<AudioPlayRecord>& plays = iBackend.plays();
    ASSERT_FALSE(plays.empty());
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_LE(plays.size(), NullAudioBackend::MaxPlays);
    EXPECT_FLOAT_EQ(plays.back().volume, static_cast<float>(iLast));
    for (size_t k = 0; k + 1 < plays.size(); ++k) {
        // Neighbours must differ by exactly one play, so a dropped or misplaced entry shows up at
        // its index.
        ASSERT_FLOAT_EQ(plays[k + 1].volume, plays[k].volume + 1.0f) << "at " << k;
        ASSERT_EQ(plays[k].clip, iClip);
    }
}

TEST(NullAudioBackendTest, ItsLogKeepsTheLatestPlaysInOrderAndPlayingPastItsBoundAllocatesNothing) {
    NullAudioBackend backend;
    const AudioBackend::VoiceId voice = backend.CreateVoice();
    // A name too long to sit inside a string object.
    const std::string name = "CharacterFX_Resurrection_Spawn";
    auto clip = std::make_shared<const AudioClip>(name, 1, 100, std::vector<int16_t>(10, 0));
    // One play beforehand lets the backend take its storage, so the count that follows sees only
    // steady running.
    PlaysAllocating(backend, voice, clip, 0, 1);

    // Going seven plays beyond twice the bound makes the log discard old entries more than once
    // and end away from a multiple of its size.
    const int count = static_cast<int>(NullAudioBackend::MaxPlays) * 2 + 7;
    EXPECT_EQ(PlaysAllocating(backend, voice, clip, 1, count), 0);
    ExpectLatestInOrder(backend, count, name);
    // Discarding may remove many entries at once, but at least half the bound must remain.
    EXPECT_GE(backend.plays().size(), NullAudioBackend::MaxPlays / 2);

    backend.ClearPlays();
    EXPECT_TRUE(backend.plays().empty());
    // Clearing must keep the storage, since refilling from empty may not allocate either.
    // Numbering starts at 0 this time, so the last play is count - 1.
    EXPECT_EQ(PlaysAllocating(backend, voice, clip, 0, count), 0);
    ExpectLatestInOrder(backend, count - 1, name);
}

}  // namespace
}  // namespace grim
