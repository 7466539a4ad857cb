// The settings of the installed game: service addresses, identifiers and credentials,
// read once at start-up from settings.json in the data folder. Every value defaults to empty; an
// empty value switches its feature off (the feature warns). Values are never written to the log.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/platform/SettingKey.h"

namespace grim {

class Settings {
public:
    // settings.json in the data folder.
    static std::filesystem::path DefaultFile();

    // Resets every value, then reads the file: a missing file leaves the defaults; a malformed one
    // leaves them too, with a warning; unknown keys and values that are not strings are warned about.
    void Load(const std::filesystem::path& iFile);
    // The same rules on a JSON text; iOrigin names it in warnings.
    void LoadText(const std::string& iJson, const std::string& iOrigin);

    const std::string& Get(SettingKey iKey) const;
    void Set(SettingKey iKey, const std::string& iValue);
    bool IsEmpty(SettingKey iKey) const { return Get(iKey).empty(); }

private:
    void Reset();

    std::array<std::string, static_cast<size_t>(SettingKey::Count)> mValues;
};

}  // namespace grim
