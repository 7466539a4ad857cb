/*
 * Loads one language's texts from a CSV table into a dictionary and answers lookups from it.
 * Initialize maps the language name first and then loads, since the mapped name is what gets
 * matched against the header row. A text missing in the chosen language falls back to English, and
 * a missing key falls back to the key itself. Problems in the table are logged and the rest of it
 * is still used.
 */
#include "game/framework/TextManager.h"

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/CsvReader.h"
#include "game/framework/GameContext.h"

namespace grim {

namespace {

TextManager::State& Self() { return GameContext::State<TextManager::State>(); }

// The table's "\n" (backslash, n) is a line break on every platform the texts are shown on.
std::string ReplaceLineBreaks(const std::string& iText) {
    std::string text;
    // Enough for the whole result, as two characters are replaced by two.
    text.reserve(iText.size());
    for (size_t index = 0; index < iText.size(); ++index) {
        // A backslash at the very end or before another letter is copied unchanged.
        if (iText[index] == '\\' && index + 1 < iText.size() && iText[index + 1] == 'n') {
            text += "\r\n";
            ++index;
        } else {
            text += iText[index];
        }
    }
    return text;
}

// The match is exact and the first one wins. A caller can pass the header's size as the fallback
// to learn that the column is absent, since no real index equals it.
size_t FindColumn(const CsvReader::Row& iHeader, const std::string& iName, size_t iFallback) {
    for (size_t column = 0; column < iHeader.size(); ++column) {
        if (iHeader[column] == iName) return column;
    }
    return iFallback;
}

}  // namespace

void TextManager::Initialize() {
    State& self = Self();
    // Mapping a mapped name changes nothing, so a second call keeps the language and just reads
    // the table again.
    self.systemLanguage = MapLanguage(self.systemLanguage);
    self.mActiveDictionary = LoadDictionary(self.systemLanguage);
}

std::string TextManager::GetText(const std::string& iKey) {
    const State& self = Self();
    if (!self.mActiveDictionary) {
        Log::Error("TextManager: String request while language dictionary is not initialized");
        return {};
    }
    const auto found = self.mActiveDictionary->find(iKey);
    // A key whose text is empty counts as found and gives the empty string, not the key.
    if (found != self.mActiveDictionary->end()) return found->second;
    return TextForMissingKey(iKey, isDebugModeEnabled());
}

TextManager::Dictionary TextManager::LoadDictionary(const std::string& iLanguage) {
    Dictionary dictionary;
    const std::string path = TablePath;
    const std::shared_ptr<TextAsset> table =
        AssetDatabase::Exists() ? AssetDatabase::Current().Load<TextAsset>(path) : nullptr;
    if (!table) {
        Log::Error("Text Manager: Unable to load localization csv at " + path);
        return dictionary;
    }
    std::string damage;
    const std::vector<CsvReader::Row> rows = CsvReader::Parse(table->text(), damage);
    // What a damaged table still holds is used: the texts before the damage are sound.
    if (!damage.empty()) Log::Error("TextManager: The localization csv at " + path + " is damaged: " + damage);
    if (rows.empty()) {
        Log::Error("TextManager: The localization csv at " + path + " holds no rows");
        return dictionary;
    }

    const CsvReader::Row& header = rows.front();
    if (FindColumn(header, "English", header.size()) == header.size()) {
        Log::Error("TextManager: The localization csv at " + path + " has no English column; the keys stand in for it");
    }
    // Column 0 holds the keys, so without an English column the fallback text is the key.
    const size_t englishColumn = FindColumn(header, "English", 0);
    // With the header Key, English, Russian, the name "Russian" gives column 2 and "German", which
    // has no column, gives 1.
    const size_t languageColumn = FindColumn(header, iLanguage, englishColumn);
    // The header row takes part too: its key column's title maps to the language's name.
    for (const CsvReader::Row& row : rows) {
        if (row.empty() || row.front().empty()) continue;
        const std::string& key = row.front();
        // The first row of a key wins; later ones are logged and skipped.
        if (dictionary.count(key)) {
            Log::Error("TextManager: Duplicate row. Key (" + key + ") already exist in dictionary");
            continue;
        }
        // Only a report: the row is still used for the cells it has.
        if (row.size() < header.size()) {
            Log::Error("TextManager: Row of key (" + key + ") has " + std::to_string(row.size()) + " of the " +
                       std::to_string(header.size()) + " columns in the localization csv at " + path);
        }
        const std::string* text = nullptr;
        // An empty cell counts as untranslated, so the row play, Play, (empty) read for Russian
        // gives "Play".
        if (languageColumn < row.size() && !row[languageColumn].empty()) {
            text = &row[languageColumn];
        } else if (englishColumn < row.size()) {
            text = &row[englishColumn];
        }
        // A row too short for both columns has no text: its key reads as missing.
        if (text) dictionary.emplace(key, ReplaceLineBreaks(*text));
    }
    return dictionary;
}

const std::string& TextManager::systemLanguage() { return Self().systemLanguage; }

// Stores the name only. The loaded texts stay as they are until Initialize runs, so a chosen
// language has to be set before that.
void TextManager::SetSystemLanguage(const std::string& iLanguage) { Self().systemLanguage = iLanguage; }

std::string TextManager::MapLanguage(const std::string& iLanguage) {
    if (iLanguage == "Belarusian" || iLanguage == "Ukrainian") return "Russian";
    if (iLanguage == "ChineseSimplified" || iLanguage == "ChineseTraditional") return "Chinese";
    return iLanguage;
}

std::string TextManager::TextForMissingKey(const std::string& iKey, bool iDebugMode) {
    if (iDebugMode) return "<color=pink>## " + iKey + " ##</color>";
    return iKey;
}

}  // namespace grim
