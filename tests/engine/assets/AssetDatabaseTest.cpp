/*
 * Checks how paths inside an asset root become shared, typed assets, by writing small files to a
 * temporary folder and asking an AssetDatabase for them. A path carries no extension: the
 * requested type and the loaders registered by extension decide which file is meant. The first
 * look-up lists the root, so files to be found in another case have to be written before the first
 * query. The log matters as much as the result: a LogCapture shows whether a null came quietly,
 * for something missing, or with an error, for something broken.
 */
#include <gtest/gtest.h>

#include <future>
#include <mutex>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace grim {
namespace {

using test::AssetTestFiles;

// The members are built in this order because the database takes the root and the registry, and
// destroyed in reverse, so it goes before the registry it points to. The database exists before a
// test writes its first file, which works because the root is not listed until the first look-up.
class AssetDatabaseTest : public ::testing::Test {
protected:
    void Put(const std::string& iFile, const std::string& iText) { AssetTestFiles::Write(mRoot / iFile, iText); }
    void Put(const std::string& iFile, const std::vector<uint8_t>& iBytes) { AssetTestFiles::Write(mRoot / iFile, iBytes); }
    void PutTexture(const std::string& iFile, int iWidth, int iHeight) { Put(iFile, Texture(iWidth, iHeight).EncodePng()); }

    std::filesystem::path mRoot = test::MakeTempFolder("assets");
    ComponentRegistry mComponents;
    AssetDatabase mDatabase{mRoot, &mComponents};
};

// A data record as the game's records are: a field list, one asset reference.
class Palette : public DataAsset {
public:
    std::string title;
    int count = 0;
    std::vector<float> weights;
    Color tint = Color::White;
    std::shared_ptr<Texture> picture;
    // The names given here are the JSON keys. A key in the file that is not visited is reported as
    // unknown but does not fail the load, while a value of the wrong type does.
    void VisitFields(FieldVisitor& ioVisitor) override {
        ioVisitor.Field("title", title);
        ioVisitor.Field("count", count);
        ioVisitor.Field("weights", weights);
        ioVisitor.Field("tint", tint);
        ioVisitor.Field("picture", picture);
    }
};

// Paths in another case are found only through the list of the pack made at the first look-up, so
// they show what that walk took: every level of folders, a linked file as the file it leads to and
// no linked folder.
TEST_F(AssetDatabaseTest, TheListOfThePackTakesEveryFolderLevelAndLinkedFilesButNoLinkedFolders) {
    Put("Deep/Er/Still/Note.txt", "deep");
    Put("Other/Real.txt", "real");
    std::filesystem::create_symlink(mRoot / "Other/Real.txt", mRoot / "Deep/Linked.txt");
    std::filesystem::create_directory_symlink(mRoot / "Other", mRoot / "Through");
    // The first query of the loop makes the list, so everything above has to be on the disk by
    // then. Linked.txt is matched under its own name, but THROUGH/REAL would need the walk to
    // enter a linked folder.
    const struct {
        const char* path;
        bool found;
    } cases[] = {
        {"deep/er/still/note", true},
        {"DEEP/LINKED", true},
        {"other/real", true},
        {"THROUGH/REAL", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mDatabase.Exists(c.path), c.found) << c.path;
    // Found on the disk as named, as a file written since the walk would be.
    EXPECT_TRUE(mDatabase.Exists("Through/Real"));
}

// The pack tool's file list stands in for the walk: case-folded paths find what it names, a file it
// does not name is found only as named, and a line naming a place outside the root is never read,
// not even by the workers that read ahead.
TEST_F(AssetDatabaseTest, AFileListStandsInForTheWalkAndNothingOutsideTheRootIsRead) {
    Put("A/One.txt", "one");
    Put("B/Two.txt", "two");
    Put("Last.txt", "last");
    AssetTestFiles::Write(mRoot.parent_path() / "outside.txt", std::string("secret"));
    // A/./One.txt leads to the same file as the first line but is not in plain form, so it must
    // not cause a second read.
    Put(AssetDatabase::FileListName, "A/One.txt\n../outside.txt\n/etc/hostname\nA/./One.txt\nLast.txt\nNot/There.txt");
    std::mutex mutex;
    std::vector<std::string> read;
    std::promise<void> lastRead;
    // Replaces the loader for .txt with one that records each file it is given. The closing true
    // lets the prefetch workers run it, so it is registered before StartPrefetch and guards the
    // vector with the mutex.
    mDatabase.RegisterLoader(
        ".txt", "TextAsset",
        [&](const AssetSource& iSource, std::string&) -> std::shared_ptr<Asset> {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                // Recorded before the promise is set, so once the wait below returns the vector
                // holds everything up to Last.
                read.push_back(iSource.file.lexically_relative(mRoot).generic_string());
            }
            if (iSource.path == "Last") lastRead.set_value();
            return std::make_shared<TextAsset>(std::string(iSource.bytes.begin(), iSource.bytes.end()));
        },
        true);
    // One worker takes the listed files in their order; "Last" comes after every unsafe line.
    mDatabase.StartPrefetch(1);
    lastRead.get_future().wait();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(read, (std::vector<std::string>{"A/One.txt", "Last.txt"}));
    }
    EXPECT_TRUE(mDatabase.Exists("a/one"));
    // B/Two.txt is on the disk but not in the list, so the lower-case path has nothing to match.
    EXPECT_FALSE(mDatabase.Exists("b/two"));
    EXPECT_TRUE(mDatabase.Exists("B/Two"));
    ASSERT_TRUE(mDatabase.Load<TextAsset>("A/One"));
    EXPECT_EQ(mDatabase.Load<TextAsset>("A/One")->text(), "one");
    // A listed file that is not there is missing, as one removed since the walk.
    EXPECT_FALSE(mDatabase.Load<TextAsset>("Not/There"));
}

// Coin.png and Coin.json share the path Gui/Icons/Coin, and the type asked for picks between them.
// The material's texture reference uses the same path and must resolve to the picture, not to the
// material that names it. Comparing pointers shows that a direct load and a reference give one
// shared asset.
TEST_F(AssetDatabaseTest, TypedLoadsFindTheKindByExtensionAndShareTheAsset) {
    PutTexture("Gui/Icons/Coin.png", 512, 256);
    Put("Gui/Icons/Coin.json", R"({"kind": "Material", "shader": "Gui/Alpha", "textures": {"_MainTex": "Gui/Icons/Coin"}})");
    LogCapture log;
    std::shared_ptr<Texture> texture = mDatabase.Load<Texture>("Gui/Icons/Coin");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 256);
    EXPECT_EQ(texture->path(), "Gui/Icons/Coin");
    EXPECT_EQ(texture->name(), "Coin");
    std::shared_ptr<Material> material = mDatabase.Load<Material>("Gui/Icons/Coin");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->mainTexture(), texture);
    EXPECT_EQ(mDatabase.Load<Texture>("Gui/Icons/Coin"), texture);
    // Missing paths and other kinds give nothing, and the callers log.
    EXPECT_FALSE(mDatabase.Load<Font>("Gui/Icons/Coin"));
    EXPECT_FALSE(mDatabase.Load<Texture>("Gui/Icons/Gem"));
    EXPECT_FALSE(mDatabase.Exists("Gui/Icons/Gem"));
    EXPECT_TRUE(mDatabase.Exists("Gui/Icons/Coin"));
    // Any message at all fails the test, so the null results above have to be quiet.
    for (const LogEntry& entry : log.entries()) ADD_FAILURE() << entry.message;
}

// Both spellings give one asset, and its path() is spelled as the file is on the disk rather than
// as the first caller wrote it.
TEST_F(AssetDatabaseTest, PathsIgnoreCase) {
    PutTexture("Gui/Mesh/Button.png", 4, 2);
    std::shared_ptr<Texture> texture = mDatabase.Load<Texture>("GUI/Mesh/button");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, mDatabase.Load<Texture>("Gui/Mesh/Button"));
    EXPECT_EQ(texture->path(), "Gui/Mesh/Button");
}

// Entries come in path order, not in the order the files were written: A, B, Sub/C, Sub/D.
// ignored.unknown is left out because no loader claims its extension, and Other/E.txt lies outside
// the folder, which leaves four.
TEST_F(AssetDatabaseTest, FolderLoadsAreRecursiveOrderedAndCarryKinds) {
    PutTexture("Sound/B.png", 1, 1);
    Put("Sound/A.txt", "a");
    Put("Sound/Sub/C.csv", "c,d");
    Put("Sound/Sub/D.json", R"({"kind": "Material", "shader": "Gui/Plane"})");
    Put("Sound/ignored.unknown", "x");
    Put("Other/E.txt", "e");
    std::vector<AssetDatabase::Entry> entries = mDatabase.LoadFolder("Sound");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, "TextAsset");
    EXPECT_EQ(entries[0].asset->name(), "A");
    EXPECT_EQ(entries[1].kind, "Texture");
    EXPECT_EQ(entries[2].asset->path(), "Sound/Sub/C");
    EXPECT_EQ(entries[3].kind, "Material");
    EXPECT_EQ(mDatabase.LoadFolder<TextAsset>("sound").size(), 2u);
    // A folder named with a closing slash is the same folder.
    EXPECT_EQ(mDatabase.LoadFolder("Sound/Sub/").size(), 2u);
    EXPECT_EQ(mDatabase.LoadFolder<TextAsset>("sound/").size(), 2u);
    EXPECT_EQ(mDatabase.ListFolder("Sound"), (std::vector<std::string>{"Sound/A", "Sound/B", "Sound/Sub/C", "Sound/Sub/D"}));
    EXPECT_TRUE(mDatabase.LoadFolder("Missing").empty());
    // A file written since is seen by the next folder load.
    Put("Sound/Sub/E.txt", "e");
    EXPECT_EQ(mDatabase.LoadFolder("Sound").size(), 5u);
}

// The root is listed once; files written or removed since are still seen as they are on the disk.
TEST_F(AssetDatabaseTest, FilesWrittenOrRemovedAfterTheFirstLookUpAreSeen) {
    PutTexture("Gui/Icons/Coin.png", 2, 2);
    PutTexture("Gui/Icons/Gem.png", 2, 2);
    // This look-up makes the list, with Coin.png and Gem.png in it, so every change below comes
    // after the listing.
    ASSERT_TRUE(mDatabase.Load<Texture>("Gui/Icons/Coin"));
    LogCapture log;
    // A new path, and a file of another kind beside one already listed.
    Put("Gui/Icons/Star.txt", "star");
    Put("Gui/Icons/Coin.json", R"({"kind": "Material", "shader": "Gui/Alpha", "textures": {"_MainTex": "Gui/Icons/Coin"}})");
    EXPECT_TRUE(mDatabase.Load<TextAsset>("Gui/Icons/Star"));
    // Star was not in that list, so the lower-case query comes after the load by exact name, which
    // found the file on the disk.
    EXPECT_TRUE(mDatabase.Exists("gui/icons/star"));
    std::shared_ptr<Material> material = mDatabase.Load<Material>("Gui/Icons/Coin");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->mainTexture(), mDatabase.Load<Texture>("Gui/Icons/Coin"));
    // A listed file removed before it was loaded is missing, as a path never written.
    std::filesystem::remove(mRoot / "Gui/Icons/Gem.png");
    EXPECT_FALSE(mDatabase.Load<Texture>("Gui/Icons/Gem"));
    EXPECT_FALSE(mDatabase.Load<Texture>("Gui/Icons/Nothing"));
    for (const LogEntry& entry : log.entries()) ADD_FAILURE() << entry.message;
}

// The cases break at different stages: parsing, the kind, the shader name, a value's type, or a
// texture reference. Self names its own path as a texture, where there is only a material. All of
// them must give null and log an error with the quoted file name, extension included.
TEST_F(AssetDatabaseTest, BrokenFilesAreLoggedWithThePathAndNotCached) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Broken/Cut.json", R"({"kind": "Material", "shader": "Gui/Pla)"},
        {"Broken/NoKind.json", R"({"shader": "Gui/Plane"})"},
        {"Broken/UnknownKind.json", R"({"kind": "Spaceship"})"},
        {"Broken/BadShader.json", R"({"kind": "Material", "shader": "Gui/Nothing"})"},
        {"Broken/BadFloat.json", R"({"kind": "Material", "shader": "Gui/Plane", "floats": {"_Alpha": "high"}})"},
        {"Broken/MissingTexture.json", R"({"kind": "Material", "shader": "Gui/Plane", "textures": {"_MainTex": "Nope"}})"},
        {"Broken/Escape.json", R"({"kind": "Material", "shader": "Gui/Plane", "textures": {"_MainTex": "../x"}})"},
        {"Broken/Self.json", R"({"kind": "Material", "shader": "Gui/Plane", "textures": {"_MainTex": "Broken/Self"}})"},
    };
    for (const auto& [file, text] : cases) {
        Put(file, text);
        // Drops the five characters of ".json": "Broken/Cut.json" becomes "Broken/Cut".
        const std::string path = file.substr(0, file.size() - 5);
        LogCapture log;
        EXPECT_FALSE(mDatabase.Load(path)) << file;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + file + "\"")) << file;
    }
    // Nothing was cached: the mended file loads.
    Put("Broken/Cut.json", R"({"kind": "Material", "shader": "Gui/Plane"})");
    EXPECT_TRUE(mDatabase.Load<Material>("Broken/Cut"));
}

// outside.txt exists, so "../outside" is refused for its form and not because nothing is there.
// "./x" and "a//b" stay inside the root but are refused as well, with one error logged for each
// path.
TEST_F(AssetDatabaseTest, PathsThatLeaveTheRootAreRefused) {
    AssetTestFiles::Write(mRoot.parent_path() / "outside.txt", std::string("secret"));
    LogCapture log;
    for (const char* path : {"../outside", "/etc/passwd", "a/../../outside", "./x", "a//b"}) {
        EXPECT_FALSE(mDatabase.Load(path)) << path;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_TRUE(mDatabase.LoadFolder("..").empty());
}

TEST_F(AssetDatabaseTest, OtherModulesAddLoadersForTheirKinds) {
    Put("Sound/Click.wav", std::string("RIFF"));
    Put("Sound/Bad.wav", std::string("XXXX"));
    // Registered as .WAV yet used for .wav files: extensions ignore case and reach the loader in
    // lower case.
    mDatabase.RegisterLoader(".WAV", "AudioClip", [](const AssetSource& iSource, std::string& outError) -> std::shared_ptr<Asset> {
        // The size is tested first because begin() + 4 is out of range for a shorter file.
        if (iSource.bytes.size() < 4 || std::string(iSource.bytes.begin(), iSource.bytes.begin() + 4) != "RIFF") {
            outError = "not a WAV file";
            return nullptr;
        }
        EXPECT_EQ(iSource.extension, ".wav");
        EXPECT_EQ(iSource.name(), "Click");
        return std::make_shared<TextAsset>("sound");
    });
    // The kind is the registered name, although the loader returned a TextAsset.
    EXPECT_EQ(mDatabase.LoadEntry("Sound/Click").kind, "AudioClip");
    LogCapture log;
    EXPECT_FALSE(mDatabase.Load("Sound/Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Sound/Bad.wav\": not a WAV file"));
    // Bad.wav is left out of the entries rather than failing the whole folder.
    EXPECT_EQ(mDatabase.LoadFolder("Sound").size(), 1u);
}

// The kind is registered before a record of it is loaded. The picture field holds the very texture
// that a direct load of the same path returns.
TEST_F(AssetDatabaseTest, DataRecordsReadTheirFieldsAndReferencedAssets) {
    mDatabase.RegisterDataKind<Palette>("Palette");
    PutTexture("Pictures/Swatch.png", 8, 8);
    Put("Data/Warm.json", R"({"kind": "Palette", "title": "Warm", "count": 3, "weights": [0.5, 1, 2],
                            "tint": "#FF8000", "picture": "Pictures/Swatch"})");
    std::shared_ptr<Palette> palette = mDatabase.Load<Palette>("Data/Warm");
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->title, "Warm");
    EXPECT_EQ(palette->count, 3);
    EXPECT_EQ(palette->weights, (std::vector<float>{0.5f, 1.0f, 2.0f}));
    EXPECT_EQ(palette->tint, Color::FromBytes(255, 128, 0));
    EXPECT_EQ(palette->picture, mDatabase.Load<Texture>("Pictures/Swatch"));

    LogCapture log;
    Put("Data/Typo.json", R"({"kind": "Palette", "title": "T", "colour": "#FF0000"})");
    EXPECT_TRUE(mDatabase.Load<Palette>("Data/Typo"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown field \"colour\" in Data/Typo"));
    Put("Data/Wrong.json", R"({"kind": "Palette", "count": 2.5})");
    EXPECT_FALSE(mDatabase.Load<Palette>("Data/Wrong"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field \"count\": expected an integer"));
}

// The brackets balance and Palette is registered, so the text is well-formed, and the error has to
// name the depth rather than the wrong type of title.
TEST_F(AssetDatabaseTest, JsonNestedBeyondTheLimitIsRefusedWithTheFileNamed) {
    mDatabase.RegisterDataKind<Palette>("Palette");
    // An array where a string is expected, 100,000 deep, once overflowed the stack.
    Put("Data/Deep.json", R"({"kind": "Palette", "title": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    LogCapture log;
    EXPECT_FALSE(mDatabase.Load<Palette>("Data/Deep"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Data/Deep.json\": nested deeper than 128 levels"));
}

// Writes a mesh to bytes and reads it back, so MeshFile::Write and the loader for .mesh have to
// agree on the format. The name comes from the file's path.
TEST_F(AssetDatabaseTest, MeshesLoadFromTheBinaryFormat) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1}));
    Put("Models/Tri.mesh", MeshFile::Write(mesh));
    std::shared_ptr<Mesh> loaded = mDatabase.Load<Mesh>("Models/Tri");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->triangles(), mesh.triangles());
    EXPECT_EQ(loaded->name(), "Tri");
}

TEST(AssetDatabaseDefaultTest, TheDefaultRootIsTheAssetsFolderBesideTheExecutablesFolder) {
    const std::filesystem::path root = AssetDatabase::DefaultRoot();
    EXPECT_EQ(root.filename(), "assets");
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    // The first parent_path drops the file name and the second the folder it is in: /x/bin/tests
    // gives /x/assets.
    EXPECT_EQ(root, (executable.parent_path().parent_path() / "assets").lexically_normal());
}

// Open databases nest: closing the inner one makes the outer current again, not none. Exists
// without a path asks whether a database is open, so the first check needs earlier tests to have
// closed theirs.
TEST(AssetDatabaseDefaultTest, CurrentIsTheLatestOpenDatabase) {
    EXPECT_FALSE(AssetDatabase::Exists());
    {
        AssetDatabase outer(test::MakeTempFolder());
        EXPECT_EQ(&AssetDatabase::Current(), &outer);
        {
            AssetDatabase inner(test::MakeTempFolder());
            EXPECT_EQ(&AssetDatabase::Current(), &inner);
        }
        EXPECT_EQ(&AssetDatabase::Current(), &outer);
    }
    EXPECT_FALSE(AssetDatabase::Exists());
}

}  // namespace
}  // namespace grim
