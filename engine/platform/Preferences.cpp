/*
 * Loads integers from a JSON file into a map, answers reads from that map and rewrites the whole
 * file after a change. A file that can't be read or parsed leaves the map empty, and the
 * constructor still succeeds.
 */
#include "engine/platform/Preferences.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace grim {

std::filesystem::path Preferences::DefaultFile() { return DataFolder::Path("prefs.json"); }

Preferences::Preferences(std::filesystem::path iFile) : mFile(std::move(iFile)) {
    if (!Files::Exists(mFile)) return;
    std::string text;
    FileResult read = Files::ReadText(mFile, text);
    if (!read) {
        Log::Error("Preferences: " + read.message + "; preferences start empty");
        return;
    }
    nlohmann::json document;
    // Preset so the warning has a reason when the text parses but holds, say, an array.
    std::string error = "not an object";
    if (!JsonReader::Parse(text, document, error) || !document.is_object()) {
        Log::Warning("Preferences: " + mFile.string() + " is not a JSON object (" + error + "); preferences start empty");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        int64_t number = 0;
        // The range is checked before the narrowing cast: 3000000000 is skipped with a warning
        // while the other keys still load. A skipped key is absent from the map, so the next Save
        // drops it from the file.
        if (JsonReader::ToInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number)) {
            mValues[key] = static_cast<int>(number);
        } else {
            Log::Warning("Preferences: \"" + key + "\" is not an integer of -2147483648 to 2147483647 and is ignored");
        }
    }
}

int Preferences::GetInt(const std::string& iKey, int iDefault) const {
    // A lookup with find adds no entry, and a stored 0 is returned as 0 even when the default
    // differs.
    const auto it = mValues.find(iKey);
    return it == mValues.end() ? iDefault : it->second;
}

void Preferences::SetInt(const std::string& iKey, int iValue) {
    mValues[iKey] = iValue;
    Save();
}

bool Preferences::HasKey(const std::string& iKey) const { return mValues.count(iKey) != 0; }

void Preferences::DeleteKey(const std::string& iKey) {
    // An absent key changes nothing, so the file is left untouched.
    if (mValues.erase(iKey) != 0) Save();
}

void Preferences::DeleteAll() {
    mValues.clear();
    Save();
}

void Preferences::Save() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : mValues) document[key] = value;
    // With the replace handler, invalid UTF-8 in a key becomes a replacement character; the
    // default handler would throw here.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    FileResult written = Files::WriteTextAtomically(mFile, text);
    // A failed write is only logged: the map keeps the new value, and the next change tries to
    // write everything again.
    if (!written) Log::Error("Preferences: " + written.message);
}

}  // namespace grim
