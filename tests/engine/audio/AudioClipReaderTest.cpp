/*
 * Checks how AudioClipReader turns WAV and Ogg Vorbis bytes into clips of 16-bit samples. WAV
 * input is built in memory from a WavSpec, Ogg input from a short stored tone, and both are
 * changed byte by byte or field by field to get broken files. ReadWav and ReadOgg hand back an
 * error text, while Read picks the decoder by extension and logs the failure. The last test goes
 * through an AssetDatabase on a temporary folder, with and without worker threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/core/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/engine/audio/OggPages.h"
#include "tests/engine/audio/ToneOgg.h"
#include "tests/engine/audio/WavBytes.h"

namespace grim {
namespace {

using test::MakeWav;
using test::WavSpec;

TEST(AudioClipReaderTest, ReadsSixteenBitMonoWithItsLength) {
    WavSpec spec;
    // A tiny rate makes the length easy to follow: 6 samples at 4 per second are 1.5 seconds.
    spec.frequency = 4;
    // Includes both ends of the 16-bit range, which must come through unchanged.
    spec.data = test::Samples16({0, 1000, -1000, 32767, -32768, 7});
    std::string error;
    auto clip = AudioClipReader::ReadWav(MakeWav(spec), "beep", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 4);
    EXPECT_EQ(clip->samples(), 6u);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->data(), (std::vector<int16_t>{0, 1000, -1000, 32767, -32768, 7}));
}

// One input format with its raw sample bytes and the 16-bit samples they must become. Format 1 is
// integer PCM and 3 is floating point, as in the WAV header.
struct FormatCase {
    const char* label;
    uint16_t format;
    uint16_t bits;
    bool extensible;
    std::vector<uint8_t> data;
    std::vector<int16_t> expected;
};

TEST(AudioClipReaderTest, ConvertsEverySampleFormatToSixteenBits) {
    // Copies the floats in the machine's own byte order, which matches WAV on little-endian
    // machines.
    auto floatBytes = [](std::vector<float> iValues) {
        std::vector<uint8_t> bytes(iValues.size() * 4);
        std::memcpy(bytes.data(), iValues.data(), bytes.size());
        return bytes;
    };
    // 8-bit samples are centred on 128 and scaled by 256, so 255 gives 32512 and 0 gives -32768.
    // 24 and 32-bit samples keep their top 16 bits. Floats are scaled by 32767 and rounded: 0.5
    // gives 16383.5 and so 16384; 2.0 is clamped to 32767 and NaN becomes silence.
    const std::vector<FormatCase> cases = {
        {"8-bit unsigned", 1, 8, false, {128, 255, 0}, {0, 127 * 256, -32768}},
        {"24-bit", 1, 24, false, {0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF}, {0x1234, -1}},
        {"32-bit", 1, 32, false, {0x00, 0x00, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80}, {0x1234, -32768}},
        {"float", 3, 32, false, floatBytes({0.5f, -1.0f, 2.0f, NAN}), {16384, -32767, 32767, 0}},
        {"extensible 16-bit", 1, 16, true, {0x34, 0x12}, {0x1234}},
        // A stray byte after the last whole sample is no sample.
        {"16-bit with an odd byte", 1, 16, false, {0x34, 0x12, 0xCD, 0xAB, 0x99}, {0x1234, -0x5433}},
        {"extensible float", 3, 32, true, floatBytes({-0.5f}), {-16384}},
    };
    for (const FormatCase& c : cases) {
        WavSpec spec;
        spec.format = c.format;
        spec.bits = c.bits;
        spec.extensible = c.extensible;
        spec.data = c.data;
        std::string error;
        auto clip = AudioClipReader::ReadWav(MakeWav(spec), "clip", error);
        ASSERT_TRUE(clip) << c.label << ": " << error;
        EXPECT_EQ(clip->data(), c.expected) << c.label;
    }
}

TEST(AudioClipReaderTest, StereoCountsFramesAndSkipsOddSizedChunks) {
    WavSpec spec;
    spec.channels = 2;
    spec.frequency = 2;
    // An odd-sized chunk is padded; reading past it must land on the next chunk.
    spec.extraChunks = {{"LIST", {1, 2, 3}}};
    // Eight values in two channels are 4 frames, and at 2 frames per second that is 2 seconds.
    spec.data = test::Samples16({1, -1, 2, -2, 3, -3, 4, -4});
    std::string error;
    auto clip = AudioClipReader::ReadWav(MakeWav(spec), "stereo", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 4u);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    // The first and last values show that reading began and ended exactly at the data chunk's
    // borders, after the odd chunk was skipped.
    EXPECT_EQ(clip->data().front(), 1);
    EXPECT_EQ(clip->data().back(), -4);
}

TEST(AudioClipReaderTest, RejectsDamagedFilesWithAReason) {
    // A valid file with 8 bytes of sample data; the cases below spoil one thing each. It returns a
    // new spec, so cases do not affect one another.
    auto base = [] {
        WavSpec spec;
        spec.data = test::Samples16({1, 2, 3, 4});
        return spec;
    };
    struct BadCase {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<BadCase> cases;
    cases.push_back({"empty", {}, "not a RIFF WAVE file"});
    cases.push_back({"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF WAVE file"});
    {
        // The 8 data bytes end the file, so the chunk's size field is the 4 bytes before them.
        // Lowest byte first, FF FF FF 7F reads as 0x7FFFFFFF.
        std::vector<uint8_t> bytes = MakeWav(base());
        // The data chunk claims far more bytes than the file holds.
        bytes[bytes.size() - 8 - 4] = 0xFF;
        bytes[bytes.size() - 8 - 3] = 0xFF;
        bytes[bytes.size() - 8 - 2] = 0xFF;
        bytes[bytes.size() - 8 - 1] = 0x7F;
        cases.push_back({"oversized chunk", bytes, "runs past the end"});
    }
    {
        std::vector<uint8_t> bytes = MakeWav(base());
        // Takes 3 of the 8 data bytes away while the chunk still announces 8.
        bytes.resize(bytes.size() - 3);
        cases.push_back({"truncated data", bytes, "runs past the end"});
    }
    {
        WavSpec spec = base();
        spec.dataBeforeFormat = true;
        cases.push_back({"data first", MakeWav(spec), "before the format chunk"});
    }
    {
        WavSpec spec = base();
        spec.channels = 0;
        // Two is the right alignment for one 16-bit channel, so the channel count is what is left
        // to complain about.
        spec.blockAlign = 2;
        cases.push_back({"no channels", MakeWav(spec), "channel count 0"});
    }
    {
        WavSpec spec = base();
        spec.channels = 6;
        cases.push_back({"surround", MakeWav(spec), "channel count 6"});
    }
    {
        WavSpec spec = base();
        spec.frequency = 0;
        cases.push_back({"no rate", MakeWav(spec), "bad sample rate"});
    }
    {
        WavSpec spec = base();
        // One 16-bit channel needs 2 bytes per frame, so 3 contradicts the other fields.
        spec.blockAlign = 3;
        cases.push_back({"block align", MakeWav(spec), "block alignment"});
    }
    {
        WavSpec spec = base();
        spec.bits = 12;
        cases.push_back({"12-bit", MakeWav(spec), "unsupported sample format"});
    }
    {
        WavSpec spec = base();
        spec.format = 2;
        cases.push_back({"ADPCM", MakeWav(spec), "unsupported sample format 2"});
    }
    {
        std::vector<uint8_t> bytes = MakeWav(base());
        // Only the RIFF header and the format chunk remain.
        bytes.resize(12 + 8 + 16);
        cases.push_back({"no data", bytes, "no data chunk"});
    }
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClipReader::ReadWav(c.bytes, "bad", error)) << c.label;
        // Checking the reason, not just the refusal, shows that the file failed at the intended
        // check.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    }
}

TEST(AudioClipReaderTest, DecodesOggVorbis) {
    std::string error;
    auto clip = AudioClipReader::ReadOgg(test::ToneOggBytes(), "tone", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 2000u);
    // Both channels carry the tone (lossy, so only its loudness is checked).
    double left = 0.0, right = 0.0;
    // Samples are interleaved: frame i has its left value at 2 * i and its right value at 2 * i +
    // 1. The averages below are of absolute values, as a tone's plain average is near zero.
    for (size_t i = 0; i < clip->samples(); ++i) {
        left += std::abs(clip->data()[2 * i]);
        right += std::abs(clip->data()[2 * i + 1]);
    }
    EXPECT_GT(left / clip->samples(), 4000.0);
    EXPECT_GT(right / clip->samples(), 4000.0);
}

TEST(AudioClipReaderTest, RejectsDamagedOgg) {
    std::vector<uint8_t> truncated(test::ToneOggBytes().begin(), test::ToneOggBytes().begin() + 100);
    // Nothing at all, 64 times the letter O, with which an Ogg page's "OggS" mark begins, and a
    // real file cut after 100 bytes.
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>(64, 0x4F), truncated}) {
        std::string error;
        EXPECT_FALSE(AudioClipReader::ReadOgg(bytes, "bad", error));
        EXPECT_FALSE(error.empty());
    }
}

// Tests the page helper and not the reader: sealing pages that were not changed must give back the
// same bytes.
TEST(AudioClipReaderTest, ResealingAnUnchangedPageKeepsTheClip) {
    std::vector<uint8_t> bytes = test::ToneOggBytes();
    const std::vector<size_t> pages = test::OggPages::Starts(bytes);
    // A Vorbis stream puts its first header on a page of its own and starts its audio on a fresh
    // page after the other headers, so fewer than three pages would mean that Starts missed some.
    ASSERT_GE(pages.size(), 3u);
    for (size_t page : pages) test::OggPages::Seal(bytes, page);
    EXPECT_EQ(bytes, test::ToneOggBytes());
}

TEST(AudioClipReaderTest, AnOggLongerThanAClipMayHoldIsRefusedBeforeDecoding) {
    struct Case {
        uint64_t granule;
        bool readable;
    };
    // 2^24 stereo frames are the most a clip holds; the granule is the length in frames.
    for (const Case& c : {Case{uint64_t(1) << 24, true}, Case{(uint64_t(1) << 24) + 1, false}, Case{uint64_t(1) << 62, false}}) {
        // The granules are the limit itself, 16777216, one frame more, and 2^62. For the last, 4
        // bytes per stereo frame would be 2^64, which wraps to 0 in 64 bits, so a check on the
        // byte size could be fooled.
        const std::vector<uint8_t> bytes = test::OggPages::WithLastPageRepeated(test::ToneOggBytes(), c.granule);
        std::string error;
        std::shared_ptr<AudioClip> clip = AudioClipReader::ReadOgg(bytes, "long", error);
        EXPECT_EQ(static_cast<bool>(clip), c.readable) << c.granule << ": " << error;
        if (clip) {
            // Only what the packets hold is decoded; the declared length is a bound, not a promise.
            EXPECT_GT(clip->samples(), 2000u);
            // Far below the 16777216 frames declared, so the clip's size follows the decoded
            // packets.
            EXPECT_LE(clip->samples(), 8192u);
        } else {
            EXPECT_NE(error.find("more than the 16777216 a clip may hold"), std::string::npos) << error;
        }
    }
}

TEST(AudioClipReaderTest, ReadChoosesByExtensionAndLogsFailures) {
    WavSpec spec;
    spec.data = test::Samples16({1, 2});
    // Created before the reads so that it catches what they log.
    LogCapture log;
    // The extension may have a leading dot and capital letters; the next line passes one with
    // neither.
    EXPECT_TRUE(AudioClipReader::Read(MakeWav(spec), ".WAV", "a"));
    EXPECT_TRUE(AudioClipReader::Read(test::ToneOggBytes(), "ogg", "b"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The extension decides, not the content: Ogg bytes named wav go to the WAV reader and fail
    // there.
    EXPECT_FALSE(AudioClipReader::Read(test::ToneOggBytes(), "wav", "Sound/jump"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip: unable to read Sound/jump: not a RIFF WAVE file"));
    EXPECT_FALSE(AudioClipReader::Read(MakeWav(spec), "mp3", "c"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown audio extension 'mp3'"));
}

TEST(AudioClipReaderTest, TheAssetDatabaseLoadsWavAndOggClipsByPath) {
    const std::filesystem::path folder = test::MakeTempFolder();
    std::filesystem::create_directories(folder / "Sound");
    auto write = [&folder](const std::string& iFile, const std::vector<uint8_t>& iBytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before a database reads them.
        std::ofstream(folder / iFile, std::ios::binary).write(reinterpret_cast<const char*>(iBytes.data()),
                                                             static_cast<std::streamsize>(iBytes.size()));
    };
    WavSpec spec;
    spec.data = test::Samples16({1, 2, 3});
    write("Sound/jump.wav", MakeWav(spec));
    write("Sound/theme.ogg", test::ToneOggBytes());
    // Just the four letters of the RIFF mark, too short for a WAVE header.
    write("Sound/broken.wav", {'R', 'I', 'F', 'F'});
    write("Sound/cut.ogg", std::vector<uint8_t>(test::ToneOggBytes().begin(), test::ToneOggBytes().begin() + 60));
    // Read on demand, then decoded ahead on worker threads: the same clips and the same refusals.
    for (unsigned workers : {0u, 2u}) {
        // A new database for each round, so the second does not find clips loaded by the first.
        AssetDatabase database(folder);
        // Registered before the prefetch starts and before the first Load, since both need to know
        // how to read clips.
        AudioClipReader::RegisterLoaders(database);
        database.StartPrefetch(workers);

        LogCapture log;
        std::shared_ptr<AudioClip> jump = database.Load<AudioClip>("Sound/jump");
        ASSERT_TRUE(jump) << workers;
        EXPECT_EQ(jump->name(), "jump");
        EXPECT_EQ(jump->samples(), 3u);
        const std::vector<std::shared_ptr<AudioClip>> clips = database.LoadFolder<AudioClip>("Sound");
        // Four files lie in the folder; the two broken ones are logged and left out, and the rest
        // come in name order.
        ASSERT_EQ(clips.size(), 2u) << workers;
        EXPECT_EQ(clips[0]->name(), "jump");
        EXPECT_EQ(clips[1]->name(), "theme");
        EXPECT_EQ(clips[1]->frequency(), 8000);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.wav")) << workers;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Sound/cut.ogg\": not an Ogg Vorbis file")) << workers;
    }
}

}  // namespace
}  // namespace grim
