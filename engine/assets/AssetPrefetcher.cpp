/*
 * Decodes a fixed list of files on worker threads and hands each result out at most once. A slot
 * goes from Waiting to Running to Done to Taken, or straight from Waiting to Taken when a load
 * comes before any worker. State changes and the job queue are guarded by mMutex; the slot list,
 * its jobs and the lookup maps are complete before the first thread starts and can be read without
 * it. No slot goes back to Waiting, so a worker that finds nothing to claim ends.
 */
#include "engine/assets/AssetPrefetcher.h"

#include <exception>

#include "engine/core/RegularFile.h"

namespace grim {

AssetPrefetcher::AssetPrefetcher(std::filesystem::path iRoot, AssetDatabase& iDatabase, std::vector<Job> iJobs,
                                 unsigned iWorkers)
    : mRoot(std::move(iRoot)), mDatabase(iDatabase) {
    mSlots.reserve(iJobs.size());
    for (Job& job : iJobs) {
        // The size before the push is the index the new slot gets. A second job for the same file
        // is dropped.
        if (!mByFile.emplace(job.file, mSlots.size()).second) continue;
        const size_t slash = job.file.find_last_of('/');
        mByFolder[slash == std::string::npos ? std::string() : job.file.substr(0, slash)].push_back(mSlots.size());
        mSlots.push_back(Slot{std::move(job), State::Waiting, false, Result{}});
    }
    // Threads start last because they read the slots at once. With no workers, Take finds a job
    // still Waiting and leaves it to the caller.
    for (unsigned i = 0; i < iWorkers && i < mSlots.size(); ++i) mWorkers.emplace_back([this] { Work(); });
}

AssetPrefetcher::~AssetPrefetcher() {
    mStop = true;
    for (std::thread& worker : mWorkers) worker.join();
}

std::optional<AssetPrefetcher::Result> AssetPrefetcher::Take(const std::string& iFile) {
    const auto found = mByFile.find(iFile);
    if (found == mByFile.end()) return std::nullopt;
    Slot& slot = mSlots[found->second];
    std::unique_lock<std::mutex> lock(mMutex);
    if (slot.state == State::Waiting) {
        // The caller loads it now; no worker will.
        slot.state = State::Taken;
        const size_t slash = iFile.find_last_of('/');
        // The slot is already Taken, so PreferLocked filters it out and queues only its waiting
        // neighbours.
        PreferLocked(mByFolder.at(slash == std::string::npos ? std::string() : iFile.substr(0, slash)));
        return std::nullopt;
    }
    mDone.wait(lock, [&slot] { return slot.state != State::Running; });
    if (slot.state != State::Done) return std::nullopt;
    slot.state = State::Taken;
    if (!slot.read) return std::nullopt;
    // Moving the vector keeps its buffer, so the document's pointers into the text stay valid.
    return std::move(slot.result);
}

void AssetPrefetcher::Prefer(const std::vector<std::string>& iFiles) {
    std::vector<size_t> slots;
    slots.reserve(iFiles.size());
    for (const std::string& file : iFiles) {
        if (const auto found = mByFile.find(file); found != mByFile.end()) slots.push_back(found->second);
    }
    const std::lock_guard<std::mutex> lock(mMutex);
    PreferLocked(slots);
}

void AssetPrefetcher::PreferLocked(const std::vector<size_t>& iSlots) {
    std::vector<size_t> waiting;
    for (const size_t index : iSlots) {
        if (mSlots[index].state == State::Waiting) waiting.push_back(index);
    }
    // One insert keeps the given order: {3, 4} before {7, 8} gives {3, 4, 7, 8}. An index may be
    // queued twice; ClaimLocked drops the stale one.
    mPreferred.insert(mPreferred.begin(), waiting.begin(), waiting.end());
}

size_t AssetPrefetcher::ClaimLocked() {
    size_t index = std::string::npos;
    while (index == std::string::npos && !mPreferred.empty()) {
        if (mSlots[mPreferred.front()].state == State::Waiting) index = mPreferred.front();
        mPreferred.pop_front();
    }
    // Jobs claimed early through mPreferred are passed over here: with 5 preferred and mNext at 2,
    // the order is 5, 2, 3, 4, 6.
    while (index == std::string::npos && mNext < mSlots.size()) {
        if (mSlots[mNext].state == State::Waiting) index = mNext;
        ++mNext;
    }
    if (index != std::string::npos) mSlots[index].state = State::Running;
    return index;
}

void AssetPrefetcher::Work() {
    std::vector<uint8_t> bytes;
    while (!mStop) {
        size_t index = std::string::npos;
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            index = ClaimLocked();
        }
        if (index == std::string::npos) return;
        Slot& slot = mSlots[index];
        const std::filesystem::path file = mRoot / slot.job.file;
        bool read = false;
        Result result;
        // A file that cannot be read now is left to the load, which tells a removed file from a broken one.
        if (std::string reason; RegularFile::Read(file, RegularFile::MaxAssetBytes, bytes, reason)) {
            read = true;
            try {
                if (slot.job.loader) {
                    const AssetSource source{slot.job.path, slot.job.extension, bytes, mDatabase, file};
                    result.asset = slot.job.loader(source, result.error);
                } else {
                    // The document points into its text, so it is parsed from the result's own
                    // copy; the worker's buffer is overwritten by the next file.
                    result.bytes = bytes;
                    auto document = std::make_unique<JsonDocument>();
                    const std::string_view text(reinterpret_cast<const char*>(result.bytes.data()), result.bytes.size());
                    if (document->Parse(text, result.error)) {
                        if (slot.job.jsonReader &&
                            slot.job.jsonReader(slot.job.path, *document, result.asset, result.kind, result.error)) {
                            std::vector<uint8_t>().swap(result.bytes);
                        } else {
                            result.document = std::move(document);
                        }
                    }
                }
            } catch (const std::exception& exception) {
                result.asset = nullptr;
                result.document = nullptr;
                result.error = exception.what();
            }
        }
        {
            // The result is built without the lock and published with Done under it, so Take does
            // not see it half filled.
            const std::lock_guard<std::mutex> lock(mMutex);
            slot.read = read;
            slot.result = std::move(result);
            slot.state = State::Done;
        }
        // Callers waiting for different files share this condition, so each must wake and check
        // its own slot.
        mDone.notify_all();
    }
}

}  // namespace grim
