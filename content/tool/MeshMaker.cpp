/*
 * Turns a JSON recipe of simple shapes into the bytes of a mesh file. The maker reads the bones
 * first, then hands each part, or the whole recipe as a single part, to a function that picks the
 * shape and emits its vertices and triangles into one shared builder. The builder carries the
 * current offset, rotation, colour and bone, which apply to the vertices added after they are set.
 * Light-map coordinates come after the last part because they span the finished extent. Finishing
 * moves the arrays into the mesh, so it is the last step. Bad recipes are reported by exceptions
 * thrown from the readers and the part function.
 */
#include "content/tool/MeshMaker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include <nlohmann/json.hpp>

#include "engine/assets/Mesh.h"
#include "engine/assets/MeshFile.h"
#include "engine/core/Color.h"

namespace grim {

namespace {

constexpr float Pi = 3.14159265358979f;

// Gathers the geometry of the whole recipe. Positions, normals, texture coordinates, colours and
// bones are parallel arrays with one entry per vertex, and the triangles hold indices into them
// across part borders.
class Builder {
public:
    // Starts a new part. The rotation turns it about its own origin before the offset moves it,
    // and vertices already added keep their earlier placement. The bone is set separately and is
    // not reset here.
    void SetPart(const glm::vec3& iOffset, const Color& iColor, const glm::mat3& iRotation) {
        mOffset = iOffset;
        mColor = iColor;
        mRotation = iRotation;
    }
    void SetColor(const Color& iColor) { mColor = iColor; }
    // Vertices from now on follow this bone (-1: unskinned).
    void SetBone(int iBone) { mBone = iBone; }

    // Takes a position and normal in the part's own space and stores them in model space. It
    // pushes to the five per-vertex arrays together, which keeps their indices in step, and
    // returns the new index for use in triangles.
    int Vertex(const glm::vec3& iPosition, const glm::vec3& iNormal, const glm::vec2& iUv) {
        mVertices.push_back(mRotation * iPosition + mOffset);
        mBones.push_back(mBone);
        // The normal is turned but not offset, since it is a direction. A pure rotation keeps its
        // length.
        mNormals.push_back(mRotation * iNormal);
        mUv.push_back(iUv);
        mColors.push_back(mColor);
        return static_cast<int>(mVertices.size()) - 1;
    }

    // Orders the corners so the face's front (clockwise, left-handed) points along iOutward.
    void Triangle(int iA, int iB, int iC, const glm::vec3& iOutward) {
        // The corners are already in model space. For (0,0,0), (1,0,0), (0,0,1) the cross product
        // is (0,-1,0), so with an upward iOutward the last two are swapped and it becomes (0,1,0).
        const glm::vec3 face = glm::cross(mVertices[iB] - mVertices[iA], mVertices[iC] - mVertices[iA]);
        // iOutward comes in the part's space and needs the same turn as the vertices, or a rotated
        // part could end up inside out. It need not have unit length, as just the sign of the dot
        // product counts. A triangle without area gives 0 and keeps its order.
        if (glm::dot(face, mRotation * iOutward) < 0.0f) std::swap(iB, iC);
        mTriangles.insert(mTriangles.end(), {iA, iB, iC});
    }

    // Corners in order around the quad.
    void Quad(int iA, int iB, int iC, int iD, const glm::vec3& iOutward) {
        // Both halves share the diagonal from iA to iC. The corners may run round in either
        // direction, but a crossed order would make the halves overlap.
        Triangle(iA, iB, iC, iOutward);
        Triangle(iA, iC, iD, iOutward);
    }

    size_t vertexCount() const { return mVertices.size(); }

    // Squeezes the texture coordinates of the vertices from iFirst on into a rectangle of the
    // picture, so parts can take their colour from cells of one atlas.
    void MapUv(size_t iFirst, const glm::vec4& iRect) {
        for (size_t i = iFirst; i < mUv.size(); ++i) {
            // The rectangle is low u, low v, high u, high v. With a u range of 0.25 to 0.5, a u of
            // 0.5 becomes 0.25 + 0.5 * 0.25 = 0.375.
            mUv[i] = {iRect.x + mUv[i].x * (iRect.z - iRect.x), iRect.y + mUv[i].y * (iRect.w - iRect.y)};
        }
    }

    // Light-map coordinates (set 1): the ground position across the mesh's x-z extent.
    void AddLightmapUv() {
        if (mVertices.empty()) return;
        glm::vec3 low = mVertices.front();
        glm::vec3 high = low;
        for (const glm::vec3& vertex : mVertices) {
            low = glm::min(low, vertex);
            high = glm::max(high, vertex);
        }
        // A mesh with no extent along x or z would divide by zero below, so the span has a tiny
        // floor and those coordinates become 0.
        const glm::vec3 span = glm::max(high - low, glm::vec3(1e-6f));
        mLightmapUv.clear();
        // Height plays no part, so points above one another share a spot. With x from -2 to 2, a
        // vertex at x = 1 gets 3 / 4 = 0.75.
        for (const glm::vec3& vertex : mVertices) mLightmapUv.emplace_back((vertex.x - low.x) / span.x, (vertex.z - low.z) / span.z);
    }

    // Empties the builder into the mesh: the arrays are moved out, so nothing may be added and no
    // second mesh taken afterwards.
    Mesh Finish() {
        Mesh mesh;
        mesh.SetVertices(std::move(mVertices));
        mesh.SetNormals(std::move(mNormals));
        mesh.SetUv(0, std::move(mUv));
        if (!mLightmapUv.empty()) mesh.SetUv(1, std::move(mLightmapUv));
        mesh.SetColors(std::move(mColors));
        mesh.SetTriangles(std::move(mTriangles));
        // Bind poses exist just when the recipe listed bones, so an unskinned mesh carries no
        // weights.
        if (!mBindPoses.empty()) {
            std::vector<glm::ivec4> indices;
            std::vector<glm::vec4> weights;
            for (int bone : mBones) {
                // Each vertex follows a single bone at full weight, and the other three slots
                // weigh nothing. The clamp turns the unskinned marker -1 into a valid index.
                indices.emplace_back(std::max(bone, 0), 0, 0, 0);
                weights.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
            }
            mesh.SetBoneWeights(std::move(indices), std::move(weights));
            mesh.SetBones(std::move(mBindPoses), std::move(mBoneNames));
        }
        return mesh;
    }

    // A skeleton of bones in their rest pose, each placed relative to its parent without a turn:
    // its bind pose undoes its place in the model, and its parts are given in its own space.
    void ReadSkeleton(const nlohmann::json& iBones) {
        for (const auto& bone : iBones) {
            const std::string name = bone.value("name", std::string());
            // Names are the keys by which parents and parts find a bone, so a repeated one would
            // be ambiguous.
            if (name.empty() || mBoneIndex.count(name)) throw std::runtime_error("a bone needs a new \"name\"");
            glm::vec3 place(0.0f);
            if (bone.contains("position")) {
                const std::vector<float> values = bone.at("position").get<std::vector<float>>();
                if (values.size() != 3) throw std::runtime_error("a bone's \"position\" needs three numbers");
                place = {values[0], values[1], values[2]};
            }
            // A parent must stand earlier in the list, and a bone can't be its own parent, since
            // its name is registered below. Places add up to model space: a parent at (0,1,0) and
            // a child at (0,0.5,0) put the child at (0,1.5,0).
            if (bone.contains("parent")) place += BonePlace(BoneIndex(bone.at("parent").get<std::string>()));
            // The index is taken before the name is pushed, so it matches the bone's slot in the
            // names, places and bind poses.
            mBoneIndex[name] = static_cast<int>(mBoneNames.size());
            mBoneNames.push_back(name);
            mBonePlaces.push_back(place);
            mBindPoses.push_back(glm::translate(glm::mat4(1.0f), -place));
        }
    }
    int BoneIndex(const std::string& iName) const {
        const auto found = mBoneIndex.find(iName);
        if (found == mBoneIndex.end()) throw std::runtime_error("unknown bone \"" + iName + "\"");
        return found->second;
    }
    // Unchecked, so the index has to come from BoneIndex, which throws for a name it doesn't know.
    glm::vec3 BonePlace(int iBone) const { return mBonePlaces[static_cast<size_t>(iBone)]; }
    bool skinned() const { return !mBoneNames.empty(); }

private:
    glm::vec3 mOffset{0.0f};
    glm::mat3 mRotation{1.0f};
    Color mColor = Color::White;
    std::vector<glm::vec3> mVertices;
    std::vector<glm::vec3> mNormals;
    std::vector<glm::vec2> mUv;
    // Stays empty unless light-map coordinates are asked for, which tells Finish whether to write
    // set 1.
    std::vector<glm::vec2> mLightmapUv;
    std::vector<Color> mColors;
    std::vector<int> mTriangles;
    int mBone = -1;
    std::vector<int> mBones;
    std::vector<std::string> mBoneNames;
    // Rest places in model space, with the parents' places already added.
    std::vector<glm::vec3> mBonePlaces;
    std::vector<glm::mat4> mBindPoses;
    std::unordered_map<std::string, int> mBoneIndex;
};

// Reads three numbers, or the fallback when the key is absent. A present value of the wrong length
// throws.
glm::vec3 ReadVector(const nlohmann::json& iPart, const char* iKey, const glm::vec3& iFallback) {
    if (!iPart.contains(iKey)) return iFallback;
    const std::vector<float> values = iPart.at(iKey).get<std::vector<float>>();
    // A "size" may give two numbers for flat shapes, meaning x and z: [2, 3] becomes (2, 0, 3).
    // The panel reads that z as its height.
    if (values.size() == 2 && std::string(iKey) == "size") return {values[0], 0.0f, values[1]};
    if (values.size() != 3) throw std::runtime_error(std::string("\"") + iKey + "\" needs three numbers");
    return {values[0], values[1], values[2]};
}

// A part's "rotation" [x, y, z] in degrees about its own origin, turned z first, then x, then y.
glm::mat3 ReadRotation(const nlohmann::json& iPart) {
    const glm::vec3 degrees = ReadVector(iPart, "rotation", glm::vec3(0.0f)) * (Pi / 180.0f);
    const float cx = std::cos(degrees.x), sx = std::sin(degrees.x);
    const float cy = std::cos(degrees.y), sy = std::sin(degrees.y);
    const float cz = std::cos(degrees.z), sz = std::sin(degrees.z);
    // Columns: glm is column-major.
    const glm::mat3 x(1, 0, 0, 0, cx, sx, 0, -sx, cx);
    const glm::mat3 y(cy, 0, -sy, 0, 1, 0, sy, 0, cy);
    const glm::mat3 z(cz, sz, 0, -sz, cz, 0, 0, 0, 1);
    // The rightmost matrix acts first. A turn of 90 about y alone carries +z to +x.
    return y * x * z;
}

// A flat rectangle centred on the part's origin and facing up. The y of the size is ignored.
void Plane(Builder& ioBuilder, const glm::vec3& iSize) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    int corners[4];
    const float xs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    const float zs[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    for (int i = 0; i < 4; ++i) {
        // After the (90, 180, 0) turn, -x is the picture's right and -z its top.
        corners[i] = ioBuilder.Vertex({xs[i] * iSize.x, 0.0f, zs[i] * iSize.z}, up, {0.5f - xs[i], 0.5f - zs[i]});
    }
    ioBuilder.Quad(corners[0], corners[1], corners[2], corners[3], up);
}

// Builds six faces with four vertices of their own, 24 in total, because a corner shared between
// faces could hold just one normal and the edges would shade as if rounded.
void Box(Builder& ioBuilder, const glm::vec3& iSize) {
    const glm::vec3 half = iSize * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            // The other two axes follow in cyclic order, so the picture's u runs along y on the x
            // faces, along z on the y faces and along x on the z faces.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            int corners[4];
            const float us[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
            const float vs[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 position(0.0f);
                position[axis] = sign * half[axis];
                position[u] = us[i] * half[u];
                position[v] = vs[i] * half[v];
                corners[i] = ioBuilder.Vertex(position, normal, {(us[i] + 1.0f) * 0.5f, (vs[i] + 1.0f) * 0.5f});
            }
            ioBuilder.Quad(corners[0], corners[1], corners[2], corners[3], normal);
        }
    }
}

// A quad in the x-y plane facing -z (towards a GUI camera looking along +z), upright without a turn.
// With a border it is a 3 x 3 grid whose corner cells keep their size when a layout stretches it: the
// vertices of the two left columns (the two right ones with iStretchRight) are marked red and those of
// the two bottom rows green (the markers replace the part's colour), and uvBorder is the share of the
// picture each border takes.
void Panel(Builder& ioBuilder, const glm::vec3& iSize, float iBorder, float iUvBorder, bool iStretchRight) {
    const glm::vec3 towardsCamera(0.0f, 0.0f, -1.0f);
    const float width = iSize.x;
    const float height = iSize.z;
    // A border of zero or less gives a plain quad that keeps the part's colour.
    if (iBorder <= 0.0f) {
        int corners[4];
        const float xs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
        const float ys[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
        for (int i = 0; i < 4; ++i) {
            corners[i] = ioBuilder.Vertex({xs[i] * width, ys[i] * height, 0.0f}, towardsCamera, {xs[i] + 0.5f, ys[i] + 0.5f});
        }
        ioBuilder.Quad(corners[0], corners[1], corners[2], corners[3], towardsCamera);
        return;
    }
    // The two borders must leave a middle cell with some size. A 1 x 0.5 panel with a border of
    // 0.25 is refused, since 0.5 is not below 0.5.
    if (iBorder * 2.0f >= std::min(width, height)) throw std::runtime_error("a panel's \"border\" must leave a middle");
    if (iUvBorder <= 0.0f || iUvBorder >= 0.5f) throw std::runtime_error("a panel's \"uvBorder\" runs between 0 and 0.5");
    // Grid lines across the panel: a width of 1 and a border of 0.1 give -0.5, -0.4, 0.4 and 0.5.
    const float xs[4] = {-width / 2, -width / 2 + iBorder, width / 2 - iBorder, width / 2};
    const float ys[4] = {-height / 2, -height / 2 + iBorder, height / 2 - iBorder, height / 2};
    const float uvs[4] = {0.0f, iUvBorder, 1.0f - iUvBorder, 1.0f};
    int grid[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const bool stretched = iStretchRight ? column >= 2 : column < 2;
            // Rows count upwards from the bottom edge. The marker colour stays in the builder
            // until the next part's SetPart replaces it.
            ioBuilder.SetColor(Color(stretched ? 1.0f : 0.0f, row < 2 ? 1.0f : 0.0f, 0.0f, 1.0f));
            grid[row][column] = ioBuilder.Vertex({xs[column], ys[row], 0.0f}, towardsCamera, {uvs[column], uvs[row]});
        }
    }
    // The nine cells share the sixteen grid vertices, so moving a marked row or column stretches
    // its neighbours without tearing.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            ioBuilder.Quad(grid[row][column], grid[row + 1][column], grid[row + 1][column + 1], grid[row][column + 1],
                           towardsCamera);
        }
    }
}

// A ring wall between two heights at a radius, facing out (or in for a tube's inside).
void Wall(Builder& ioBuilder, float iRadius, float iHeight, int iSegments, bool iFacingIn) {
    for (int i = 0; i < iSegments; ++i) {
        const float a0 = 2.0f * Pi * i / iSegments;
        // The last segment ends at a full turn with u = 1 instead of reusing the first vertices,
        // where u = 0. Otherwise the picture would run backwards across that segment.
        const float a1 = 2.0f * Pi * (i + 1) / iSegments;
        const glm::vec3 n0(std::cos(a0), 0.0f, std::sin(a0));
        // Normals point along the radius at each edge, not straight out of the flat face, so
        // neighbouring segments agree at their seam and the wall shades as round.
        const glm::vec3 n1(std::cos(a1), 0.0f, std::sin(a1));
        const float side = iFacingIn ? -1.0f : 1.0f;
        const float u0 = static_cast<float>(i) / iSegments;
        const float u1 = static_cast<float>(i + 1) / iSegments;
        const int b0 = ioBuilder.Vertex(n0 * iRadius + glm::vec3(0.0f, -iHeight * 0.5f, 0.0f), n0 * side, {u0, 0.0f});
        const int t0 = ioBuilder.Vertex(n0 * iRadius + glm::vec3(0.0f, iHeight * 0.5f, 0.0f), n0 * side, {u0, 1.0f});
        const int t1 = ioBuilder.Vertex(n1 * iRadius + glm::vec3(0.0f, iHeight * 0.5f, 0.0f), n1 * side, {u1, 1.0f});
        const int b1 = ioBuilder.Vertex(n1 * iRadius + glm::vec3(0.0f, -iHeight * 0.5f, 0.0f), n1 * side, {u1, 0.0f});
        // The sum points through the middle of the segment. With two segments it would cancel to
        // about zero and give no direction, one reason for the minimum of three.
        ioBuilder.Quad(b0, t0, t1, b1, (n0 + n1) * side);
    }
}

// A flat ring (iInner 0: a disc) at a height, facing up or down.
void Cap(Builder& ioBuilder, float iInner, float iOuter, float iY, int iSegments, bool iUp) {
    const glm::vec3 normal(0.0f, iUp ? 1.0f : -1.0f, 0.0f);
    for (int i = 0; i < iSegments; ++i) {
        const float a0 = 2.0f * Pi * i / iSegments;
        const float a1 = 2.0f * Pi * (i + 1) / iSegments;
        const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0));
        const glm::vec3 d1(std::cos(a1), 0.0f, std::sin(a1));
        const glm::vec3 y(0.0f, iY, 0.0f);
        // Lays the picture flat over the outer circle, so an inner edge cuts a hole instead of
        // squeezing it. With radii 0.5 and 1, the inner edge at +x has u = 0.75.
        auto uv = [iOuter](const glm::vec3& iPoint) { return glm::vec2(0.5f + iPoint.x / (2.0f * iOuter), 0.5f + iPoint.z / (2.0f * iOuter)); };
        const int o0 = ioBuilder.Vertex(d0 * iOuter + y, normal, uv(d0 * iOuter));
        const int o1 = ioBuilder.Vertex(d1 * iOuter + y, normal, uv(d1 * iOuter));
        // Without an inner edge the segment is a single triangle from the centre, as a quad's
        // second half would have no area.
        if (iInner <= 0.0f) {
            const int centre = ioBuilder.Vertex(y, normal, {0.5f, 0.5f});
            ioBuilder.Triangle(centre, o0, o1, normal);
        } else {
            const int i0 = ioBuilder.Vertex(d0 * iInner + y, normal, uv(d0 * iInner));
            const int i1 = ioBuilder.Vertex(d1 * iInner + y, normal, uv(d1 * iInner));
            ioBuilder.Quad(i0, o0, o1, i1, normal);
        }
    }
}

// A flat road ribbon along a quarter-circle-like arc in the x-z plane, starting at the offset
// heading +x and bending towards +z ("left") or -z ("right") by "angle" degrees about a centre
// "radius" away; "width" across, facing up; u runs across, v along.
void Arc(Builder& ioBuilder, float iRadius, float iWidth, float iAngle, int iSegments, bool iLeft) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float side = iLeft ? 1.0f : -1.0f;
    int previousInner = -1;
    int previousOuter = -1;
    for (int i = 0; i <= iSegments; ++i) {
        const float theta = iAngle * Pi / 180.0f * static_cast<float>(i) / static_cast<float>(iSegments);
        const glm::vec3 centre(0.0f, 0.0f, side * iRadius);
        // At angle 0 this points from the centre back to the origin, so the middle of the road
        // starts at the offset. A left arc of radius 2 over 90 degrees ends at (2, 0, 2).
        const glm::vec3 direction(std::sin(theta), 0.0f, -side * std::cos(theta));
        const float v = static_cast<float>(i) / static_cast<float>(iSegments);
        // u is 0 on the inner edge, which is the road's left side in a left bend and its right
        // side in a right bend.
        const int inner = ioBuilder.Vertex(centre + direction * (iRadius - iWidth * 0.5f), up, {0.0f, v});
        const int outer = ioBuilder.Vertex(centre + direction * (iRadius + iWidth * 0.5f), up, {1.0f, v});
        // Strips share the pair of vertices between them, so the first step just stores its pair.
        if (i > 0) ioBuilder.Quad(previousInner, inner, outer, previousOuter, up);
        previousInner = inner;
        previousOuter = outer;
    }
}

// A globe of "segments" around and half as many rings from pole to pole, facing out, or in for
// the inside of a bubble seen through its front.
void Sphere(Builder& ioBuilder, float iRadius, int iSegments, bool iFacingIn) {
    // At least two rings are needed: with one, both rows would be poles and there would be no
    // surface between them. 16 segments give 8 rings, and 3 segments give 2.
    const int rings = std::max(iSegments / 2, 2);
    const float side = iFacingIn ? -1.0f : 1.0f;
    std::vector<int> previous;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = Pi * static_cast<float>(ring) / static_cast<float>(rings);
        std::vector<int> current;
        // One vertex more than the segments closes the seam with u = 1. The pole rows also hold a
        // full row of vertices in one place, so each can carry its own u.
        for (int i = 0; i <= iSegments; ++i) {
            const float around = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(iSegments);
            const glm::vec3 normal(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
            current.push_back(ioBuilder.Vertex(normal * iRadius, normal * side,
                                               {static_cast<float>(i) / static_cast<float>(iSegments), 1.0f - static_cast<float>(ring) / static_cast<float>(rings)}));
        }
        if (!previous.empty()) {
            for (int i = 0; i < iSegments; ++i) {
                // The facing is taken at the middle of the cell, half a step back in ring and half
                // a step on around, where it is clear even beside a pole.
                const float around = 2.0f * Pi * (static_cast<float>(i) + 0.5f) / static_cast<float>(iSegments);
                const float middle = Pi * (static_cast<float>(ring) - 0.5f) / static_cast<float>(rings);
                const glm::vec3 outward =
                    glm::vec3(std::sin(middle) * std::cos(around), std::cos(middle), std::sin(middle) * std::sin(around)) * side;
                // Next to a pole two corners of the cell coincide, so one triangle fills it. The
                // first ring has its pole in the previous row, the last in the current one.
                if (ring == 1) {
                    ioBuilder.Triangle(previous[i], current[i], current[i + 1], outward);
                } else if (ring == rings) {
                    ioBuilder.Triangle(previous[i], current[i], previous[i + 1], outward);
                } else {
                    ioBuilder.Quad(previous[i], current[i], current[i + 1], previous[i + 1], outward);
                }
            }
        }
        previous = std::move(current);
    }
}

// Reads one part, sets the builder up for it and emits its shape. Missing keys fall back to
// defaults, and values that would break the geometry throw before the shape is built.
void Part(Builder& ioBuilder, const nlohmann::json& iPart) {
    const std::string shape = iPart.value("shape", std::string());
    Color color = Color::White;
    if (iPart.contains("color")) {
        const auto parsed = Color::TryParse(iPart.at("color").get<std::string>());
        if (!parsed) throw std::runtime_error("bad \"color\"");
        color = *parsed;
    }
    glm::vec3 offset = ReadVector(iPart, "offset", glm::vec3(0.0f));
    // In a recipe with bones, a part that names none follows the first bone, and its offset is
    // then measured from the model's origin. Without bones it stays unskinned.
    int bone = ioBuilder.skinned() ? 0 : -1;
    if (iPart.contains("bone")) {
        bone = ioBuilder.BoneIndex(iPart.at("bone").get<std::string>());
        // The offset of a part that names its bone counts from that bone: 0.2 up on a bone at
        // height 1.5 puts the part at 1.7.
        offset += ioBuilder.BonePlace(bone);
    }
    ioBuilder.SetBone(bone);
    ioBuilder.SetPart(offset, color, ReadRotation(iPart));
    const int segments = iPart.value("segments", 16);
    if (segments < 3 || segments > 256) throw std::runtime_error("\"segments\" must be 3 to 256");
    const float radius = iPart.value("radius", 0.5f);
    const float height = iPart.value("height", 1.0f);
    // Remembers where this part's vertices begin, so "uvRect" below leaves earlier parts alone.
    const size_t first = ioBuilder.vertexCount();
    if (shape == "arc") {
        const std::string turn = iPart.value("turn", std::string("left"));
        if (turn != "left" && turn != "right") throw std::runtime_error("an arc's \"turn\" is left or right");
        const float width = iPart.value("width", 1.0f);
        // Otherwise the inner edge would reach or cross the centre of the bend. The default radius
        // of 0.5 and width of 1 don't pass together, so an arc has to set at least one of them.
        if (radius <= width * 0.5f) throw std::runtime_error("an arc's \"radius\" must exceed half its width");
        Arc(ioBuilder, radius, width, iPart.value("angle", 90.0f), segments, turn == "left");
    } else if (shape == "plane") {
        Plane(ioBuilder, ReadVector(iPart, "size", glm::vec3(1.0f)));
    } else if (shape == "panel") {
        const std::string stretch = iPart.value("stretch", std::string("left"));
        if (stretch != "left" && stretch != "right") throw std::runtime_error("a panel's \"stretch\" is left or right");
        Panel(ioBuilder, ReadVector(iPart, "size", glm::vec3(1.0f)), iPart.value("border", 0.0f), iPart.value("uvBorder", 0.25f),
              stretch == "right");
    } else if (shape == "box") {
        Box(ioBuilder, ReadVector(iPart, "size", glm::vec3(1.0f)));
    } else if (shape == "cylinder") {
        // The wall and both caps have separate vertices along the rims, which keeps the rims
        // sharp.
        Wall(ioBuilder, radius, height, segments, false);
        Cap(ioBuilder, 0.0f, radius, height * 0.5f, segments, true);
        Cap(ioBuilder, 0.0f, radius, -height * 0.5f, segments, false);
    } else if (shape == "sphere") {
        Sphere(ioBuilder, radius, segments, iPart.value("inside", false));
    } else if (shape == "tube") {
        const float inner = iPart.value("inner", radius * 0.5f);
        // An inner radius of 0 would leave no bore, and one equal to the radius no thickness.
        if (inner <= 0.0f || inner >= radius) throw std::runtime_error("a tube's \"inner\" radius lies inside its radius");
        Wall(ioBuilder, radius, height, segments, false);
        Wall(ioBuilder, inner, height, segments, true);
        Cap(ioBuilder, inner, radius, height * 0.5f, segments, true);
        Cap(ioBuilder, inner, radius, -height * 0.5f, segments, false);
    } else if (shape == "ring") {
        // One flat sheet between the radii, so a see-through material is crossed once.
        const float inner = iPart.value("inner", radius * 0.5f);
        if (inner <= 0.0f || inner >= radius) throw std::runtime_error("a ring's \"inner\" radius lies inside its radius");
        // Faces up, with no underside. To face another way the part needs a rotation.
        Cap(ioBuilder, inner, radius, 0.0f, segments, true);
    } else {
        throw std::runtime_error("unknown shape \"" + shape + "\"");
    }
    if (iPart.contains("uvRect")) {
        const std::vector<float> rect = iPart.at("uvRect").get<std::vector<float>>();
        if (rect.size() != 4) throw std::runtime_error("\"uvRect\" needs four numbers");
        ioBuilder.MapUv(first, {rect[0], rect[1], rect[2], rect[3]});
    }
}

}  // namespace

// Fills outMesh and returns true, or returns false with outError when no triangle came out, as
// with an empty "parts" list. outMesh is left as it was in that case. Errors in the recipe's
// values leave as exceptions, so the caller has to catch them.
bool MeshMaker::Make(const nlohmann::json& iRecipe, std::vector<uint8_t>& outMesh, std::string& outError) {
    Builder builder;
    // Bones come before the parts, which look them up by name and take their places from them.
    if (iRecipe.contains("bones")) builder.ReadSkeleton(iRecipe.at("bones"));
    if (iRecipe.contains("parts")) {
        for (const auto& part : iRecipe.at("parts")) Part(builder, part);
    } else {
        Part(builder, iRecipe);
    }
    // Needs the vertices of every part for the common extent, and has to come before Finish moves
    // them away.
    if (iRecipe.value("lightmap", false)) builder.AddLightmapUv();
    Mesh mesh = builder.Finish();
    if (mesh.triangles().empty()) {
        outError = "the mesh has no triangles";
        return false;
    }
    outMesh = MeshFile::Write(mesh);
    return true;
}

}  // namespace grim
