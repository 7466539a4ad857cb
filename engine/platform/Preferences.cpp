#include "engine/platform/Preferences.h"

#include <limits>

#include <nlohmann/json.hpp>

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
        Log::Warning("Preferences: " + read.message);
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("Preferences: " + mFile.string() + " is not a JSON object; preferences start empty");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            mValues[key] = value.get<int>();
        } else {
            Log::Warning("Preferences: \"" + key + "\" is not an integer and is ignored");
        }
    }
}

int Preferences::GetInt(const std::string& iKey, int iDefault) const {
    const auto it = mValues.find(iKey);
    return it == mValues.end() ? iDefault : it->second;
}

void Preferences::SetInt(const std::string& iKey, int iValue) {
    mValues[iKey] = iValue;
    Save();
}

bool Preferences::HasKey(const std::string& iKey) const { return mValues.count(iKey) != 0; }

void Preferences::DeleteKey(const std::string& iKey) {
    if (mValues.erase(iKey) != 0) Save();
}

void Preferences::DeleteAll() {
    mValues.clear();
    Save();
}

void Preferences::Save() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : mValues) document[key] = value;
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    FileResult written = Files::WriteTextAtomically(mFile, text);
    if (!written) Log::Error("Preferences: " + written.message);
}

}  // namespace grim
