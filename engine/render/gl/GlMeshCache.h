// GPU copies of meshes (one vertex array with its buffers each), uploaded on first use and again
// when a mesh changes (its revision grows); entries not used for a while are freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace grim {

class Mesh;

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Binds the mesh's vertex array (uploading it when needed); returns its index count.
    int Bind(const Mesh& iMesh);
    void EndFrame();
    size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        unsigned vertexArray = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        uint64_t revision = 0;
        size_t vertexCount = 0;
        int indexCount = 0;
        uint64_t lastUsed = 0;
    };
    void Upload(const Mesh& iMesh, Entry& ioEntry);
    static void Release(Entry& ioEntry);

    std::unordered_map<const Mesh*, Entry> mEntries;
    // Reused for every upload.
    std::vector<uint8_t> mStaging;
    uint64_t mFrame = 1;
};

}  // namespace grim
