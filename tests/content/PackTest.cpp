/*
 * Checks the built pack as files and as loaded assets. The first tests compare what is on disk
 * with what the database loads and with the pack's file list. Two more look into particular
 * meshes, for the shape of a plane and for faces that overlap. The last uses a temporary pack,
 * where files are cut short and then restored to see that a failed load leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Mesh.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/LogCapture.h"
#include "engine/render/MeshFilter.h"
#include "tests/content/PackFixture.h"

namespace grim {
namespace {

// A file that can't be opened gives an empty vector and no error, so callers notice it by the size
// or the content.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& iFile) {
    std::ifstream stream(iFile, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& iFile, const std::vector<uint8_t>& iBytes) {
    std::filesystem::create_directories(iFile.parent_path());
    std::ofstream(iFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(iBytes.data()), static_cast<std::streamsize>(iBytes.size()));
}

using PackTest = test::PackFixture;

TEST_F(PackTest, EveryAssetOfThePackLoadsWithoutAnError) {
    LogCapture log;
    const std::vector<AssetDatabase::Entry> entries = mDatabase.LoadFolder("");
    for (const LogEntry& entry : log.entries()) {
        if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
    }
    // Every file is an asset of a known kind (font settings belong to their font).
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::AssetsRoot())) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        // These three are not assets in their own right, so they must be left out for the counts
        // to agree.
        if (extension == ".fontsettings" || entry.path().filename() == ".grimstride-pack" ||
            entry.path().filename() == AssetDatabase::FileListName) {
            continue;
        }
        ++files;
    }
    // A file for which nothing is returned makes the counts differ, even if no message was logged
    // about it.
    EXPECT_EQ(entries.size(), files);
    EXPECT_GT(entries.size(), 30u);
}

// The game indexes the pack from the tool's list, so the list names exactly the pack's files.
TEST_F(PackTest, TheFileListNamesEveryFileOfThePackOnce) {
    std::vector<std::string> onDisk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::AssetsRoot())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != ".grimstride-pack" && name != AssetDatabase::FileListName) {
            // Paths are made relative to the pack and given forward slashes on every platform, as
            // the list is compared text for text.
            onDisk.push_back(entry.path().lexically_relative(test::AssetsRoot()).generic_string());
        }
    }
    const std::vector<uint8_t> bytes = ReadBytes(test::AssetsRoot() / AssetDatabase::FileListName);
    std::vector<std::string> listed;
    std::string line;
    for (const uint8_t byte : bytes) {
        if (byte != '\n') {
            line.push_back(static_cast<char>(byte));
            continue;
        }
        listed.push_back(line);
        line.clear();
    }
    // Text left over here means that the last line lacks its newline, and that name was never
    // added to the list.
    EXPECT_TRUE(line.empty());
    std::sort(onDisk.begin(), onDisk.end());
    // Sorting makes the list's order irrelevant but keeps duplicates, so a file named twice still
    // fails.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, onDisk);
    EXPECT_GT(listed.size(), 900u);
}

TEST_F(PackTest, ThePlaneMeshIsAUnitSquareInTheXZPlane) {
    std::shared_ptr<SceneTemplate> plane = mDatabase.Load<SceneTemplate>("Various/Varius Mesh/Plane Mesh");
    ASSERT_TRUE(plane);
    Ref<MeshFilter> filter = plane->root().GetComponent<MeshFilter>();
    ASSERT_TRUE(filter);
    const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 4u);
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(mesh->bounds().size(), glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(mesh->uv(0).size(), 4u);
    EXPECT_EQ(mesh->normals()[0], glm::vec3(0.0f, 1.0f, 0.0f));
}

// Two faces in one plane, facing one way and overlapping, fight over the same pixels and flicker as
// the camera moves; the chased character's cap once did.
TEST_F(PackTest, TheChasedCharactersModelHasNoOverlappingFacesInOnePlane) {
    const std::shared_ptr<Mesh> mesh = mDatabase.Load<Mesh>("Characters/Catch/Vezo_Base/Character Source/Vezo_Base Mesh");
    ASSERT_TRUE(mesh);
    const std::vector<glm::vec3>& v = mesh->vertices();
    const std::vector<int>& t = mesh->triangles();
    const std::vector<glm::ivec4>& bones = mesh->boneIndices();
    ASSERT_EQ(bones.size(), v.size());
    // Each product is positive when the point is on the inner side of that edge, seen along the
    // normal. The small margin leaves out points on an edge.
    const auto inside = [](const glm::vec3& iPoint, const glm::vec3& iA, const glm::vec3& iB, const glm::vec3& iC, const glm::vec3& iNormal) {
        const float e = 1e-7f;
        return glm::dot(glm::cross(iB - iA, iPoint - iA), iNormal) > e && glm::dot(glm::cross(iC - iB, iPoint - iB), iNormal) > e &&
               glm::dot(glm::cross(iA - iC, iPoint - iC), iNormal) > e;
    };
    int fights = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        const glm::vec3 centre = (a + b + c) / 3.0f;
        for (size_t j = 0; j + 2 < t.size(); j += 3) {
            // Faces whose first vertices follow different bones can move apart when animated, so
            // they are not compared.
            if (i == j || bones[t[i]].x != bones[t[j]].x) continue;
            const glm::vec3 p = v[t[j]], q = v[t[j + 1]], r = v[t[j + 2]];
            const glm::vec3 other = glm::normalize(glm::cross(q - p, r - p));
            // Passes only faces turned the same way to within about 2.6 degrees and lying within
            // 1e-5 of one plane. Faces back to back give a dot product near -1 and are skipped.
            if (glm::dot(normal, other) < 0.999f || std::abs(glm::dot(p - a, normal)) > 1e-5f) continue;
            // The centre of one face stands for its whole area. Both orders of a pair are visited,
            // so it is enough for either centre to lie in the other face.
            if (inside(centre, p, q, r, other)) ++fights;
        }
    }
    EXPECT_EQ(fights, 0);
}

// A pack of its own, so files can be cut.
class PackCopyTest : public test::PackFixture {
protected:
    // The base class needs the folder before this class's members exist, which is why it comes
    // from a static function. The folder is made once and shared by later calls.
    PackCopyTest() : PackFixture(CopyRoot()) {}
    static const std::filesystem::path& CopyRoot() {
        static const std::filesystem::path sRoot = test::MakeTempFolder("pack-copy");
        return sRoot;
    }
    const std::filesystem::path& mCopyRoot = CopyRoot();
};

TEST_F(PackCopyTest, TruncatedCopiesOfRealFilesLoadNothingAndAreNotCached) {
    const std::vector<std::string> files = {
        "Samples/Textures/Plate.png", "Gui/Font/GOTHICB.ttf", "Samples/Sounds/Click.wav",
        "Samples/Meshes/Barrier.mesh", "Samples/Templates/Barrier Sign.json", "Materials/Gui/Plane Gui Material.json",
        "Samples/Animations/Sample Controller.json",
    };
    // What the whole files reference, so only the cut file is broken.
    for (const char* needed : {"Samples/Meshes/Barrier.mesh", "Samples/Meshes/Cylinder.mesh", "Various/Textures/White.png",
                               "Samples/Animations/Bob.json", "Samples/Animations/Hop.json",
                               "Materials/Gui/EnvironmentObject Material.json", "Gui/Font/GOTHICB.fontsettings"}) {
        WriteBytes(mCopyRoot / needed, ReadBytes(test::AssetsRoot() / needed));
    }
    for (const std::string& file : files) {
        const std::vector<uint8_t> whole = ReadBytes(test::AssetsRoot() / file);
        // The size also makes both cuts real: 17 bytes are cut to 8 and 16, while a file under 10
        // bytes would lose nothing in the second cut.
        ASSERT_GT(whole.size(), 16u) << file;
        // Assets are loaded by path without the extension, while the error is expected to name the
        // whole file.
        const std::string path = file.substr(0, file.rfind('.'));
        for (size_t length : {whole.size() / 2, whole.size() - whole.size() / 10}) {
            WriteBytes(mCopyRoot / file, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
            // A new capture for each length, so the error of the first cut can't satisfy the check
            // for the second.
            LogCapture log;
            EXPECT_FALSE(mDatabase.Load(path)) << file << " cut to " << length;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + file + "\"")) << file << " cut to " << length;
        }
        // The same path is loaded again from the restored file. Success shows that the failures
        // were not remembered, and the whole file stays for later ones that may refer to it.
        WriteBytes(mCopyRoot / file, whole);
        LogCapture log;
        EXPECT_TRUE(mDatabase.Load(path)) << file;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << file;
    }
}

}  // namespace
}  // namespace grim
