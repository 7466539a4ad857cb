/*
 * Turns the bytes of a WAV or Ogg Vorbis file into an AudioClip of 16-bit samples. ReadWav walks
 * the RIFF chunks itself, while ReadOgg lets libvorbisfile pull the bytes through MemoryStream's
 * callbacks. Both return null with a reason on failure and refuse a channel count or sample rate
 * out of range before they convert any sample. Read picks one by extension and logs the reason,
 * whereas the registered loaders call them directly and pass the reason on to the asset database.
 */
#include "engine/audio/AudioClipReader.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

#include <vorbis/vorbisfile.h>

namespace grim {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;
// Sample rates beyond this are not sound files but damaged headers.
constexpr uint32_t MaximumFrequency = 768000;
// A decoded Ogg clip holds at most this many samples (64 MiB: about six minutes of stereo at 48 kHz);
// its declared length is checked before anything is decoded.
constexpr int64_t MaximumOggSamples = int64_t(1) << 25;

// The file's bytes as the seekable stream libvorbisfile reads.
struct MemoryStream {
    // Only a reference, so the bytes must stay alive as long as the stream is read.
    const std::vector<uint8_t>& bytes;
    // Never beyond bytes.size(), which Read and Seek both keep to, so the subtraction in Read
    // cannot wrap.
    size_t position = 0;

    // Works like fread and returns whole items, not bytes. With 10 bytes left and items of 4 it
    // copies 8, returns 2 and leaves the last 2 unread.
    static size_t Read(void* outData, size_t iSize, size_t iCount, void* iStream) {
        auto& stream = *static_cast<MemoryStream*>(iStream);
        if (iSize == 0) return 0;
        const size_t count = std::min(iCount, (stream.bytes.size() - stream.position) / iSize);
        // An empty file has no buffer to copy from.
        if (count == 0) return 0;
        std::memcpy(outData, stream.bytes.data() + stream.position, count * iSize);
        stream.position += count * iSize;
        return count;
    }
    static int Seek(void* iStream, ogg_int64_t iOffset, int iWhence) {
        auto& stream = *static_cast<MemoryStream*>(iStream);
        const int64_t base = iWhence == SEEK_SET ? 0 : iWhence == SEEK_CUR ? static_cast<int64_t>(stream.position)
                                                                           : static_cast<int64_t>(stream.bytes.size());
        // The offset is compared with the room on either side instead of being added first, so an
        // extreme value cannot overflow. At position 40 of 100, relative moves from -40 to 60 are
        // accepted; a refused one leaves the position as it was.
        if (iOffset < -base || iOffset > static_cast<int64_t>(stream.bytes.size()) - base) return -1;
        stream.position = static_cast<size_t>(base + iOffset);
        return 0;
    }
    static long Tell(void* iStream) { return static_cast<long>(static_cast<MemoryStream*>(iStream)->position); }
};

// WAV numbers are stored low byte first: the bytes 44 AC read as 0xAC44, which is 44100.
uint16_t ReadU16(const uint8_t* iData) { return static_cast<uint16_t>(iData[0] | (iData[1] << 8)); }
uint32_t ReadU32(const uint8_t* iData) {
    return static_cast<uint32_t>(iData[0]) | (static_cast<uint32_t>(iData[1]) << 8) |
           (static_cast<uint32_t>(iData[2]) << 16) | (static_cast<uint32_t>(iData[3]) << 24);
}

// Converts one sample of any width ReadWav lets through to 16 bits. iData must have iBits / 8
// readable bytes and need not be aligned.
int16_t ToSample16(const uint8_t* iData, uint16_t iFormat, uint16_t iBits) {
    if (iFormat == FormatFloat) {
        float value;
        std::memcpy(&value, iData, sizeof(value));
        // NaN and infinity become silence, as lround has no usable result for NaN.
        if (!std::isfinite(value)) return 0;
        // Full scale is 32767 on both sides, so -1.0 gives -32767 and louder values are clipped
        // instead of wrapping round.
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    switch (iBits) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        case 8: return static_cast<int16_t>((static_cast<int>(iData[0]) - 128) * 256);
        case 16: return static_cast<int16_t>(ReadU16(iData));
        // Wider samples keep their top 16 bits.
        case 24: return static_cast<int16_t>(ReadU16(iData + 1));
        // Only 32-bit PCM gets here, as ReadWav refuses other widths; the lower two bytes are
        // skipped.
        default: return static_cast<int16_t>(ReadU16(iData + 2));
    }
}

std::string Lower(std::string iText) {
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(iText.begin(), iText.end(), iText.begin(), [](unsigned char c) { return std::tolower(c); });
    return iText;
}

}  // namespace

// Steps from chunk to chunk, remembers the format and returns at the first data chunk. Chunks of
// other kinds are skipped, and what follows the data is not looked at.
std::shared_ptr<AudioClip> AudioClipReader::ReadWav(const std::vector<uint8_t>& iBytes, const std::string& iName,
                                                    std::string& outError) {
    const uint8_t* bytes = iBytes.data();
    const size_t size = iBytes.size();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        outError = "not a RIFF WAVE file";
        return nullptr;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t frequency = 0;
    size_t offset = 12;
    while (offset + 8 <= size) {
        const uint8_t* chunk = bytes + offset;
        const size_t chunkSize = ReadU32(chunk + 4);
        const size_t body = offset + 8;
        // The loop condition guarantees that body is at most size, so the subtraction is sound,
        // and body + chunkSize cannot pass the end afterwards.
        if (chunkSize > size - body) {
            outError = "a chunk runs past the end of the file";
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk.
            if (chunkSize < 16) {
                outError = "the format chunk is too short";
                return nullptr;
            }
            format = ReadU16(bytes + body);
            channels = ReadU16(bytes + body + 2);
            frequency = ReadU32(bytes + body + 4);
            blockAlign = ReadU16(bytes + body + 12);
            bits = ReadU16(bytes + body + 14);
            if (format == FormatExtensible) {
                // The sub-format is a 16-byte GUID at offset 24, so a whole extensible chunk has
                // at least 40 bytes.
                if (chunkSize < 40) {
                    outError = "the extensible format chunk is too short";
                    return nullptr;
                }
                // The sub-format GUID starts with the plain format code.
                format = ReadU16(bytes + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without the format the sample width is still 0, and the division further down would
            // be by zero.
            if (!haveFormat) {
                outError = "the data chunk comes before the format chunk";
                return nullptr;
            }
            // Checked here and not at the format chunk, so a file is judged by the last format
            // chunk before its data.
            const bool pcm = format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floats = format == FormatFloat && bits == 32;
            if (!pcm && !floats) {
                outError = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                           " bits";
                return nullptr;
            }
            if (channels < 1 || channels > 2) {
                outError = "unsupported channel count " + std::to_string(channels);
                return nullptr;
            }
            if (frequency == 0 || frequency > MaximumFrequency) {
                outError = "bad sample rate " + std::to_string(frequency);
                return nullptr;
            }
            const size_t sampleBytes = bits / 8u;
            // The conversion steps through tightly packed samples, so a frame must be exactly its
            // samples: 6 bytes for 24-bit stereo. Padded layouts are refused.
            if (blockAlign != sampleBytes * channels) {
                outError = "the block alignment does not match the sample format";
                return nullptr;
            }
            // Counts samples over all channels and drops a cut last one. For 11 bytes of 16-bit
            // stereo that is 5 samples, of which the AudioClip constructor keeps 4, or 2 frames.
            const size_t count = chunkSize / sampleBytes;
            std::vector<int16_t> samples(count);
            if (format == FormatPcm && bits == 16 && std::endian::native == std::endian::little) {
                // The file's samples are already the clip's.
                if (count > 0) std::memcpy(samples.data(), bytes + body, count * sizeof(int16_t));
            } else {
                for (size_t i = 0; i < count; ++i) samples[i] = ToSample16(bytes + body + i * sampleBytes, format, bits);
            }
            return std::make_shared<AudioClip>(iName, channels, static_cast<int>(frequency), std::move(samples));
        }
        // Chunks are padded to an even size.
        offset = body + chunkSize + (chunkSize & 1u);
    }
    // Reached only when the walk ends without meeting a data chunk, since that chunk returns on
    // each of its paths.
    outError = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

// Opens the stream, checks format and length from its headers, then decodes until the declared
// length is reached or the stream ends.
std::shared_ptr<AudioClip> AudioClipReader::ReadOgg(const std::vector<uint8_t>& iBytes, const std::string& iName,
                                                    std::string& outError) {
    MemoryStream stream{iBytes};
    OggVorbis_File file;
    // No close callback is given, because the stream only borrows the bytes and has nothing to
    // release.
    const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
    // A failed open has cleared the file itself.
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        outError = "not an Ogg Vorbis file";
        return nullptr;
    }
    // Clears the decoder state on each return from here on. It is declared only after a successful
    // open, so a failed one is not cleared twice.
    struct Closer {
        OggVorbis_File& file;
        ~Closer() { ov_clear(&file); }
    } closer{file};
    const vorbis_info* first = ov_info(&file, 0);
    const int channels = first ? first->channels : 0;
    const long frequency = first ? first->rate : 0;
    if (channels < 1 || channels > 2) {
        outError = "unsupported channel count " + std::to_string(channels);
        return nullptr;
    }
    if (frequency <= 0 || frequency > static_cast<long>(MaximumFrequency)) {
        outError = "bad sample rate " + std::to_string(frequency);
        return nullptr;
    }
    // A file may chain several logical streams. The clip has one channel count and one rate for
    // all its samples, so each later link must match the first.
    for (int link = 1; link < ov_streams(&file); ++link) {
        const vorbis_info* info = ov_info(&file, link);
        if (!info || info->channels != channels || info->rate != frequency) {
            outError = "its chained streams change the channel count or sample rate";
            return nullptr;
        }
    }
    // The -1 asks for the length of all links together, in frames.
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    if (frames < 0) {
        outError = "its length cannot be read";
        return nullptr;
    }
    // Dividing the limit avoids multiplying an unchecked length. Stereo may have 16777216 frames
    // and mono twice that; the product below is then small enough.
    if (frames > MaximumOggSamples / channels) {
        outError = "it declares " + std::to_string(frames) + " frames, more than the " +
                   std::to_string(MaximumOggSamples / channels) + " a clip may hold";
        return nullptr;
    }
    const size_t wanted = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::vector<int16_t> samples;
    // The declared length is already bounded, so all the room is taken once and the appends in the
    // loop do not reallocate.
    samples.reserve(wanted);
    char buffer[8192];
    int link = 0;
    while (samples.size() < wanted) {
        // Returns the number of bytes decoded, which is often less than the buffer holds. The
        // arguments 0, 2 and 1 ask for little-endian, two-byte, signed samples.
        const long got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &link);
        // The stream ended before its declared length; what was decoded is kept as a shorter clip.
        if (got == 0) break;
        // A hole is a gap in the pages: decoding goes on after it.
        if (got == OV_HOLE) continue;
        // The hole is a negative code too, so it has to be sorted out before this test.
        if (got < 0) {
            outError = "the stream is damaged (libvorbisfile error " + std::to_string(got) + ")";
            return nullptr;
        }
        // The declared length bounds what is kept, whatever the packets decode to.
        const size_t count = std::min(static_cast<size_t>(got) / sizeof(int16_t), wanted - samples.size());
        const size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer, count * sizeof(int16_t));
    }
    // An early end must not leave half a stereo frame: 5 samples become 4.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(iName, channels, static_cast<int>(frequency), std::move(samples));
}

// Accepts the extension with or without its dot and in any case, so ".WAV" and "wav" both reach
// ReadWav. The caller gets only null on failure; the reason goes to the log.
std::shared_ptr<AudioClip> AudioClipReader::Read(const std::vector<uint8_t>& iBytes, const std::string& iExtension,
                                                 const std::string& iName) {
    std::string extension = Lower(iExtension);
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    std::string error;
    std::shared_ptr<AudioClip> clip;
    if (extension == "wav") {
        clip = ReadWav(iBytes, iName, error);
    } else if (extension == "ogg") {
        clip = ReadOgg(iBytes, iName, error);
    } else {
        error = "unknown audio extension '" + iExtension + "'";
    }
    if (!clip) Log::Error("AudioClip: unable to read " + iName + ": " + error);
    return clip;
}

// Ties both extensions to the same asset type. The lambdas hand outError through and log nothing,
// so reporting a failure is left to the database's side.
void AudioClipReader::RegisterLoaders(AssetDatabase& ioDatabase) {
    ioDatabase.RegisterLoader(".wav", "AudioClip", [](const AssetSource& iSource, std::string& outError) {
        return std::shared_ptr<Asset>(ReadWav(iSource.bytes, iSource.name(), outError));
    }, true);
    ioDatabase.RegisterLoader(".ogg", "AudioClip", [](const AssetSource& iSource, std::string& outError) {
        return std::shared_ptr<Asset>(ReadOgg(iSource.bytes, iSource.name(), outError));
    }, true);
}

}  // namespace grim
