/*
 * Turns a mesh into one block of bytes and back: a fixed header, the vertex arrays its flags
 * announce, the triangles, the bind poses, then one length-prefixed name per bone. Write and Read
 * go through the arrays in the same order, and nothing in the file marks where an array starts, so
 * a change to one needs the same change in the other. Read takes everything into local arrays and
 * checks it before it creates a mesh, so a failure leaves no half-filled one behind.
 */
#include "engine/assets/MeshFile.h"

#include <bit>
#include <cstring>

namespace grim {

namespace {

// Numbers are copied byte for byte with no swapping, so a big-endian build would read and write
// them reversed.
static_assert(std::endian::native == std::endian::little, "the mesh file is read as it lies in memory");

// These bits are stored in files, so their values must stay. The three uv bits must also stay next
// to each other, as Read reaches them by shifting HasUv0.
enum Flags : uint32_t {
    HasNormals = 1u << 0,
    HasColors = 1u << 1,
    HasUv0 = 1u << 2,
    HasUv1 = 1u << 3,
    HasUv2 = 1u << 4,
    HasBoneWeights = 1u << 5,
};

// Copied to and from the file as a whole, so the order and size of the fields are the format: six
// 4-byte integers and six floats, 48 bytes without padding. The bounds hold the centre, then the
// extents.
struct Header {
    uint32_t magic;
    uint32_t version;
    uint32_t vertexCount;
    uint32_t indexCount;
    uint32_t flags;
    uint32_t boneCount;
    float bounds[6];
};

// Bounds every count so a forged header cannot ask for absurd allocations.
constexpr uint32_t MaxCount = 1u << 24;

void PutBytes(std::vector<uint8_t>& ioFile, const void* iData, size_t iSize) {
    const size_t at = ioFile.size();
    ioFile.resize(at + iSize);
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (iSize) std::memcpy(ioFile.data() + at, iData, iSize);
}

// Elements are written as raw memory, so T must be plain data without pointers; that is why bone
// names are written separately.
template <typename T>
void Put(std::vector<uint8_t>& ioFile, const std::vector<T>& iArray) {
    PutBytes(ioFile, iArray.data(), iArray.size() * sizeof(T));
}

// Reads forward through bytes it does not own, so they must outlive it. mAt stays at or below the
// size, which keeps the subtractions below from wrapping, and a refused Take does not move it.
class Cursor {
public:
    explicit Cursor(const std::vector<uint8_t>& iBytes) : mBytes(iBytes) {}
    template <typename T>
    bool Take(std::vector<T>& outArray, size_t iCount) {
        // Dividing what is left avoids the overflow that multiplying the count could cause. With
        // 52 bytes left and 12-byte vectors, 4 fit and 5 are refused, before anything is
        // allocated.
        if (iCount > (mBytes.size() - mAt) / sizeof(T)) return false;
        outArray.resize(iCount);
        if (iCount) std::memcpy(outArray.data(), mBytes.data() + mAt, iCount * sizeof(T));
        mAt += iCount * sizeof(T);
        return true;
    }
    bool Take(void* outValue, size_t iSize) {
        if (iSize > mBytes.size() - mAt) return false;
        std::memcpy(outValue, mBytes.data() + mAt, iSize);
        mAt += iSize;
        return true;
    }
    bool AtEnd() const { return mAt == mBytes.size(); }

private:
    const std::vector<uint8_t>& mBytes;
    size_t mAt = 0;
};

}  // namespace

std::vector<uint8_t> MeshFile::Write(const Mesh& iMesh) {
    const size_t count = iMesh.vertexCount();
    // An array counts as present only with exactly one entry per vertex. With 100 vertices, 99
    // normals are left out of the file and their flag stays clear, because Read takes every
    // flagged array at the vertex count.
    auto present = [count](size_t iSize) { return count > 0 && iSize == count; };
    Header header{};
    header.magic = Magic;
    header.version = Version;
    header.vertexCount = static_cast<uint32_t>(count);
    header.indexCount = static_cast<uint32_t>(iMesh.triangles().size());
    header.flags = (present(iMesh.normals().size()) ? HasNormals : 0u) | (present(iMesh.colors().size()) ? HasColors : 0u) |
                   (present(iMesh.uv(0).size()) ? HasUv0 : 0u) | (present(iMesh.uv(1).size()) ? HasUv1 : 0u) |
                   (present(iMesh.uv(2).size()) ? HasUv2 : 0u) |
                   (present(iMesh.boneIndices().size()) && present(iMesh.boneWeights().size()) ? HasBoneWeights : 0u);
    // The bind poses decide the number of bones; the names are fitted to it below.
    header.boneCount = static_cast<uint32_t>(iMesh.bindPoses().size());
    const Bounds& bounds = iMesh.bounds();
    const float values[6] = {bounds.center.x, bounds.center.y, bounds.center.z,
                             bounds.extents.x, bounds.extents.y, bounds.extents.z};
    std::memcpy(header.bounds, values, sizeof(values));

    std::vector<uint8_t> file;
    PutBytes(file, &header, sizeof(Header));
    Put(file, iMesh.vertices());
    if (header.flags & HasNormals) Put(file, iMesh.normals());
    if (header.flags & HasColors) Put(file, iMesh.colors());
    if (header.flags & HasUv0) Put(file, iMesh.uv(0));
    if (header.flags & HasUv1) Put(file, iMesh.uv(1));
    if (header.flags & HasUv2) Put(file, iMesh.uv(2));
    if (header.flags & HasBoneWeights) {
        Put(file, iMesh.boneIndices());
        Put(file, iMesh.boneWeights());
    }
    Put(file, iMesh.triangles());
    Put(file, iMesh.bindPoses());
    for (size_t i = 0; i < header.boneCount; ++i) {
        // A bone without a name gets an empty one, and names beyond the last bind pose are not
        // written, so Read finds one name for each bone.
        const std::string name = i < iMesh.boneNames().size() ? iMesh.boneNames()[i] : std::string();
        const auto length = static_cast<uint32_t>(name.size());
        PutBytes(file, &length, sizeof(length));
        PutBytes(file, name.data(), name.size());
    }
    return file;
}

std::shared_ptr<Mesh> MeshFile::Read(const std::vector<uint8_t>& iBytes, std::string& outError) {
    Cursor cursor(iBytes);
    Header header{};
    if (!cursor.Take(&header, sizeof(Header))) {
        outError = "the mesh file is shorter than its header";
        return nullptr;
    }
    // The version must match exactly; older and newer files are both refused.
    if (header.magic != Magic || header.version != Version) {
        outError = "not a mesh file of version " + std::to_string(Version);
        return nullptr;
    }
    // The limit itself, 16,777,216, is still allowed. The counts are judged before an array is
    // sized by them.
    if (header.vertexCount > MaxCount || header.indexCount > MaxCount || header.boneCount > MaxCount ||
        header.indexCount % 3 != 0) {
        outError = "the mesh file's counts are out of range";
        return nullptr;
    }
    const size_t count = header.vertexCount;
    std::vector<glm::vec3> vertices, normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv[Mesh::UvSetCount];
    std::vector<glm::ivec4> boneIndices;
    std::vector<glm::vec4> boneWeights;
    std::vector<int> triangles;
    std::vector<glm::mat4> bindPoses;
    // Once a Take fails, whole stays false and the && skips the remaining ones, so nothing is read
    // from a wrong position and one test after the names covers them all.
    bool whole = cursor.Take(vertices, count);
    if (header.flags & HasNormals) whole = whole && cursor.Take(normals, count);
    if (header.flags & HasColors) whole = whole && cursor.Take(colors, count);
    for (int set = 0; set < Mesh::UvSetCount; ++set) {
        // Set 1 tests HasUv0 << 1, which is bit 3, the value of HasUv1.
        if (header.flags & (HasUv0 << set)) whole = whole && cursor.Take(uv[set], count);
    }
    if (header.flags & HasBoneWeights) whole = whole && cursor.Take(boneIndices, count) && cursor.Take(boneWeights, count);
    whole = whole && cursor.Take(triangles, header.indexCount) && cursor.Take(bindPoses, header.boneCount);
    std::vector<std::string> boneNames;
    for (size_t i = 0; whole && i < header.boneCount; ++i) {
        uint32_t length = 0;
        std::vector<char> name;
        // The name's length has no limit of its own; Take refuses one longer than the bytes left.
        whole = cursor.Take(&length, sizeof(length)) && cursor.Take(name, length);
        boneNames.emplace_back(name.begin(), name.end());
    }
    if (!whole) {
        outError = "the mesh file is truncated";
        return nullptr;
    }
    // Leftover bytes mean that the counts or flags do not describe this file, even though every
    // array could be filled.
    if (!cursor.AtEnd()) {
        outError = "the mesh file has bytes after its arrays";
        return nullptr;
    }
    // Checked here so that the caller gets the reason in outError; SetTriangles would refuse the
    // list too, but only log it, and its result is not looked at below.
    for (int index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= count) {
            outError = "triangle index " + std::to_string(index) + " is outside the mesh";
            return nullptr;
        }
    }
    if (header.flags & HasBoneWeights) {
        for (const glm::ivec4& bones : boneIndices) {
            for (int k = 0; k < 4; ++k) {
                // A mesh with weights but no bones may still use index 0, as if it had one bone;
                // with 3 bones, 0 to 2 pass.
                if (bones[k] < 0 || static_cast<uint32_t>(bones[k]) >= std::max(header.boneCount, 1u)) {
                    outError = "bone index " + std::to_string(bones[k]) + " is outside the mesh's bones";
                    return nullptr;
                }
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    // Vertices go in before the triangles, which are checked against them.
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    for (int set = 0; set < Mesh::UvSetCount; ++set) mesh->SetUv(set, std::move(uv[set]));
    mesh->SetBoneWeights(std::move(boneIndices), std::move(boneWeights));
    mesh->SetBones(std::move(bindPoses), std::move(boneNames));
    mesh->SetTriangles(std::move(triangles));
    // Comes after SetVertices, which computes a box of its own, so the stored one wins. The file
    // keeps half sizes and Bounds takes full ones: an extent of 1.5 becomes a size of 3.
    mesh->SetBounds(Bounds(glm::vec3(header.bounds[0], header.bounds[1], header.bounds[2]),
                           2.0f * glm::vec3(header.bounds[3], header.bounds[4], header.bounds[5])));
    return mesh;
}

}  // namespace grim
