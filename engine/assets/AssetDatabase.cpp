/*
 * Finds asset files under one root folder by path without extension, reads them once and keeps the
 * results. A request goes through Resolve, which turns the path into candidate files from the
 * index or the disk, then LoadFile, which takes a prefetched result or reads the file, runs the
 * loader of its extension or JSON kind, and stores the asset in the cache. JSON readers may load
 * further assets while they run, so loading is re-entrant and tracks the files in progress.
 * Whatever changes the loader tables ends the prefetch first, because its jobs use them.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AnimatorController.h"
#include "engine/assets/AnimatorOverrideController.h"
#include "engine/assets/AssetPrefetcher.h"
#include "engine/assets/DataReadContext.h"
#include "engine/assets/Font.h"
#include "engine/assets/JsonDocument.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace grim {

namespace {

// The database opened last. Each one remembers its predecessor in mPrevious, so nested databases
// are expected to close in reverse order.
AssetDatabase* sCurrent = nullptr;

// Paths fold ASCII letters only, whatever the locale.
std::string Lower(std::string iText) {
    for (char& c : iText) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return iText;
}

// Asset paths come from code and data; none may leave the root.
bool IsSafePath(const std::string& iPath) {
    if (iPath.empty() || iPath.front() == '/' || iPath.find('\\') != std::string::npos ||
        iPath.find('\0') != std::string::npos) {
        return false;
    }
    const std::string_view path = iPath;
    size_t start = 0;
    // The test is <= so that a trailing slash is seen: for "a/" the second round starts at 2,
    // equal to the size, finds an empty part and refuses the path. "a//b" fails the same way on
    // its middle part.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Adapts a decoder that needs just the bytes to the general loader signature, converting its typed
// pointer to one of Asset.
template <typename T>
AssetDatabase::Loader BinaryLoader(std::shared_ptr<T> (*iRead)(const std::vector<uint8_t>&, std::string&)) {
    return [iRead](const AssetSource& iSource, std::string& outError) -> std::shared_ptr<Asset> {
        return iRead(iSource.bytes, outError);
    };
}

std::shared_ptr<Asset> LoadText(const AssetSource& iSource, std::string&) {
    return std::make_shared<TextAsset>(std::string(iSource.bytes.begin(), iSource.bytes.end()));
}

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path iRoot, const ComponentRegistry* iComponents)
    : mRoot(std::move(iRoot)), mComponents(iComponents), mPrevious(sCurrent) {
    sCurrent = this;
    RegisterBuiltInKinds();
}

// The prefetch jobs call back into this object, so they are ended before any member goes away.
AssetDatabase::~AssetDatabase() {
    FinishPrefetch();
    if (sCurrent == this) sCurrent = mPrevious;
}

AssetDatabase& AssetDatabase::Current() {
    if (!sCurrent) throw GameError("No asset database is open");
    return *sCurrent;
}

bool AssetDatabase::Exists() { return sCurrent != nullptr; }

// Resolves the running program's link in /proc: for /opt/game/bin/run the path becomes
// /opt/game/bin/../assets and is normalised to /opt/game/assets. If the link cannot be read, the
// folder is taken relative to the working directory.
std::filesystem::path AssetDatabase::DefaultRoot() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::path("assets");
    return (executable.parent_path() / ".." / "assets").lexically_normal();
}

void AssetDatabase::RegisterBuiltInKinds() {
    // The null loader is on purpose: LoadFile sends .json to the kind readers instead. The entry
    // is still required, since indexing and folder listing skip extensions that are not in
    // mLoaders. Being registered first also puts JSON ahead of other files with the same path.
    RegisterLoader(".json", "Json", nullptr);
    RegisterLoader(".mesh", "Mesh", BinaryLoader(&MeshFile::Read), true);
    RegisterLoader(".png", "Texture", BinaryLoader(&Texture::DecodePng), true);
    RegisterLoader(
        ".ttf", "Font",
        [](const AssetSource& iSource, std::string& outError) -> std::shared_ptr<Asset> {
            return Font::FromFile(iSource.bytes, iSource.file, outError);
        },
        true);
    for (const char* extension : {".csv", ".xml", ".txt"}) RegisterLoader(extension, "TextAsset", LoadText);

    // The registry is asked for at each load, not captured here, so an engine created after this
    // database is still found.
    RegisterJsonKind("Template", [this](const DataNode& iNode) -> std::shared_ptr<Asset> {
        return SceneTemplate::FromData(iNode, components());
    });
    RegisterJsonKind("Material", [](const DataNode& iNode) -> std::shared_ptr<Asset> { return Material::FromData(iNode); });
    RegisterJsonKind("Sprite", [](const DataNode& iNode) -> std::shared_ptr<Asset> { return Sprite::FromData(iNode); });
    // The last argument marks the kind as self-contained, which lets a prefetch worker build the
    // asset completely instead of stopping at the parsed document.
    RegisterJsonKind(
        "AnimationClip", [](const DataNode& iNode) -> std::shared_ptr<Asset> { return AnimationClip::FromData(iNode); }, true);
    RegisterJsonKind("AnimatorController",
                     [](const DataNode& iNode) -> std::shared_ptr<Asset> { return AnimatorController::FromData(iNode); });
    RegisterJsonKind("AnimatorOverrideController", [](const DataNode& iNode) -> std::shared_ptr<Asset> {
        return AnimatorOverrideController::FromData(iNode);
    });
}

void AssetDatabase::RegisterLoader(const std::string& iExtension, const std::string& iKind, Loader iLoader, bool iBytesOnly) {
    // What was decoded ahead used the loader this replaces.
    FinishPrefetch();
    // Normalises the key to lower case with a leading dot, so "PNG" and ".png" name the same
    // loader.
    std::string extension = Lower(iExtension);
    if (extension.empty() || extension.front() != '.') extension.insert(extension.begin(), '.');
    // The position in mExtensions is the precedence between files that share a path. Registering
    // an extension again replaces its loader but keeps its position.
    if (std::find(mExtensions.begin(), mExtensions.end(), extension) == mExtensions.end()) mExtensions.push_back(extension);
    mLoaders[extension] = Registered{iKind, std::move(iLoader), iBytesOnly};
    // Files with a formerly unknown extension were left out of the index, so it has to be rebuilt
    // on next use. Assets already in the cache stay as they are.
    mIndexBuilt = false;
}

void AssetDatabase::RegisterJsonKind(const std::string& iKind, JsonLoader iLoader, bool iSelfContained) {
    // What was read ahead used the reader this replaces.
    FinishPrefetch();
    // The index needs no rebuild here, because a kind is named inside the file and not by its
    // extension.
    mJsonKinds[iKind] = JsonKind{std::move(iLoader), iSelfContained};
}

const ComponentRegistry* AssetDatabase::components() const {
    if (mComponents) return mComponents;
    return Engine::Exists() ? &Engine::Current().components() : nullptr;
}

void AssetDatabase::Clear() {
    // Comes before the maps are emptied, so results decoded ahead are dropped along with the cache
    // and later loads read the disk again.
    FinishPrefetch();
    mCache.clear();
    mIndex.clear();
    mFoldedIndex.clear();
    mIndexBuilt = false;
}

void AssetDatabase::StartPrefetch(unsigned iWorkers) {
    if (mPrefetcher || iWorkers == 0) return;
    if (!mIndexBuilt) BuildIndex();
    // Fonts first, each one long piece of work; then JSON, which start-up reads first; then the rest,
    // each by file name. Sorted as pointers into the index, so each job is built once.
    struct Pending {
        int rank;
        const std::string* stem;
        const Candidate* candidate;
        const Registered* registered;
    };
    std::vector<Pending> pending;
    pending.reserve(mIndex.size());
    for (const auto& [stem, candidates] : mIndex) {
        for (const Candidate& candidate : candidates) {
            const Registered& registered = mLoaders.at(candidate.extension);
            const bool json = candidate.extension == ".json";
            // JSON is accepted whatever its kind, as parsing can be done ahead in any case. Other
            // files need a loader that is registered as working on bytes alone. Files in the cache
            // have nothing left to decode.
            if ((!json && !(registered.bytesOnly && registered.loader)) || mCache.count(candidate.file)) continue;
            pending.push_back(Pending{candidate.extension == ".ttf" ? 0 : json ? 1 : 2, &stem, &candidate, &registered});
        }
    }
    // Ties in rank are broken by file name, so the job order does not depend on the iteration
    // order of the index.
    std::sort(pending.begin(), pending.end(), [](const Pending& iA, const Pending& iB) {
        return iA.rank != iB.rank ? iA.rank < iB.rank : iA.candidate->file < iB.candidate->file;
    });
    // Workers reach mJsonKinds through this callback, which is why RegisterJsonKind ends the
    // prefetch before it touches that map.
    const AssetPrefetcher::JsonReader readJson = [this](const std::string& iPath, const JsonDocument& iDocument,
                                                        std::shared_ptr<Asset>& outAsset, std::string& outKind,
                                                        std::string& outError) {
        return ReadSelfContainedJson(iPath, iDocument, outAsset, outKind, outError);
    };
    std::vector<AssetPrefetcher::Job> jobs;
    jobs.reserve(pending.size());
    for (const Pending& job : pending) {
        const bool json = job.rank == 1;
        // A job carries either a loader or the JSON reader: rank 1 gets the reader, the other
        // ranks the loader.
        jobs.push_back(AssetPrefetcher::Job{job.candidate->file, *job.stem, job.candidate->extension,
                                            json ? nullptr : job.registered->loader, json ? readJson : nullptr});
    }
    mPrefetcher = std::make_unique<AssetPrefetcher>(mRoot, *this, std::move(jobs), iWorkers);
}

// Drops the prefetcher with any results not yet taken. LoadFile then finds no prefetcher and reads
// the files itself, so ending early costs time but no assets.
void AssetDatabase::FinishPrefetch() { mPrefetcher.reset(); }

void AssetDatabase::BuildIndex() const {
    mIndex.clear();
    mFoldedIndex.clear();
    // Set before the outcome is known, so a root that cannot be opened leaves an empty index that
    // is not rebuilt on every request; Resolve still probes the disk for single paths.
    mIndexBuilt = true;
    if (!IndexFileList()) {
        const int root = ::open(mRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // IndexFolder takes over the descriptor and closes it.
        if (root >= 0) IndexFolder(root, "");
    }
    // Registration order decides first, so "hero.json" comes before "hero.png". The file name
    // settles equal extensions, which occur in the folded index when folders differ just in case:
    // "GUI/a.png" sorts before "Gui/a.png".
    const auto byExtension = [this](const Candidate& iA, const Candidate& iB) {
        const auto a = std::find(mExtensions.begin(), mExtensions.end(), iA.extension);
        const auto b = std::find(mExtensions.begin(), mExtensions.end(), iB.extension);
        return a != b ? a < b : iA.file < iB.file;
    };
    for (auto& [stem, candidates] : mIndex) std::sort(candidates.begin(), candidates.end(), byExtension);
    for (auto& [stem, candidates] : mFoldedIndex) std::sort(candidates.begin(), candidates.end(), byExtension);
}

// Returns false when the list cannot be read, which makes BuildIndex walk the folders. A readable
// list replaces the walk even if it is empty. Its lines are not checked against the disk; LoadFile
// deals with a listed file that is absent.
bool AssetDatabase::IndexFileList() const {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!RegularFile::Read(mRoot / FileListName, MaxFileListBytes, bytes, reason)) return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t start = 0;
    while (start < text.size()) {
        // With no newline left, find returns npos and min clamps it to the end, so a last line
        // without a newline still counts. For "a\nb" the rounds cover 0 to 1 and 2 to 3, then
        // start becomes 4 and the loop ends.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string file(text.substr(start, end - start));
        // The list is a file like any other in the root: a line naming a place outside it is skipped.
        if (IsSafePath(file)) AddToIndex(std::move(file));
        start = end + 1;
    }
    return true;
}

void AssetDatabase::IndexFolder(int iDescriptor, const std::string& iFolder) const {
    // On success the directory stream owns the descriptor and closedir releases both. On failure
    // ownership stays here, hence the explicit close.
    DIR* folder = ::fdopendir(iDescriptor);
    if (!folder) {
        ::close(iDescriptor);
        return;
    }
    // Subfolders are walked after this folder's own entries: one folder open per level.
    std::vector<std::string> subfolders;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string relative = iFolder;
        if (!relative.empty()) relative.push_back('/');
        relative.append(name);
        // Some file systems report DT_UNKNOWN for every entry, so the type is then asked for
        // without following links. If that also fails, the entry matches neither branch below and
        // is skipped.
        unsigned char type = entry->d_type;
        struct stat status {};
        if (type == DT_UNKNOWN && ::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : S_ISLNK(status.st_mode) ? DT_LNK : DT_UNKNOWN;
        }
        // A link counts as the file it leads to; a linked folder is not walked.
        const bool file = type == DT_REG || (type == DT_LNK && ::fstatat(::dirfd(folder), entry->d_name, &status, 0) == 0 &&
                                             S_ISREG(status.st_mode));
        const bool directory = type == DT_DIR;
        if (file) {
            AddToIndex(std::move(relative));
        } else if (directory) {
            subfolders.push_back(std::move(relative));
        }
    }
    const int descriptor = ::dirfd(folder);
    for (const std::string& subfolder : subfolders) {
        const size_t slash = subfolder.find_last_of('/');
        const std::string name = slash == std::string::npos ? subfolder : subfolder.substr(slash + 1);
        // Opened relative to the parent's descriptor, so the last path part is enough. O_NOFOLLOW
        // makes the open fail if the name has become a link since it was listed.
        const int child = ::openat(descriptor, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0) IndexFolder(child, subfolder);
    }
    ::closedir(folder);
}

// Splits at the last dot: "gui/title.big.png" is indexed under "gui/title.big" with extension
// ".png". Each file goes into both maps, once under its exact spelling and once under the
// lower-case one.
void AssetDatabase::AddToIndex(std::string iFile) const {
    const size_t slash = iFile.find_last_of('/');
    const size_t dot = iFile.find_last_of('.');
    // A name that starts with its only dot has no extension.
    if (dot == std::string::npos || dot == (slash == std::string::npos ? 0 : slash + 1)) return;
    // The last dot belongs to a folder name, as in "v1.2/readme", so the file itself has no
    // extension.
    if (slash != std::string::npos && dot < slash) return;
    std::string extension = Lower(iFile.substr(dot));
    if (!mLoaders.count(extension)) return;
    std::string stem = iFile.substr(0, iFile.size() - extension.size());
    // The folded entry is added first because the next line moves iFile and extension away.
    mFoldedIndex[Lower(stem)].push_back(Candidate{iFile, extension});
    mIndex[std::move(stem)].push_back(Candidate{std::move(iFile), std::move(extension)});
}

// Tries the path with each registered extension in precedence order, so the result is sorted like
// an index entry. The extensions are lower case, so on a case-sensitive file system a new "x.PNG"
// is not found here.
std::vector<AssetDatabase::Candidate> AssetDatabase::Probe(const std::string& iPath) const {
    std::vector<Candidate> found;
    std::error_code error;
    for (const std::string& extension : mExtensions) {
        const std::string file = iPath + extension;
        if (std::filesystem::is_regular_file(mRoot / file, error)) found.push_back(Candidate{file, extension});
    }
    return found;
}

// Tries the exact spelling in the index, then the disk, then the spelling without case, so an
// exact match wins over one that differs in case. The result refers into the index, or to the
// static empty list, and must not be kept across Clear or a rebuild.
const std::vector<AssetDatabase::Candidate>& AssetDatabase::Resolve(const std::string& iPath) const {
    static const std::vector<Candidate> None;
    if (!IsSafePath(iPath)) {
        if (!iPath.empty()) Log::Error("AssetDatabase: refused the asset path \"" + iPath + "\"");
        return None;
    }
    // The pack's files are listed once; what is written into the root since is found on the disk
    // and remembered.
    if (!mIndexBuilt) BuildIndex();
    if (auto exact = mIndex.find(iPath); exact != mIndex.end()) return exact->second;
    // Only new entries are added: a caller may be going through the files of another path.
    if (std::vector<Candidate> probed = Probe(iPath); !probed.empty()) {
        mFoldedIndex.emplace(Lower(iPath), probed);
        return mIndex.emplace(iPath, std::move(probed)).first->second;
    }
    // Asset paths ignore case, as the game's own paths mix "GUI/" and "Gui/".
    auto folded = mFoldedIndex.find(Lower(iPath));
    return folded != mFoldedIndex.end() ? folded->second : None;
}

// Answers from the index once a path is known, so a file deleted after indexing still counts as
// existing.
bool AssetDatabase::Exists(const std::string& iPath) const { return !Resolve(iPath).empty(); }

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& iPath) {
    return LoadMatching(iPath, [](const Asset&) { return true; });
}

AssetDatabase::Entry AssetDatabase::LoadEntry(const std::string& iPath) {
    // Takes the first candidate that loads, in precedence order; one that fails is logged and the
    // next is tried.
    for (const Candidate& candidate : Resolve(iPath)) {
        if (const Cached* cached = LoadFile(candidate)) return Entry{cached->kind, cached->asset};
    }
    return {};
}

std::shared_ptr<Asset> AssetDatabase::LoadOfType(const std::string& iPath, const std::type_info& iKind) {
    // Compares the exact class: asking for a base class does not match its subclasses, except that
    // asking for Asset itself accepts anything.
    return LoadMatching(iPath, [&iKind](const Asset& iAsset) { return iKind == typeid(Asset) || typeid(iAsset) == iKind; });
}

std::shared_ptr<Asset> AssetDatabase::LoadMatching(const std::string& iPath,
                                                   const std::function<bool(const Asset&)>& iMatches) {
    const std::vector<Candidate>& indexed = Resolve(iPath);
    for (const Candidate& candidate : indexed) {
        // A file being read is not what it asks for (a material naming its own texture's path).
        if (std::find(mLoading.begin(), mLoading.end(), candidate.file) != mLoading.end()) continue;
        const Cached* cached = LoadFile(candidate);
        // A candidate of the wrong type has been loaded and cached by now, so a later request for
        // its own type finds it ready.
        if (cached && iMatches(*cached->asset)) return cached->asset;
    }
    // A file of another kind written beside the indexed ones since.
    if (indexed.empty() || !IsSafePath(iPath)) return nullptr;
    // An empty index result needs no second look, as Resolve has probed by then. Files found here
    // are not added to the index, so a request that matches no indexed file probes the disk each
    // time.
    for (const Candidate& candidate : Probe(iPath)) {
        const auto known = std::find_if(indexed.begin(), indexed.end(),
                                        [&candidate](const Candidate& iKnown) { return iKnown.file == candidate.file; });
        if (known != indexed.end()) continue;
        const Cached* cached = LoadFile(candidate);
        if (cached && iMatches(*cached->asset)) return cached->asset;
    }
    return nullptr;
}

// Returns a pointer into the cache, good until Clear, or null. Failures are not cached: the next
// request tries the file again and logs again.
const AssetDatabase::Cached* AssetDatabase::LoadFile(const Candidate& iCandidate) {
    auto cached = mCache.find(iCandidate.file);
    if (cached != mCache.end()) return &cached->second;
    // Catches cycles: if a.json loads b.json and that asks for a.json, the inner request gets null
    // instead of recursing without end.
    if (std::find(mLoading.begin(), mLoading.end(), iCandidate.file) != mLoading.end()) {
        Log::Error("AssetDatabase: \"" + iCandidate.file + "\" references itself");
        return nullptr;
    }
    const std::string path = iCandidate.file.substr(0, iCandidate.file.size() - iCandidate.extension.size());
    // Built only when the file is read here: what a worker read ahead needs no path.
    std::optional<std::filesystem::path> file;
    std::string unreadable;
    // Each nesting level has its own buffers, since the outer file's bytes and document are still
    // in use while an inner file is read: the outermost load uses slot 0, an asset it references
    // slot 1. The slots are held by pointer, so growing the vector does not move the one in use.
    const size_t depth = mLoading.size();
    if (mScratch.size() <= depth) mScratch.push_back(std::make_unique<Scratch>());
    Scratch& scratch = *mScratch[depth];
    std::vector<uint8_t>& bytes = scratch.bytes;
    std::string error;
    std::string kind;
    std::shared_ptr<Asset> asset;
    mLoading.push_back(iCandidate.file);
    try {
        // Without a prefetched result the file is read from the disk below.
        std::optional<AssetPrefetcher::Result> ready = mPrefetcher ? mPrefetcher->Take(iCandidate.file) : std::nullopt;
        if (ready && iCandidate.extension == ".json") {
            error = std::move(ready->error);
            // A kind means the worker ran the reader to the end, whether it succeeded or not. A
            // document alone means parsing is done and the reader still has to run here. With
            // neither, the worker's error is reported.
            if (!ready->kind.empty()) {
                kind = std::move(ready->kind);
                asset = std::move(ready->asset);
            } else if (ready->document) {
                asset = ReadJson(path, *ready->document, kind, error);
            }
        } else if (ready) {
            kind = mLoaders.at(iCandidate.extension).kind;
            asset = std::move(ready->asset);
            error = std::move(ready->error);
        } else if (file = mRoot / iCandidate.file; !RegularFile::Read(*file, RegularFile::MaxAssetBytes, bytes, unreadable)) {
            // Removed since the root was listed: missing, as if never there.
            std::error_code gone;
            if (!std::filesystem::exists(*file, gone) && !gone) {
                // This return skips the common pop below. Without a pop here the file would look
                // as if it were still loading and later requests would be refused as cycles.
                mLoading.pop_back();
                return nullptr;
            }
            error = "the file cannot be read";
        } else if (iCandidate.extension == ".json") {
            asset = LoadJson(path, bytes, *scratch.document, kind, error);
        } else {
            const Registered& registered = mLoaders.at(iCandidate.extension);
            kind = registered.kind;
            if (registered.loader) {
                const AssetSource source{path, iCandidate.extension, bytes, *this, *file};
                asset = registered.loader(source, error);
            }
        }
    } catch (const std::exception& exception) {
        // Turning the exception into an ordinary failure lets the clean-up below run, which keeps
        // mLoading in step with the nesting depth.
        asset = nullptr;
        error = exception.what();
    }
    mLoading.pop_back();
    if (bytes.capacity() > MaxKeptBytes) {
        // A large JSON file's document is as large: both go.
        if (iCandidate.extension == ".json") scratch.document = std::make_unique<JsonDocument>();
        // Swapping with an empty vector gives the memory back, whereas clear would keep the
        // capacity.
        std::vector<uint8_t>().swap(bytes);
    }
    if (!asset) {
        Log::Error("AssetDatabase: unable to load \"" + iCandidate.file + "\": " + (error.empty() ? "unknown reason" : error));
        return nullptr;
    }
    // Identity is set before the asset enters the cache: "gui/icons/star.png" gets the path
    // "gui/icons/star" and the name "star".
    asset->SetPath(path);
    const size_t slash = path.find_last_of('/');
    asset->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
    auto [inserted, added] = mCache.emplace(iCandidate.file, Cached{kind, std::move(asset)});
    return &inserted->second;
}

std::shared_ptr<Asset> AssetDatabase::LoadJson(const std::string& iPath, const std::vector<uint8_t>& iBytes,
                                               JsonDocument& ioDocument, std::string& outKind, std::string& outError) {
    if (!ioDocument.Parse(std::string_view(reinterpret_cast<const char*>(iBytes.data()), iBytes.size()), outError)) {
        return nullptr;
    }
    return ReadJson(iPath, ioDocument, outKind, outError);
}

// The nodes given to the reader point into iDocument, so it has to stay alive and unchanged for
// the whole call. outKind is filled before the reader runs and is set even when that fails.
std::shared_ptr<Asset> AssetDatabase::ReadJson(const std::string& iPath, const JsonDocument& iDocument, std::string& outKind,
                                               std::string& outError) {
    const JsonDocument& document = iDocument;
    const JsonDocument::Value* kind = JsonDocument::Find(document.root(), "kind");
    if (!kind || kind->type != JsonDocument::Type::String) {
        outError = "the JSON file names no \"kind\"";
        return nullptr;
    }
    outKind = std::string(kind->text);
    auto reader = mJsonKinds.find(outKind);
    if (reader == mJsonKinds.end()) {
        outError = "unknown kind \"" + outKind + "\"";
        return nullptr;
    }
    DataReadContext context(iPath, *this);
    std::shared_ptr<Asset> asset = reader->second.loader(DataNode(&document.root(), &context));
    // A recorded failure outranks the returned asset, so a reader may go on after a bad field and
    // still have its result rejected.
    if (context.failed()) {
        outError = context.error();
        return nullptr;
    }
    if (!asset) outError = "its " + outKind + " reader refused it";
    return asset;
}

// True means the outcome is final, including a null asset with its error. False leaves the parsed
// document for LoadFile to finish with ReadJson, which also reports a missing or unknown kind.
bool AssetDatabase::ReadSelfContainedJson(const std::string& iPath, const JsonDocument& iDocument,
                                          std::shared_ptr<Asset>& outAsset, std::string& outKind, std::string& outError) {
    const JsonDocument::Value* kind = JsonDocument::Find(iDocument.root(), "kind");
    if (!kind || kind->type != JsonDocument::Type::String) return false;
    const auto reader = mJsonKinds.find(std::string(kind->text));
    if (reader == mJsonKinds.end() || !reader->second.selfContained) return false;
    outAsset = ReadJson(iPath, iDocument, outKind, outError);
    return true;
}

// Collects the files with a registered extension at any depth below the folder; an empty path
// stands for the root.
std::vector<AssetDatabase::Candidate> AssetDatabase::FolderFiles(const std::string& iFolder) const {
    std::vector<Candidate> files;
    // Folder paths may end in one '/', as the game names its frame folders.
    const std::string folder = !iFolder.empty() && iFolder.back() == '/' ? iFolder.substr(0, iFolder.size() - 1) : iFolder;
    if (!folder.empty() && !IsSafePath(folder)) {
        Log::Error("AssetDatabase: refused the asset folder \"" + iFolder + "\"");
        return files;
    }
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(mRoot / folder, error)) {
        // The folder as it is now, so files written since the last look are seen.
        for (auto it = std::filesystem::recursive_directory_iterator(mRoot / folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            const std::string extension = Lower(it->path().extension().string());
            // The path is made relative to the root with forward slashes, the same form as the
            // index uses, so both lead to one cache entry.
            if (mLoaders.count(extension)) files.push_back(Candidate{it->path().lexically_relative(mRoot).generic_string(), extension});
        }
    } else {
        // The folder's name in another case.
        if (!mIndexBuilt) BuildIndex();
        // The closing slash keeps "run" from matching "runner/a". This branch knows just what the
        // index holds, and folders that differ only in case are merged.
        const std::string prefix = Lower(folder) + "/";
        for (const auto& [stem, candidates] : mFoldedIndex) {
            if (stem.compare(0, prefix.size(), prefix) == 0) files.insert(files.end(), candidates.begin(), candidates.end());
        }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end(), [](const Candidate& iA, const Candidate& iB) { return iA.file < iB.file; });
    return files;
}

std::vector<std::string> AssetDatabase::ListFolder(const std::string& iFolder) const {
    std::vector<std::string> paths;
    for (const Candidate& candidate : FolderFiles(iFolder)) {
        paths.push_back(candidate.file.substr(0, candidate.file.size() - candidate.extension.size()));
    }
    // Cutting the extension can change the order: "a-b.png" sorts before "a.png", but "a" before
    // "a-b". Sorting again puts equal paths side by side, which unique needs to drop them.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::vector<AssetDatabase::Entry> AssetDatabase::LoadFolder(const std::string& iFolder) {
    std::vector<Entry> entries;
    const std::vector<Candidate> files = FolderFiles(iFolder);
    if (mPrefetcher) {
        std::vector<std::string> names;
        names.reserve(files.size());
        for (const Candidate& candidate : files) names.push_back(candidate.file);
        // Passes on the names about to be requested before the loop starts taking them one by one.
        mPrefetcher->Prefer(names);
    }
    for (const Candidate& candidate : files) {
        // Files that fail are logged by LoadFile and left out, so the result may be shorter than
        // the folder. Files sharing a path but not an extension each get an entry.
        if (const Cached* cached = LoadFile(candidate)) entries.push_back(Entry{cached->kind, cached->asset});
    }
    return entries;
}

}  // namespace grim
