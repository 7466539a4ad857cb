// Key-value integer preferences kept in prefs.json in the data folder (the debug windows' runner
// flags). Absent keys read 0. Every change is written to the file at once, so nothing is lost when
// the game is closed.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace grim {

class Preferences {
public:
    // prefs.json in the data folder.
    static std::filesystem::path DefaultFile();

    // Reads the file; a missing one starts empty, a malformed one starts empty with a warning.
    explicit Preferences(std::filesystem::path iFile);

    int GetInt(const std::string& iKey, int iDefault = 0) const;
    void SetInt(const std::string& iKey, int iValue);
    bool HasKey(const std::string& iKey) const;
    void DeleteKey(const std::string& iKey);
    void DeleteAll();

private:
    void Save() const;

    std::filesystem::path mFile;
    std::map<std::string, int> mValues;
};

}  // namespace grim
