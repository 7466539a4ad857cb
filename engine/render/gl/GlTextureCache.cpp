/*
 * Keeps one GL texture per Texture address, made on the first bind and refilled when the texture's
 * revision differs from the one recorded at the last upload. Bind selects the unit, finds or adds
 * the entry, uploads or just binds it, then brings wrap and filter up to date. It stamps the entry
 * with the frame counter, which EndFrame advances and its sweep compares. Both methods, the
 * constructor and the destructor make GL calls, so the context must be current for all of them.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/assets/Texture.h"
#include "engine/render/gl/Gl.h"

namespace grim {

namespace {
// The sweep runs on every 60th frame and the comparison is strict: an entry last used in frame 1
// survives frame 120 (119 unused) and goes at frame 180.
constexpr uint64_t UnusedFramesBeforeRelease = 120;
}

GlTextureCache::GlTextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : mEntries) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &mWhite);
}

void GlTextureCache::Upload(const Texture& iTexture, Entry& ioEntry) {
    if (!ioEntry.id) glGenTextures(1, &ioEntry.id);
    glBindTexture(GL_TEXTURE_2D, ioEntry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows bottom to top, as GL takes them.
    if (ioEntry.width == iTexture.width() && ioEntry.height == iTexture.height()) {
        // Same size, so the existing storage is refilled. A new entry has size 0 by 0, which Bind
        // never passes on, so a first upload takes the other branch.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, iTexture.width(), iTexture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        iTexture.pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, iTexture.width(), iTexture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     iTexture.pixels().data());
    }
    ioEntry.width = iTexture.width();
    ioEntry.height = iTexture.height();
    ioEntry.revision = iTexture.revision();
}

void GlTextureCache::Bind(const Texture* iTexture, int iUnit) {
    glActiveTexture(GL_TEXTURE0 + iUnit);
    if (!iTexture || iTexture->width() <= 0 || iTexture->height() <= 0) {
        glBindTexture(GL_TEXTURE_2D, mWhite);
        return;
    }
    // A texture not seen before gets a default entry here; its id of 0 forces the upload even if
    // the revision is also 0.
    Entry& entry = mEntries[iTexture];
    if (!entry.id || entry.revision != iTexture->revision()) {
        Upload(*iTexture, entry);
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.id);
    }
    entry.lastUsed = mFrame;
    // Wrap and filter are plain fields of the texture, so they are compared on every bind.
    const int wrap = iTexture->wrapMode == Texture::WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const int filter = iTexture->filterMode == Texture::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Both settings start at -1, so the first bind writes them. They apply to whatever texture is
    // bound, which is why each branch above leaves this one bound.
    if (entry.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        entry.wrap = wrap;
    }
    // Neither filter uses mipmaps. Upload fills level 0 alone, and GL's default minifying filter
    // would treat a larger texture as incomplete.
    if (entry.filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        entry.filter = filter;
    }
}

void GlTextureCache::EndFrame() {
    ++mFrame;
    if (mFrame % 60 != 0) return;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (mFrame - it->second.lastUsed > UnusedFramesBeforeRelease) {
            glDeleteTextures(1, &it->second.id);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace grim
