// Every asset the game loads comes by path from one root folder (the content pack). A path names a
// file without its extension; the extension tells the kind (.json files name theirs). Loaded assets
// are cached and shared; a file that fails to load logs an error with its path, returns nothing and
// is not cached. Other modules add loaders for their kinds (audio clips), so this layer stays below
// them. The app creates one database; Current() reaches it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetSource.h"
#include "engine/assets/DataNode.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/Asset.h"

namespace grim {

class AssetPrefetcher;
class ComponentRegistry;

class AssetDatabase {
public:
    // Null with outError set on failure.
    using Loader = std::function<std::shared_ptr<Asset>(const AssetSource&, std::string& outError)>;
    // Reads a JSON asset of one "kind"; null, or a failed node, rejects the file.
    using JsonLoader = std::function<std::shared_ptr<Asset>(const DataNode&)>;

    struct Entry {
        // "Texture", "Mesh", "Template", a JSON kind ...
        std::string kind;
        std::shared_ptr<Asset> asset;
    };

    // iComponents: the component types templates may name (null: the running engine's).
    explicit AssetDatabase(std::filesystem::path iRoot, const ComponentRegistry* iComponents = nullptr);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The database that lives now; throws GameError when there is none.
    static AssetDatabase& Current();
    static bool Exists();
    // <the executable's folder>/../assets.
    static std::filesystem::path DefaultRoot();
    // The pack tool's list of the root's files, one path a line relative to the root: read instead
    // of walking the folders. A root without it is walked.
    static constexpr const char* FileListName = ".grimstride-files";

    const std::filesystem::path& root() const { return mRoot; }

    // iExtension with the dot, any case. A later registration for the same extension replaces.
    // iBytesOnly: the loader reads nothing but the file's bytes (no other asset, nothing of the
    // main thread's; what it logs there is queued), so its files may be decoded ahead on worker threads.
    void RegisterLoader(const std::string& iExtension, const std::string& iKind, Loader iLoader, bool iBytesOnly = false);
    // iSelfContained: the reader reads nothing but its file's data (no other asset, nothing of the
    // main thread's), so files of the kind may be read ahead on worker threads.
    void RegisterJsonKind(const std::string& iKind, JsonLoader iLoader, bool iSelfContained = false);
    // A data record type read by its Read (DataAsset).
    template <typename T>
    void RegisterDataKind(const std::string& iKind) {
        RegisterJsonKind(iKind, [](const DataNode& iNode) -> std::shared_ptr<Asset> {
            auto record = std::make_shared<T>();
            if (!record->Read(iNode)) return nullptr;
            return record;
        });
    }

    // The asset at the path; null when missing or broken (broken files are logged).
    std::shared_ptr<Asset> Load(const std::string& iPath);
    // Null also when the path holds another kind (not logged: callers log as they need).
    template <typename T>
    std::shared_ptr<T> Load(const std::string& iPath) {
        return std::dynamic_pointer_cast<T>(
            LoadMatching(iPath, [](const Asset& iAsset) { return dynamic_cast<const T*>(&iAsset) != nullptr; }));
    }
    // The asset of exactly the class iKind (any asset for Asset itself).
    std::shared_ptr<Asset> LoadOfType(const std::string& iPath, const std::type_info& iKind);
    bool Exists(const std::string& iPath) const;
    // The asset with its kind; an empty entry when missing or broken.
    Entry LoadEntry(const std::string& iPath);

    // Every asset under the folder and its subfolders, ordered by path; broken files are logged
    // and left out.
    std::vector<Entry> LoadFolder(const std::string& iFolder);
    template <typename T>
    std::vector<std::shared_ptr<T>> LoadFolder(const std::string& iFolder) {
        std::vector<std::shared_ptr<T>> found;
        for (Entry& entry : LoadFolder(iFolder)) {
            if (auto typed = std::dynamic_pointer_cast<T>(entry.asset)) found.push_back(std::move(typed));
        }
        return found;
    }
    // Asset paths (without extension) of every loadable file under the folder, ordered.
    std::vector<std::string> ListFolder(const std::string& iFolder) const;

    const ComponentRegistry* components() const;
    // Forgets the cache (assets already handed out live on) and what was decoded ahead.
    void Clear();

    // Decodes every file of the root whose loader reads only bytes, and parses every JSON file, on
    // iWorkers threads, so later loads find them ready; loads keep their order, results and log
    // lines. Nothing when running.
    void StartPrefetch(unsigned iWorkers);
    // Waits for the workers and drops what no load has taken.
    void FinishPrefetch();

private:
    struct Candidate {
        std::string file;  // relative, with extension
        std::string extension;
    };
    struct Cached {
        std::string kind;
        std::shared_ptr<Asset> asset;
    };

    std::shared_ptr<Asset> LoadMatching(const std::string& iPath, const std::function<bool(const Asset&)>& iMatches);
    // The files of the path, the loaders' extensions in their order; empty when there are none.
    const std::vector<Candidate>& Resolve(const std::string& iPath) const;
    // The files of the path on the disk now, in its own case.
    std::vector<Candidate> Probe(const std::string& iPath) const;
    // Loadable files under the folder ("" the whole root), ordered by file name.
    std::vector<Candidate> FolderFiles(const std::string& iFolder) const;
    void BuildIndex() const;
    // False when the root has no file list that can be read.
    bool IndexFileList() const;
    // Adds the files of one folder (iFolder relative to the root, "" the root) and those of its
    // subfolders; iDescriptor is the folder, opened (closed here).
    void IndexFolder(int iDescriptor, const std::string& iFolder) const;
    void AddToIndex(std::string iFile) const;
    const Cached* LoadFile(const Candidate& iCandidate);
    std::shared_ptr<Asset> LoadJson(const std::string& iPath, const std::vector<uint8_t>& iBytes, JsonDocument& ioDocument,
                                    std::string& outKind, std::string& outError);
    // The asset of a parsed JSON file, by its "kind".
    std::shared_ptr<Asset> ReadJson(const std::string& iPath, const JsonDocument& iDocument, std::string& outKind,
                                    std::string& outError);
    // On a worker: ReadJson for a file of a self-contained kind; false, with nothing read, for any
    // other file.
    bool ReadSelfContainedJson(const std::string& iPath, const JsonDocument& iDocument, std::shared_ptr<Asset>& outAsset,
                               std::string& outKind, std::string& outError);
    void RegisterBuiltInKinds();

    std::filesystem::path mRoot;
    const ComponentRegistry* mComponents;
    struct Registered {
        std::string kind;
        Loader loader;
        bool bytesOnly = false;
    };
    std::unordered_map<std::string, Registered> mLoaders;
    // Extensions in the order candidates are tried.
    std::vector<std::string> mExtensions;
    // Files being loaded now (a file that references itself is refused, not recursed into).
    std::vector<std::string> mLoading;
    // A file's bytes and its JSON, kept for each depth of loads within loads, so reading the pack
    // allocates little; a buffer grown beyond MaxKeptBytes is given back after its file.
    struct Scratch {
        std::vector<uint8_t> bytes;
        std::unique_ptr<JsonDocument> document = std::make_unique<JsonDocument>();
    };
    static constexpr size_t MaxKeptBytes = 4u << 20;
    static constexpr size_t MaxFileListBytes = 16u << 20;
    std::vector<std::unique_ptr<Scratch>> mScratch;
    struct JsonKind {
        JsonLoader loader;
        bool selfContained = false;
    };
    std::unordered_map<std::string, JsonKind> mJsonKinds;
    std::unordered_map<std::string, Cached> mCache;
    // Path without extension -> files, from one walk of the root on the first look-up, and the same
    // under the lower-case path; files found since on the disk are added. Clear walks again.
    mutable std::unordered_map<std::string, std::vector<Candidate>> mIndex;
    mutable std::unordered_map<std::string, std::vector<Candidate>> mFoldedIndex;
    mutable bool mIndexBuilt = false;
    std::unique_ptr<AssetPrefetcher> mPrefetcher;
    AssetDatabase* mPrevious = nullptr;
};

}  // namespace grim
