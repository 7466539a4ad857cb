/*
 * Covers the binary mesh format and the checks that keep a mesh consistent. SkinnedQuad fills a
 * small mesh that is written to bytes and read back, array by array. The same bytes, or those of a
 * sample asset, are then cut, extended or patched, and the reader must refuse each result with an
 * error rather than return a partial mesh.
 */
#include <gtest/gtest.h>

#include "engine/assets/MeshFile.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace grim {
namespace {

using test::AssetTestFiles;

Mesh SkinnedQuad() {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 2}});
    mesh.SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    mesh.SetColors({Color::Red, Color::Green, Color::Blue, Color::White});
    mesh.SetUv(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Channel 1 is left unset between two filled ones, so the round trip also shows that an empty
    // channel stays empty and channel 2 keeps its place.
    mesh.SetUv(2, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}});
    mesh.SetBoneWeights({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}},
                        {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}});
    mesh.SetBones({glm::mat4(1.0f), glm::mat4(2.0f)}, {"Hips", "Spine"});
    // ASSERT_TRUE cannot be used here, since it returns without a value and this function returns
    // a mesh.
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    return mesh;
}

TEST(MeshFileTest, EveryArraySurvivesTheRoundTrip) {
    const Mesh mesh = SkinnedQuad();
    std::string error;
    std::shared_ptr<Mesh> read = MeshFile::Read(MeshFile::Write(mesh), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->vertices(), mesh.vertices());
    EXPECT_EQ(read->normals(), mesh.normals());
    EXPECT_EQ(read->colors(), mesh.colors());
    EXPECT_EQ(read->uv(0), mesh.uv(0));
    EXPECT_TRUE(read->uv(1).empty());
    EXPECT_EQ(read->uv(2), mesh.uv(2));
    EXPECT_EQ(read->boneIndices(), mesh.boneIndices());
    EXPECT_EQ(read->boneWeights(), mesh.boneWeights());
    EXPECT_EQ(read->bindPoses(), mesh.bindPoses());
    EXPECT_EQ(read->boneNames(), mesh.boneNames());
    EXPECT_EQ(read->triangles(), mesh.triangles());
    EXPECT_EQ(read->bounds(), mesh.bounds());
    EXPECT_EQ(read->bounds().min(), glm::vec3(0, 0, 0));
    EXPECT_EQ(read->bounds().max(), glm::vec3(1, 1, 2));
}

TEST(MeshFileTest, TruncatedOrForgedFilesAreRefused) {
    const std::vector<uint8_t> file = AssetTestFiles::Read(test::AssetsRoot() / "Samples/Meshes/Barrier.mesh");
    std::string error;
    ASSERT_TRUE(MeshFile::Read(file, error)) << error;
    for (size_t length : {size_t(0), size_t(20), size_t(47), file.size() / 3, file.size() - 4, file.size() - 1}) {
        // Cleared for each length, so a message left by an earlier cut cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(MeshFile::Read(AssetTestFiles::Cut(file, length), error)) << length;
        EXPECT_FALSE(error.empty());
    }
    std::vector<uint8_t> longer = file;
    longer.push_back(0);
    EXPECT_FALSE(MeshFile::Read(longer, error));

    // A triangle that names a vertex the mesh does not have.
    std::vector<uint8_t> forged = MeshFile::Write(SkinnedQuad());
    // Counted back from the end: two 64-byte matrices, the names Hips and Spine with 4-byte
    // lengths, then six 4-byte indices, 169 bytes in all. Changing the quad's bones or triangles
    // moves this offset. Writing 99 there makes the first index 99 in a mesh of four vertices.
    const size_t firstIndex = forged.size() - 2 * 64 - (4 + 4) - (4 + 5) - 6 * 4;
    forged[firstIndex] = 99;
    EXPECT_FALSE(MeshFile::Read(forged, error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;

    // Absurd counts never allocate.
    std::vector<uint8_t> huge = MeshFile::Write(SkinnedQuad());
    // The four bytes, lowest first, form 0x7FFFFFFF, or 2147483647, far more than the file could
    // hold.
    huge[8] = 0xFF;
    huge[9] = 0xFF;
    huge[10] = 0xFF;
    huge[11] = 0x7F;
    EXPECT_FALSE(MeshFile::Read(huge, error));
}

TEST(MeshFileTest, MeshesRejectTrianglesOutsideTheirVertices) {
    LogCapture log;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 3 is refused; the next call fails because two
    // indices do not make a triangle. Each refusal logs one error and stores nothing.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // A copy is independent of its source (a renderer's own mesh).
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    Mesh copy = mesh;
    copy.SetVertices({{5, 5, 5}, {6, 6, 6}, {7, 7, 7}});
    EXPECT_EQ(mesh.vertices()[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(copy.bounds().center, glm::vec3(6, 6, 6));
}

}  // namespace
}  // namespace grim
