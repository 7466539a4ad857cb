/*
 * Holds one string per setting key, empty until a value is loaded or set. Load reads the file and
 * passes its text to LoadText, which matches JSON keys to slots by name. Problems with the file or
 * an entry are logged rather than thrown, while an invalid key passed to Get or Set throws.
 */
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace grim {

namespace {
size_t IndexOf(SettingKey iKey) {
    const auto index = static_cast<size_t>(iKey);
    // Count is rejected as well: it is the number of keys, not a key.
    if (index >= static_cast<size_t>(SettingKey::Count)) throw ArgumentOutOfRangeError("iKey");
    return index;
}
}  // namespace

std::filesystem::path Settings::DefaultFile() { return DataFolder::Path("settings.json"); }

void Settings::Reset() {
    for (auto& value : mValues) value.clear();
}

void Settings::Load(const std::filesystem::path& iFile) {
    // Cleared before the early returns, so a missing or unreadable file leaves no values from a
    // previous load.
    Reset();
    if (!Files::Exists(iFile)) {
        Log::Info("Settings: no " + iFile.filename().string() + " in " + iFile.parent_path().string() +
                  "; every setting is empty");
        return;
    }
    std::string text;
    FileResult read = Files::ReadText(iFile, text);
    if (!read) {
        Log::Error("Settings: " + read.message + "; every setting is empty");
        return;
    }
    LoadText(text, iFile.string());
}

void Settings::LoadText(const std::string& iJson, const std::string& iOrigin) {
    // Repeated here because this method can be called without Load.
    Reset();
    // The parser's own message quotes the text it read, which may hold a secret: only the place is named.
    nlohmann::json document;
    std::string error = "not an object";
    if (!JsonReader::Parse(iJson, document, error) || !document.is_object()) {
        Log::Warning("Settings: " + iOrigin + " is not a JSON object of strings (" + error + "); every setting is empty");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // The size serves as the mark for "no match", as no valid index reaches it.
        size_t index = mValues.size();
        for (size_t i = 0; i < mValues.size(); ++i) {
            if (key == SettingKeyName(static_cast<SettingKey>(i))) index = i;
        }
        if (index == mValues.size()) {
            Log::Warning("Settings: unknown key \"" + key + "\" in " + iOrigin + " is ignored");
            continue;
        }
        // A number such as 5 isn't converted to text. The warning names the key but not the value,
        // and the remaining entries still load.
        if (!value.is_string()) {
            Log::Warning("Settings: the value of \"" + key + "\" in " + iOrigin + " is not a string; it stays empty");
            continue;
        }
        mValues[index] = value.get<std::string>();
    }
}

const std::string& Settings::Get(SettingKey iKey) const { return mValues[IndexOf(iKey)]; }

// Changes the value in memory only; nothing is written to the file, and the next load clears it.
void Settings::Set(SettingKey iKey, const std::string& iValue) { mValues[IndexOf(iKey)] = iValue; }

}  // namespace grim
