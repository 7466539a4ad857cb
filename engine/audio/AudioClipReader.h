// Decodes audio clip files (.wav: PCM 8/16/24/32-bit or 32-bit float, mono or stereo; .ogg: Vorbis
// through libvorbisfile, at most 2^25 samples) into AudioClip. The asset database calls it for those extensions; every size
// read from a file is checked against the bytes present, and a bad file is an error, never a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace grim {

class AssetDatabase;

class AudioClipReader {
public:
    // Null with outError set when the bytes are not a clip this reader can decode.
    static std::shared_ptr<AudioClip> ReadWav(const std::vector<uint8_t>& iBytes, const std::string& iName,
                                              std::string& outError);
    static std::shared_ptr<AudioClip> ReadOgg(const std::vector<uint8_t>& iBytes, const std::string& iName,
                                              std::string& outError);
    // By extension ("wav" or "ogg", with or without the dot, any case); logs "AudioClip: unable to read"
    // with the name and the reason and returns null on failure.
    static std::shared_ptr<AudioClip> Read(const std::vector<uint8_t>& iBytes, const std::string& iExtension,
                                           const std::string& iName);
    // Makes the database load .wav and .ogg files as clips of kind "AudioClip" (the app calls it once).
    static void RegisterLoaders(AssetDatabase& ioDatabase);
};

}  // namespace grim
