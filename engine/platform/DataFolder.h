// The application's persistent data folder (profile, preferences, settings, the game-service
// stand-in's cloud files). The app sets its root from `--data DIR` before anything reads it; the
// folder is created the first time a path inside it is asked for.
#pragma once

#include <filesystem>
#include <string>

namespace grim {

class DataFolder {
public:
    // An empty path restores the default root.
    static void SetRoot(const std::filesystem::path& iRoot);
    // The root, created if it is missing (a failure is logged; the path is returned all the same).
    static std::filesystem::path Root();
    // iRelative under the root; the root is created first.
    static std::filesystem::path Path(const std::string& iRelative);
    // $XDG_DATA_HOME/grimstride2, else $HOME/.local/share/grimstride2.
    static std::filesystem::path DefaultRoot();
};

}  // namespace grim
