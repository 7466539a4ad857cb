/*
 * Holds one process-wide root path behind a mutex and derives the data paths from it. SetRoot only
 * stores a path. Root fills in the default if none is set and creates the folder when needed, and
 * Path goes through Root.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace grim {

namespace {
struct RootState {
    std::mutex mutex;
    std::filesystem::path root;
    bool created = false;
};

RootState& State() {
    static RootState sState;
    return sState;
}
}  // namespace

void DataFolder::SetRoot(const std::filesystem::path& iRoot) {
    RootState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.root = iRoot;
    // The new root may not exist yet, so the next Root call has to create it.
    state.created = false;
}

std::filesystem::path DataFolder::Root() {
    RootState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.root.empty()) state.root = DefaultRoot();
    if (!state.created) {
        std::error_code error;
        std::filesystem::create_directories(state.root, error);
        if (error) {
            Log::Error("DataFolder: unable to create " + state.root.string() + ": " + error.message());
        } else {
            // Set on success alone, so a failed creation is tried again at the next call.
            state.created = true;
        }
    }
    return state.root;
}

std::filesystem::path DataFolder::Path(const std::string& iRelative) { return Root() / iRelative; }

std::filesystem::path DataFolder::DefaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "grimstride2";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the path then starts at the working directory.
    const std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / "grimstride2";
}

}  // namespace grim
