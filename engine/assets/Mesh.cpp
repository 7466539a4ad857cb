/*
 * Holds a mesh's arrays and keeps three things in step with them: triangle indices that stay
 * inside the vertices, a bounding box, and a revision that moves on whenever contents change.
 * Vertices come first, because triangles are checked against the vertices held at that moment and
 * new vertices replace the box. The setters come in copying and moving forms that end in the same
 * state. Normals, colours, texture coordinates and bone data are stored without a length check.
 */
#include "engine/assets/Mesh.h"

#include "engine/core/Log.h"

namespace grim {

// The empty fallback is static because the result is a reference; a local vector would be gone
// before the caller reads it.
const std::vector<glm::vec2>& Mesh::uv(int iSet) const {
    static const std::vector<glm::vec2> sNone;
    return iSet >= 0 && iSet < UvSetCount ? mUv[iSet] : sNone;
}

void Mesh::SetVertices(const std::vector<glm::vec3>& iVertices) {
    mVertices = iVertices;
    VerticesChanged();
}

void Mesh::SetVertices(std::vector<glm::vec3>&& iVertices) {
    mVertices = std::move(iVertices);
    VerticesChanged();
}

void Mesh::VerticesChanged() {
    // Triangles naming vertices that are gone would be read past the arrays (normals, the GPU upload).
    for (int index : mTriangles) {
        // An index equal to the vertex count is already outside: with 4 vertices, index 3 passes
        // and index 4 drops the whole list.
        if (static_cast<size_t>(index) >= mVertices.size()) {
            Log::Error("Mesh: the " + std::to_string(mVertices.size()) + " vertices given to " + name() +
                       " are fewer than its triangles name; the triangles are dropped");
            mTriangles.clear();
            break;
        }
    }
    // This also takes the new revision, so no separate Touch is needed. A box given earlier
    // through SetBounds is replaced.
    RecalculateBounds();
}

void Mesh::SetNormals(const std::vector<glm::vec3>& iNormals) {
    mNormals = iNormals;
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3>&& iNormals) {
    mNormals = std::move(iNormals);
    Touch();
}

void Mesh::SetColors(const std::vector<Color>& iColors) {
    mColors = iColors;
    Touch();
}

void Mesh::SetColors(std::vector<Color>&& iColors) {
    mColors = std::move(iColors);
    Touch();
}

// Both SetUv forms ask here first, so a wrong set number leaves the arrays and the revision as
// they were.
bool Mesh::UvSetExists(int iSet) const {
    if (iSet >= 0 && iSet < UvSetCount) return true;
    Log::Error("Mesh: no texture-coordinate set " + std::to_string(iSet));
    return false;
}

void Mesh::SetUv(int iSet, const std::vector<glm::vec2>& iUv) {
    if (!UvSetExists(iSet)) return;
    mUv[iSet] = iUv;
    Touch();
}

void Mesh::SetUv(int iSet, std::vector<glm::vec2>&& iUv) {
    if (!UvSetExists(iSet)) return;
    mUv[iSet] = std::move(iUv);
    Touch();
}

void Mesh::SetBoneWeights(std::vector<glm::ivec4> iIndices, std::vector<glm::vec4> iWeights) {
    mBoneIndices = std::move(iIndices);
    mBoneWeights = std::move(iWeights);
    Touch();
}

void Mesh::SetBones(std::vector<glm::mat4> iBindPoses, std::vector<std::string> iNames) {
    mBindPoses = std::move(iBindPoses);
    mBoneNames = std::move(iNames);
    Touch();
}

// Runs over the whole list before either SetTriangles stores it, so a refused list changes
// nothing. An empty list passes and removes the triangles.
bool Mesh::TrianglesFit(const std::vector<int>& iTriangles) const {
    if (iTriangles.size() % 3 != 0) {
        Log::Error("Mesh: the triangle list of " + name() + " is not a multiple of 3");
        return false;
    }
    for (int index : iTriangles) {
        if (index < 0 || static_cast<size_t>(index) >= mVertices.size()) {
            Log::Error("Mesh: triangle index " + std::to_string(index) + " is outside the " +
                       std::to_string(mVertices.size()) + " vertices of " + name());
            return false;
        }
    }
    return true;
}

bool Mesh::SetTriangles(const std::vector<int>& iTriangles) {
    if (!TrianglesFit(iTriangles)) return false;
    mTriangles = iTriangles;
    Touch();
    return true;
}

bool Mesh::SetTriangles(std::vector<int>&& iTriangles) {
    if (!TrianglesFit(iTriangles)) return false;
    mTriangles = std::move(iTriangles);
    Touch();
    return true;
}

void Mesh::SetBounds(const Bounds& iBounds) {
    mBounds = iBounds;
    Touch();
}

// Only capacity changes, not contents, so the revision stays and nothing is uploaded again.
void Mesh::Reserve(size_t iVertices, size_t iIndices) {
    mVertices.reserve(iVertices);
    mNormals.reserve(iVertices);
    mColors.reserve(iVertices);
    mUv[0].reserve(iVertices);
    mTriangles.reserve(iIndices);
}

void Mesh::RecalculateBounds() {
    if (mVertices.empty()) {
        mBounds = Bounds();
    } else {
        // Starting from a vertex rather than from zero keeps the origin out of the box: x values 5
        // to 8 give 5..8, not 0..8.
        glm::vec3 low = mVertices.front();
        glm::vec3 high = low;
        for (const glm::vec3& vertex : mVertices) {
            low = glm::min(low, vertex);
            high = glm::max(high, vertex);
        }
        mBounds = Bounds::FromMinMax(low, high);
    }
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(mVertices.size(), glm::vec3(0.0f));
    // The indices need no check here, since SetTriangles and VerticesChanged keep them inside
    // mVertices.
    for (size_t i = 0; i + 2 < mTriangles.size(); i += 3) {
        const auto a = static_cast<size_t>(mTriangles[i]);
        const auto b = static_cast<size_t>(mTriangles[i + 1]);
        const auto c = static_cast<size_t>(mTriangles[i + 2]);
        // Left-handed: clockwise triangles (seen from the front) face the viewer.
        const glm::vec3 face = glm::cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
        // The cross product is added unnormalised; its length is twice the triangle's area, which
        // gives the weighting. A right angle with sides 2 and 3 adds length 6, one with sides 1
        // and 1 adds length 1.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& normal : normals) {
        const float length = glm::length(normal);
        // The sum is zero for a vertex without triangles, with only flat ones, or whose faces
        // cancel out; dividing would give NaN, so it points up instead.
        normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    SetNormals(std::move(normals));
}

void Mesh::Clear() {
    mVertices.clear();
    mNormals.clear();
    mColors.clear();
    for (auto& set : mUv) set.clear();
    mBoneIndices.clear();
    mBoneWeights.clear();
    mBindPoses.clear();
    mBoneNames.clear();
    mTriangles.clear();
    mBounds = Bounds();
    Touch();
}

}  // namespace grim
