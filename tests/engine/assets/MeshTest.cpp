#include <gtest/gtest.h>

#include "engine/assets/Mesh.h"
#include "engine/core/LogCapture.h"

namespace grim {
namespace {

Mesh Quad() {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    return mesh;
}

TEST(MeshTest, FewerVerticesThanTheTrianglesNameDropTheTriangles) {
    Mesh mesh = Quad();
    LogCapture log;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(mesh.vertexCount(), 3u);
    // No triangle may name a vertex the mesh no longer has (normals and the GPU upload index by them).
    for (int index : mesh.triangles()) EXPECT_LT(static_cast<size_t>(index), mesh.vertexCount());
    EXPECT_TRUE(mesh.triangles().empty());
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals().size(), 3u);
    // The usual rebuild goes on: the new triangles fit the new vertices.
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals()[0], glm::vec3(0, 1, 0));
}

TEST(MeshTest, VerticesThatStillHoldTheTrianglesKeepThem) {
    Mesh mesh = Quad();
    LogCapture log;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}, {5, 5, 5}});
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.bounds().max(), glm::vec3(5, 5, 5));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace grim
