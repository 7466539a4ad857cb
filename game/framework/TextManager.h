// The game's texts in the device's language. The start-up calls Initialize once: it maps the
// system language onto the localization table's columns and builds the dictionary from key to
// text; every screen then asks GetText by key.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "game/framework/ApplicationUtils.h"
#include "game/framework/SystemLanguage.h"

namespace grim {

class TextManager {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    // The text asset of the table: key in column 0, one column per language named in row 0.
    static constexpr const char* TablePath = "Localization/Localization";

    static void Initialize();
    // The text for the key; before Initialize the empty string (logged).
    static std::string GetText(const std::string& iKey);
    // Never throws: a missing or empty table gives an empty dictionary, short rows give what
    // cells they have; each is logged with the table's path.
    static Dictionary LoadDictionary(const std::string& iLanguage);

    // The platform's language name until Initialize, the mapped one after.
    static const std::string& systemLanguage();
    static void SetSystemLanguage(const std::string& iLanguage);
    static constexpr bool isDebugModeEnabled() { return ApplicationUtils::isDebugBuild(); }

    // Belarusian and Ukrainian read Russian, both Chinese variants read Chinese, the rest as named.
    static std::string MapLanguage(const std::string& iLanguage);
    // What GetText gives for a key the table lacks: in debug builds the key marked in pink for the
    // text renderer, in other builds the key itself.
    static std::string TextForMissingKey(const std::string& iKey, bool iDebugMode);

    struct State {
        std::string systemLanguage = SystemLanguage::Current();
        // Empty until Initialize, so a request before it can be told from a missing key.
        std::optional<Dictionary> mActiveDictionary;
    };
};

}  // namespace grim
