// Geometry the renderers draw: vertices with normals, colours, up to three texture-coordinate sets
// and bone weights (skinned meshes), one triangle list, and bounds. Loaded from the pack's binary
// .mesh files (MeshFile) or built at run time from arrays; copying gives an independent mesh
// (a renderer's `mesh`), sharing the pointer shares it (`sharedMesh`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Revision.h"

namespace grim {

class Mesh : public Asset {
public:
    static constexpr int UvSetCount = 3;

    Mesh() = default;

    const std::vector<glm::vec3>& vertices() const { return mVertices; }
    const std::vector<glm::vec3>& normals() const { return mNormals; }
    const std::vector<Color>& colors() const { return mColors; }
    // Set 0 is the main texture's; sets 1 and 2 are light maps and extras. Out of range reads empty.
    const std::vector<glm::vec2>& uv(int iSet = 0) const;
    // Up to four bones per vertex; our models use one with weight 1.
    const std::vector<glm::ivec4>& boneIndices() const { return mBoneIndices; }
    const std::vector<glm::vec4>& boneWeights() const { return mBoneWeights; }
    // One inverse bind matrix and one name per bone; skinned renderers find their bones by name.
    const std::vector<glm::mat4>& bindPoses() const { return mBindPoses; }
    const std::vector<std::string>& boneNames() const { return mBoneNames; }
    // Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return mTriangles; }
    const Bounds& bounds() const { return mBounds; }
    size_t vertexCount() const { return mVertices.size(); }

    // Setting vertices recalculates the bounds; fewer vertices than the triangles name is an error:
    // logged, and the triangles are dropped until new ones are set. The other arrays are either empty
    // or one entry per vertex; the renderers ignore arrays of another length. An array given by
    // reference is copied into the mesh's own, which keeps its capacity: a mesh rebuilt every frame
    // (a changing text, particles) allocates nothing once it has grown to its size.
    void SetVertices(const std::vector<glm::vec3>& iVertices);
    void SetVertices(std::vector<glm::vec3>&& iVertices);
    void SetNormals(const std::vector<glm::vec3>& iNormals);
    void SetNormals(std::vector<glm::vec3>&& iNormals);
    void SetColors(const std::vector<Color>& iColors);
    void SetColors(std::vector<Color>&& iColors);
    void SetUv(int iSet, const std::vector<glm::vec2>& iUv);
    void SetUv(int iSet, std::vector<glm::vec2>&& iUv);
    void SetBoneWeights(std::vector<glm::ivec4> iIndices, std::vector<glm::vec4> iWeights);
    void SetBones(std::vector<glm::mat4> iBindPoses, std::vector<std::string> iNames);
    // Indices outside the vertices are an error: logged, and the triangles are left unchanged.
    bool SetTriangles(const std::vector<int>& iTriangles);
    bool SetTriangles(std::vector<int>&& iTriangles);
    void SetBounds(const Bounds& iBounds);
    // Room for iVertices vertices (positions, normals, colours, the first uv set) and iIndices
    // triangle indices, for a mesh that is rebuilt up to that size while something must not allocate.
    void Reserve(size_t iVertices, size_t iIndices);
    void RecalculateBounds();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void Clear();

    // Changes with every change (unique across the process), so the GPU backend re-uploads only what changed.
    uint64_t revision() const { return mRevision; }

private:
    void Touch() { mRevision = Revision::Next(); }
    // After new vertices: drops triangles that name vertices gone, recalculates the bounds.
    void VerticesChanged();
    bool UvSetExists(int iSet) const;
    bool TrianglesFit(const std::vector<int>& iTriangles) const;

    std::vector<glm::vec3> mVertices;
    std::vector<glm::vec3> mNormals;
    std::vector<Color> mColors;
    std::vector<glm::vec2> mUv[UvSetCount];
    std::vector<glm::ivec4> mBoneIndices;
    std::vector<glm::vec4> mBoneWeights;
    std::vector<glm::mat4> mBindPoses;
    std::vector<std::string> mBoneNames;
    std::vector<int> mTriangles;
    Bounds mBounds;
    uint64_t mRevision = Revision::Next();
};

}  // namespace grim
