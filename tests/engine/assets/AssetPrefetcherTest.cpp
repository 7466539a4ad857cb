/*
 * Checks that assets decoded ahead by worker threads are the same as those loaded on demand, and
 * that a file is either handed over by a worker or left to the caller. The first tests go through
 * AssetDatabase, where StartPrefetch sets the workers going and Load collects what they made.
 * Others drive AssetPrefetcher directly with jobs whose loaders stop on promises: one worker is
 * held inside the first job while the test takes or reorders the rest, so the outcome does not
 * hang on timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPrefetcher.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/assets/AssetTestFiles.h"
#include "tests/engine/assets/TinyTrueType.h"

namespace grim {
namespace {

using test::AssetTestFiles;
using test::TinyTrueType;

// Fills the RGBA bytes with a pattern that starts at iShade and repeats every 251 bytes, so
// pictures with different shades differ from their first pixel. Values past 255 wrap: shade 220 at
// byte 40 gives 260, stored as 4.
std::vector<uint8_t> Picture(int iWidth, int iHeight, uint8_t iShade) {
    std::vector<uint8_t> pixels(static_cast<size_t>(iWidth) * iHeight * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(iShade + i % 251);
    return Texture(iWidth, iHeight, std::move(pixels)).EncodePng();
}

// The outcome of one LoadAll in plain values, so it outlives its database and can be compared. A
// failed load keeps its place with a marker: no pixels, 0 vertices, length -1 or "none".
struct Loaded {
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<size_t> meshVertices;
    std::vector<float> clipLengths;
    bool font = false;
    std::vector<std::string> materials;
    std::vector<std::string> errors;
};

// Loads in a fixed order on the calling thread and copies the logged messages in the order they
// came, so two runs can be compared entry by entry.
Loaded LoadAll(AssetDatabase& ioDatabase, const std::vector<std::string>& iPaths) {
    LogCapture log;
    Loaded loaded;
    for (const std::string& path : iPaths) {
        const std::shared_ptr<Texture> texture = ioDatabase.Load<Texture>(path);
        loaded.pixels.push_back(texture ? texture->pixels() : std::vector<uint8_t>{});
    }
    for (const char* path : {"Meshes/Quad", "Meshes/Cut"}) {
        const std::shared_ptr<Mesh> mesh = ioDatabase.Load<Mesh>(path);
        loaded.meshVertices.push_back(mesh ? mesh->vertices().size() : 0);
    }
    for (const char* path : {"Clips/Short", "Clips/BadWrap"}) {
        const std::shared_ptr<AnimationClip> clip = ioDatabase.Load<AnimationClip>(path);
        loaded.clipLengths.push_back(clip ? clip->length : -1.0f);
    }
    loaded.font = ioDatabase.Load<Font>("Fonts/Tiny") != nullptr;
    for (const char* path : {"Materials/Good", "Materials/Cut", "Materials/Unknown", "Materials/MissingTexture"}) {
        const std::shared_ptr<Material> material = ioDatabase.Load<Material>(path);
        loaded.materials.push_back(material ? material->shader() + " " + (material->GetTexture("_MainTex") ? "textured" : "plain") : "none");
    }
    for (const LogEntry& entry : log.entries()) loaded.errors.push_back(entry.message);
    return loaded;
}

// Pictures, meshes and fonts decoded ahead, JSON parsed ahead and animation clips read ahead, load as they do on demand: the same
// pixels, materials and refusals logged in the same order, and a file of another kind untouched.
TEST(AssetPrefetcherTest, DecodingAheadLoadsWhatLoadingOnDemandLoads) {
    const std::filesystem::path root = test::MakeTempFolder("prefetch");
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back("Pictures/P" + std::to_string(i));
        AssetTestFiles::Write(root / (paths.back() + ".png"), Picture(3 + i, 2 + i % 5, static_cast<uint8_t>(i * 20)));
    }
    // 60 bytes reach past the PNG signature and header chunk, 8 + 25 bytes, so the damage lies in
    // the data after them.
    AssetTestFiles::Write(root / "Pictures/Cut.png", AssetTestFiles::Cut(Picture(8, 8, 1), 60));
    AssetTestFiles::Write(root / "Pictures/Text.png", std::string("not a picture"));
    // Placed fourth, so a refusal falls between good pictures and the order of the errors is
    // tested.
    paths.insert(paths.begin() + 3, "Pictures/Cut");
    paths.push_back("Pictures/Text");
    AssetTestFiles::Write(root / "Fonts/Tiny.ttf", TinyTrueType::Build({TinyTrueType::Box('A', 50, 0, 550, 700)}));
    Mesh quad;
    quad.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    AssetTestFiles::Write(root / "Meshes/Quad.mesh", MeshFile::Write(quad));
    AssetTestFiles::Write(root / "Meshes/Cut.mesh", AssetTestFiles::Cut(MeshFile::Write(quad), 20));
    AssetTestFiles::Write(root / "Clips/Short.json", std::string(R"({"kind": "AnimationClip", "curves": [
        {"path": "", "property": "localScale.x", "keys": [[0, 1], [0.4, 2]]}]})"));
    AssetTestFiles::Write(root / "Clips/BadWrap.json", std::string(R"({"kind": "AnimationClip", "wrapMode": "Bounce", "curves": []})"));
    AssetTestFiles::Write(root / "Notes.txt", std::string("words"));
    AssetTestFiles::Write(root / "Materials/Good.json",
                          std::string(R"({"kind": "Material", "shader": "Gui/Alpha", "textures": {"_MainTex": "Pictures/P4"}})"));
    AssetTestFiles::Write(root / "Materials/Cut.json", std::string(R"({"kind": "Material", "shader": "Gui/Pla)"));
    AssetTestFiles::Write(root / "Materials/Unknown.json", std::string(R"({"kind": "Spaceship"})"));
    AssetTestFiles::Write(root / "Materials/MissingTexture.json",
                          std::string(R"({"kind": "Material", "shader": "Gui/Plane", "textures": {"_MainTex": "Nope"}})"));

    ComponentRegistry components;
    // The baseline: StartPrefetch is not called on this database, and it is closed before the
    // others open.
    const Loaded onDemand = [&] {
        AssetDatabase database(root, &components);
        return LoadAll(database, paths);
    }();
    // Two pictures, one mesh, one clip and three materials are refused. The baseline is checked
    // first, or two runs that failed alike would count as equal.
    ASSERT_EQ(onDemand.errors.size(), 7u);
    ASSERT_EQ(onDemand.clipLengths, (std::vector<float>{0.4f, -1.0f}));
    ASSERT_EQ(onDemand.meshVertices, (std::vector<size_t>{4, 0}));
    ASSERT_TRUE(onDemand.font);
    ASSERT_EQ(onDemand.materials, (std::vector<std::string>{"Gui/Alpha textured", "none", "none", "none"}));
    // With four workers files can finish in any order, yet the errors must still come in the order
    // of the loads.
    for (unsigned workers : {1u, 4u}) {
        AssetDatabase database(root, &components);
        database.StartPrefetch(workers);
        // There is no wait before loading, so a file may be finished, in work or not yet started
        // when it is asked for; each way has to give the same result.
        const Loaded ahead = LoadAll(database, paths);
        EXPECT_EQ(ahead.pixels, onDemand.pixels) << workers;
        EXPECT_EQ(ahead.meshVertices, onDemand.meshVertices) << workers;
        EXPECT_EQ(ahead.clipLengths, onDemand.clipLengths) << workers;
        EXPECT_EQ(ahead.errors, onDemand.errors) << workers;
        EXPECT_TRUE(ahead.font) << workers;
        EXPECT_EQ(ahead.materials, onDemand.materials) << workers;
        ASSERT_TRUE(database.Load<TextAsset>("Notes"));
        EXPECT_EQ(database.Load<TextAsset>("Notes")->text(), "words");
    }
}

// After Clear, or a new loader for the kind, a file is read again as it is now: what a worker
// decoded ahead from its old bytes, or with the old loader, is not handed out.
TEST(AssetPrefetcherTest, ClearAndANewLoaderDropWhatWasDecodedAhead) {
    const std::filesystem::path root = test::MakeTempFolder("prefetch");
    AssetTestFiles::Write(root / "A.png", Picture(2, 2, 10));
    ComponentRegistry components;
    AssetDatabase database(root, &components);
    std::atomic<int> oldCalls{0};
    std::atomic<int> newCalls{0};
    // Registers a counting loader, starts one worker and returns once that worker has decoded
    // A.png. The promise is held by a shared_ptr because the loader keeps using it after this call
    // returns.
    const auto decodeAhead = [&] {
        auto decoded = std::make_shared<std::promise<void>>();
        std::future<void> done = decoded->get_future();
        database.RegisterLoader(
            ".png", "Texture",
            [&oldCalls, decoded](const AssetSource& iSource, std::string& outError) -> std::shared_ptr<Asset> {
                std::shared_ptr<Texture> texture = Texture::DecodePng(iSource.bytes, outError);
                // Only the first call sets the promise; setting it again, when Load decodes the
                // file later, would throw.
                if (oldCalls++ == 0) decoded->set_value();
                return texture;
            },
            true);
        oldCalls = 0;
        database.StartPrefetch(1);
        done.wait();
    };

    decodeAhead();
    AssetTestFiles::Write(root / "A.png", Picture(5, 1, 10));
    // The worker decoded the 2 by 2 picture, so a width of 5 proves that the file was read again.
    // oldCalls is then 2: once on the worker and once for the first Load, while the second Load
    // gets the cached asset.
    database.Clear();
    ASSERT_TRUE(database.Load<Texture>("A"));
    EXPECT_EQ(database.Load<Texture>("A")->width(), 5);
    EXPECT_EQ(oldCalls, 2);

    database.Clear();
    decodeAhead();
    // Registered after A.png was decoded: the asset the old loader made is dropped, so oldCalls
    // stays at 1 and the load runs the new loader once.
    database.RegisterLoader(".png", "Texture", [&newCalls](const AssetSource& iSource, std::string& outError) -> std::shared_ptr<Asset> {
        ++newCalls;
        return Texture::DecodePng(iSource.bytes, outError);
    });
    ASSERT_TRUE(database.Load<Texture>("A"));
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newCalls, 1);
}

class AssetPrefetcherJobsTest : public ::testing::Test {
protected:
    // Writes the file the job names, so a test that needs a missing file builds its Job by hand.
    AssetPrefetcher::Job MakeJob(const std::string& iName, AssetPrefetcher::Loader iLoader) {
        AssetTestFiles::Write(mRoot / (iName + ".bin"), std::string("bytes of ") + iName);
        return AssetPrefetcher::Job{iName + ".bin", iName, ".bin", std::move(iLoader), nullptr};
    }
    // The loader keeps this, so a prefetcher that holds it must be gone before the fixture is; the
    // tests keep theirs in local variables.
    AssetPrefetcher::Loader Echo() {
        return [this](const AssetSource& iSource, std::string&) -> std::shared_ptr<Asset> {
            ++mCalls;
            return std::make_shared<TextAsset>(std::string(iSource.bytes.begin(), iSource.bytes.end()));
        };
    }
    // No result, a null asset and an asset of another type all read as an empty string, which
    // never equals the expected "bytes of ...".
    static std::string Text(const std::optional<AssetPrefetcher::Result>& iResult) {
        const auto* text = iResult ? dynamic_cast<const TextAsset*>(iResult->asset.get()) : nullptr;
        return text ? text->text() : std::string();
    }

    std::filesystem::path mRoot = test::MakeTempFolder("prefetch");
    ComponentRegistry mComponents;
    AssetDatabase mDatabase{mRoot, &mComponents};
    std::atomic<int> mCalls{0};
};

// A file is handed out once, after the worker on it is done; a file no worker started is left to the
// caller and never started later; unknown and unreadable files give nothing; a throwing loader's
// message is the file's error.
TEST_F(AssetPrefetcherJobsTest, EachFileIsHandedOutOnceAndOnlyWhenAWorkerTookIt) {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<AssetPrefetcher::Job> jobs;
    // Signals that the worker is inside, then holds it there until the test lets go.
    jobs.push_back(MakeJob("Slow", [&](const AssetSource& iSource, std::string& outError) {
        started.set_value();
        released.wait();
        return Echo()(iSource, outError);
    }));
    jobs.push_back(MakeJob("Next", Echo()));
    // No file is written for this one, so its loader must not be called.
    jobs.push_back(AssetPrefetcher::Job{"Gone.bin", "Gone", ".bin", Echo(), nullptr});
    // The last job: once it has started, the one worker has finished every job before it.
    std::promise<void> lastStarted;
    jobs.push_back(MakeJob("Throws", [&lastStarted](const AssetSource&, std::string&) -> std::shared_ptr<Asset> {
        lastStarted.set_value();
        throw std::runtime_error("the loader gave up");
    }));
    AssetPrefetcher prefetcher(mRoot, mDatabase, std::move(jobs), 1);
    started.get_future().wait();
    // The one worker is held on "Slow": "Next" has not started, so it is the caller's now.
    EXPECT_FALSE(prefetcher.Take("Next.bin"));
    // Take blocks until the worker on Slow is done, so the release has to come from another
    // thread.
    std::thread releaser([&release] { release.set_value(); });
    EXPECT_EQ(Text(prefetcher.Take("Slow.bin")), "bytes of Slow");
    releaser.join();
    EXPECT_FALSE(prefetcher.Take("Slow.bin"));
    EXPECT_FALSE(prefetcher.Take("Unknown.bin"));

    lastStarted.get_future().wait();
    std::optional<AssetPrefetcher::Result> thrown = prefetcher.Take("Throws.bin");
    ASSERT_TRUE(thrown);
    EXPECT_FALSE(thrown->asset);
    EXPECT_EQ(thrown->error, "the loader gave up");
    EXPECT_FALSE(prefetcher.Take("Gone.bin"));
    // Slow alone ran Echo: Next was taken by the caller, Gone has no file and the loader of Throws
    // does not count.
    EXPECT_EQ(mCalls, 1);
}

// Files a caller says it loads next, and the files beside one it had to load itself, go before the
// other jobs no worker has started, in their order.
TEST_F(AssetPrefetcherJobsTest, PreferredFilesAndTheFolderOfAFileTheCallerLoadedGoFirst) {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex mutex;
    std::vector<std::string> order;
    std::promise<void> lastDone;
    // Runs on the worker while the test thread reads order, hence the mutex. A/2 is expected last,
    // so it signals the end.
    const auto recorded = [&](const AssetSource& iSource, std::string& outError) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            order.push_back(iSource.path);
        }
        if (iSource.path == "A/2") lastDone.set_value();
        return Echo()(iSource, outError);
    };
    std::vector<AssetPrefetcher::Job> jobs;
    jobs.push_back(MakeJob("Slow", [&](const AssetSource& iSource, std::string& outError) {
        started.set_value();
        released.wait();
        return Echo()(iSource, outError);
    }));
    std::filesystem::create_directories(mRoot / "A");
    std::filesystem::create_directories(mRoot / "B");
    for (const char* name : {"A/1", "A/2", "B/1", "B/2", "C", "D"}) jobs.push_back(MakeJob(name, recorded));
    AssetPrefetcher prefetcher(mRoot, mDatabase, std::move(jobs), 1);
    started.get_future().wait();
    prefetcher.Prefer({"D.bin", "Unknown.bin", "C.bin"});
    // No worker has started "B/1": the caller loads it, and "B/2" comes next after the preferred.
    EXPECT_FALSE(prefetcher.Take("B/1.bin"));
    // Released only now, with the queue already rearranged: until this point no job but Slow could
    // start.
    release.set_value();
    lastDone.get_future().wait();
    EXPECT_EQ(Text(prefetcher.Take("A/2.bin")), "bytes of A/2");
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // The jobs stood as A/1, A/2, B/1, B/2, C, D. Prefer moves D and C to the front in the
        // order given and skips the unknown name; the later Take of B/1 then puts B/2 ahead of
        // those. The untouched A files come last in their old order.
        EXPECT_EQ(order, (std::vector<std::string>{"B/2", "D", "C", "A/1", "A/2"}));
    }
}

// Without workers nothing is decoded ahead: every file is the caller's.
TEST_F(AssetPrefetcherJobsTest, WithoutWorkersEveryFileIsTheCallers) {
    std::vector<AssetPrefetcher::Job> jobs;
    jobs.push_back(MakeJob("A", Echo()));
    AssetPrefetcher prefetcher(mRoot, mDatabase, std::move(jobs), 0);
    // Take must return at once here, as there is no worker to finish the job.
    EXPECT_FALSE(prefetcher.Take("A.bin"));
    EXPECT_EQ(mCalls, 0);
}

}  // namespace
}  // namespace grim
