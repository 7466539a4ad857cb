/*
 * Tests how a mesh behaves when its arrays are replaced in place. Setting vertices recomputes the
 * bounds and checks the existing triangles against the new count: they stay if they still fit and
 * are all dropped if one does not. A rebuild therefore sets vertices first and triangles last, and
 * one that needs no more room than before must not allocate.
 */
#include <gtest/gtest.h>

#include "engine/assets/Mesh.h"
#include "engine/core/LogCapture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

Mesh Quad() {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    return mesh;
}

TEST(MeshTest, ArraysGivenByReferenceAreCopiedIntoTheCapacityTheMeshKeeps) {
    Mesh mesh;
    std::vector<glm::vec3> vertices{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    std::vector<int> triangles{0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4};
    const std::vector<glm::vec2> uv(6, glm::vec2(0.5f));
    const std::vector<Color> colors(6, Color::Red);
    const std::vector<glm::vec3> normals(6, glm::vec3(0, 0, -1));
    auto rebuild = [&] {
        mesh.Clear();
        mesh.SetVertices(vertices);
        mesh.SetNormals(normals);
        mesh.SetUv(0, uv);
        mesh.SetColors(colors);
        return mesh.SetTriangles(triangles);
    };
    ASSERT_TRUE(rebuild());
    // Shrinks the input before counting starts. The six indices left reach at most 3, so they fit
    // the four vertices left, and the mesh's earlier capacity for six vertices and twelve indices
    // is enough.
    vertices.resize(4);
    triangles.resize(6);
    const uint64_t revision = mesh.revision();
    const long before = test::AllocationCount();
    ASSERT_TRUE(rebuild());
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // The caller keeps its arrays; the mesh holds copies of them.
    EXPECT_EQ(vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices(), vertices);
    EXPECT_EQ(mesh.triangles(), triangles);
    EXPECT_EQ(mesh.colors(), colors);
    // The dropped vertices reached x = 2, so a maximum of 1 shows that the bounds were computed
    // afresh.
    EXPECT_EQ(mesh.bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 0}));
    EXPECT_NE(mesh.revision(), revision);
}

TEST(MeshTest, FewerVerticesThanTheTrianglesNameDropTheTriangles) {
    Mesh mesh = Quad();
    LogCapture log;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(mesh.vertexCount(), 3u);
    // No triangle may name a vertex the mesh no longer has (normals and the GPU upload index by them).
    for (int index : mesh.triangles()) EXPECT_LT(static_cast<size_t>(index), mesh.vertexCount());
    // Only the second triangle names vertex 3, yet both go: the list is dropped whole, not
    // filtered.
    EXPECT_TRUE(mesh.triangles().empty());
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals().size(), 3u);
    // The usual rebuild goes on: the new triangles fit the new vertices.
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    mesh.RecalculateNormals();
    // The edges (0,0,1) and (1,0,1) from the first vertex have the cross product (0,1,0), so this
    // order of vertices faces up.
    EXPECT_EQ(mesh.normals()[0], glm::vec3(0, 1, 0));
}

TEST(MeshTest, VerticesThatStillHoldTheTrianglesKeepThem) {
    Mesh mesh = Quad();
    LogCapture log;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}, {5, 5, 5}});
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // The fifth vertex belongs to no triangle but still counts towards the bounds.
    EXPECT_EQ(mesh.bounds().max(), glm::vec3(5, 5, 5));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace grim
