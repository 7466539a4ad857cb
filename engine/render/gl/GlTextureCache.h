// GPU copies of textures, uploaded on first use and again when a texture's pixels change (its
// revision grows). Entries not used for a while are freed, so textures the game dropped do not pile
// up on the GPU. A white texture stands in for a missing one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace grim {

class Texture;

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds the texture (the white one for null) to the unit.
    void Bind(const Texture* iTexture, int iUnit);
    // Called once per frame: frees entries unused for a number of frames.
    void EndFrame();
    size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        unsigned id = 0;
        uint64_t revision = 0;
        int width = 0;
        int height = 0;
        int wrap = -1;
        int filter = -1;
        uint64_t lastUsed = 0;
    };
    void Upload(const Texture& iTexture, Entry& ioEntry);

    std::unordered_map<const Texture*, Entry> mEntries;
    unsigned mWhite = 0;
    uint64_t mFrame = 1;
};

}  // namespace grim
