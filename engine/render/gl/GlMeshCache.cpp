/*
 * Keeps a GPU copy of each mesh drawn, looked up by the mesh's address. Bind uploads a mesh when
 * it is new or changed, leaves its vertex array bound and returns the index count for the draw
 * call. EndFrame advances the frame counter by which entries age, and drops those unused for long.
 * The cache does not keep meshes alive: a key may outlast its mesh, so the sweep never reads
 * through it. A GL context has to be current for binding, sweeping and destruction.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cstring>

#include "engine/assets/Mesh.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlPrograms.h"

namespace grim {

namespace {
// The sweep runs on every 60th frame, so an entry goes 121 to 180 frames after its last use: last
// used in frame 59 it goes in frame 180, in frame 60 it stays until 240.
constexpr uint64_t UnusedFramesBeforeRelease = 120;

// Appends one attribute's array to the staging bytes; returns its offset.
template <typename T>
size_t Append(std::vector<uint8_t>& ioStaging, const std::vector<T>& iValues) {
    const size_t offset = ioStaging.size();
    ioStaging.resize(offset + iValues.size() * sizeof(T));
    // An empty vector may give a null pointer, which memcpy must not receive even for zero bytes.
    if (!iValues.empty()) std::memcpy(ioStaging.data() + offset, iValues.data(), iValues.size() * sizeof(T));
    return offset;
}

void Enable(GLuint iAttribute, GLint iComponents, GLenum iType, size_t iOffset) {
    glEnableVertexAttribArray(iAttribute);
    // Bone indices have to reach the shader as integers; the other call would convert them to
    // floats. Stride 0 means tightly packed, as each attribute has its own run in the buffer.
    if (iType == GL_INT) {
        glVertexAttribIPointer(iAttribute, iComponents, iType, 0, reinterpret_cast<const void*>(iOffset));
    } else {
        glVertexAttribPointer(iAttribute, iComponents, iType, GL_FALSE, 0, reinterpret_cast<const void*>(iOffset));
    }
}
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : mEntries) Release(entry);
}

void GlMeshCache::Release(Entry& ioEntry) {
    if (ioEntry.vertexArray) glDeleteVertexArrays(1, &ioEntry.vertexArray);
    if (ioEntry.vertices) glDeleteBuffers(1, &ioEntry.vertices);
    if (ioEntry.indices) glDeleteBuffers(1, &ioEntry.indices);
    // Forgets the deleted names, so they are not bound or deleted a second time.
    ioEntry = Entry();
}

void GlMeshCache::Upload(const Mesh& iMesh, Entry& ioEntry) {
    if (!ioEntry.vertexArray) {
        glGenVertexArrays(1, &ioEntry.vertexArray);
        glGenBuffers(1, &ioEntry.vertices);
        glGenBuffers(1, &ioEntry.indices);
    }
    const size_t count = iMesh.vertexCount();
    // Arrays of another length than the vertices are left out; their attribute then reads the
    // context's constant (white colour, zero coordinates, no bones).
    auto fits = [count](const auto& iArray) { return iArray.size() == count; };
    // The arrays lie one after another: for four vertices with everything present, positions start
    // at 0, normals at 48, colours at 96, the first coordinates at 160 and the second at 192.
    mStaging.clear();
    const size_t positions = Append(mStaging, iMesh.vertices());
    const bool hasNormals = fits(iMesh.normals());
    const size_t normals = hasNormals ? Append(mStaging, iMesh.normals()) : 0;
    const bool hasColors = fits(iMesh.colors());
    const size_t colors = hasColors ? Append(mStaging, iMesh.colors()) : 0;
    const bool hasUv0 = fits(iMesh.uv(0));
    const size_t uv0 = hasUv0 ? Append(mStaging, iMesh.uv(0)) : 0;
    // Meshes without a second set read the first for their light map.
    const bool hasUv1 = fits(iMesh.uv(1));
    const size_t uv1 = hasUv1 ? Append(mStaging, iMesh.uv(1)) : uv0;
    // Indices without weights, or the reverse, are of no use, so both have to fit or neither is
    // sent.
    const bool hasBones = fits(iMesh.boneIndices()) && fits(iMesh.boneWeights());
    const size_t boneIndices = hasBones ? Append(mStaging, iMesh.boneIndices()) : 0;
    const size_t boneWeights = hasBones ? Append(mStaging, iMesh.boneWeights()) : 0;

    // Bound first, because the attribute setup and the index buffer below are recorded in the
    // bound vertex array.
    glBindVertexArray(ioEntry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, ioEntry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mStaging.size()), mStaging.data(), GL_STATIC_DRAW);
    Enable(GlPrograms::Position, 3, GL_FLOAT, positions);
    // An entry is reused when its mesh changes, so an attribute the earlier revision had must be
    // switched off explicitly.
    if (hasNormals) Enable(GlPrograms::Normal, 3, GL_FLOAT, normals); else glDisableVertexAttribArray(GlPrograms::Normal);
    if (hasColors) Enable(GlPrograms::Color, 4, GL_FLOAT, colors); else glDisableVertexAttribArray(GlPrograms::Color);
    if (hasUv0) Enable(GlPrograms::Uv0, 2, GL_FLOAT, uv0); else glDisableVertexAttribArray(GlPrograms::Uv0);
    if (hasUv0 || hasUv1) Enable(GlPrograms::Uv1, 2, GL_FLOAT, uv1); else glDisableVertexAttribArray(GlPrograms::Uv1);
    if (hasBones) {
        Enable(GlPrograms::BoneIndices, 4, GL_INT, boneIndices);
        Enable(GlPrograms::BoneWeights, 4, GL_FLOAT, boneWeights);
    } else {
        glDisableVertexAttribArray(GlPrograms::BoneIndices);
        glDisableVertexAttribArray(GlPrograms::BoneWeights);
    }
    const std::vector<int>& triangles = iMesh.triangles();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ioEntry.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)), triangles.data(),
                 GL_STATIC_DRAW);
    // Counts indices, not triangles: a quad of two triangles gives 6.
    ioEntry.indexCount = static_cast<int>(triangles.size());
    ioEntry.vertexCount = count;
    ioEntry.revision = iMesh.revision();
}

int GlMeshCache::Bind(const Mesh& iMesh) {
    // A mesh seen for the first time gets an empty entry here, which the next test sends to
    // Upload.
    Entry& entry = mEntries[&iMesh];
    // The vertex count also changes when another mesh now lives where a freed one did.
    if (!entry.vertexArray || entry.revision != iMesh.revision() || entry.vertexCount != iMesh.vertexCount()) {
        Upload(iMesh, entry);
    } else {
        glBindVertexArray(entry.vertexArray);
    }
    entry.lastUsed = mFrame;
    return entry.indexCount;
}

void GlMeshCache::EndFrame() {
    ++mFrame;
    if (mFrame % 60 != 0) return;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (mFrame - it->second.lastUsed > UnusedFramesBeforeRelease) {
            // The GL objects go before the erase, which discards the only record of their names.
            Release(it->second);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace grim
