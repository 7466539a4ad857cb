// Reads and decodes, on worker threads, pack files whose loaders need nothing but the file's bytes
// (pictures, meshes, sounds, fonts), and parses JSON files, reading those of self-contained kinds
// (animation clips), so the loads of start-up find them ready. The asset
// database asks it for a file's result when it loads that file; a file no worker has started yet is
// left to the caller.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetSource.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/Asset.h"

namespace grim {

class AssetPrefetcher {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const AssetSource&, std::string& outError)>;
    // Reads a parsed JSON file when its kind is self-contained (true); false leaves it to the caller.
    using JsonReader = std::function<bool(const std::string& iPath, const JsonDocument&, std::shared_ptr<Asset>& outAsset,
                                          std::string& outKind, std::string& outError)>;

    struct Job {
        std::string file;       // relative to the root, with extension
        std::string path;       // the asset path (without extension)
        std::string extension;  // lower case, with the dot
        // Null for a JSON file, which is parsed, then read by jsonReader when that can.
        Loader loader;
        JsonReader jsonReader;
    };
    struct Result {
        std::shared_ptr<Asset> asset;
        std::string error;
        // A JSON file read on the worker: its kind (empty when it was only parsed).
        std::string kind;
        // A JSON file's text and its document, which points into it; null when it did not parse
        // (error says why).
        std::vector<uint8_t> bytes;
        std::unique_ptr<JsonDocument> document;
    };

    // Starts iWorkers threads on the jobs, in their order; the database is handed to the loaders
    // only to fill AssetSource, which such loaders do not use.
    AssetPrefetcher(std::filesystem::path iRoot, AssetDatabase& iDatabase, std::vector<Job> iJobs, unsigned iWorkers);
    // Stops the workers after the files they are on and waits for them.
    ~AssetPrefetcher();
    AssetPrefetcher(const AssetPrefetcher&) = delete;
    AssetPrefetcher& operator=(const AssetPrefetcher&) = delete;

    // The file's result, waiting for the worker on it. Nothing when the file is no job, was taken
    // already, could not be read, or no worker has started it (it is then never started, and the
    // files beside it in its folder go before the other jobs: they are likely asked for next).
    std::optional<Result> Take(const std::string& iFile);
    // Puts the files, in their order, before every job no worker has started: a caller about to
    // load them says so.
    void Prefer(const std::vector<std::string>& iFiles);

private:
    enum class State { Waiting, Running, Done, Taken };
    struct Slot {
        Job job;
        State state = State::Waiting;
        bool read = false;
        Result result;
    };

    void Work();
    // The next job for a worker, now Running; npos when none is left. Under mMutex.
    size_t ClaimLocked();
    void PreferLocked(const std::vector<size_t>& iSlots);

    std::filesystem::path mRoot;
    AssetDatabase& mDatabase;
    // Fixed once the workers start: they reach slots by index, Take by file.
    std::vector<Slot> mSlots;
    std::unordered_map<std::string, size_t> mByFile;
    // Slots by the folder of their file, in job order.
    std::unordered_map<std::string, std::vector<size_t>> mByFolder;
    // Under mMutex: the jobs asked for first, then the rest in order from mNext.
    std::deque<size_t> mPreferred;
    size_t mNext = 0;
    std::atomic<bool> mStop{false};
    std::mutex mMutex;
    std::condition_variable mDone;
    std::vector<std::thread> mWorkers;
};

}  // namespace grim
