/*
 * Turns a locale string into a language name by cutting it into language and territory,
 * lower-casing both and looking the language up in a fixed table. Chinese is settled before the
 * table, because only there does the territory matter.
 */
#include "game/framework/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace grim {

namespace {

// ISO 639-1 codes (and the older codes some systems still use) by the platform's language names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> Names{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},    {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},  {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},    {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},   {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},   {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
}};

// Adds 32 to the ASCII capitals only, so 'R' (82) becomes 'r' (114) whatever the C locale is.
std::string Lower(std::string_view iText) {
    std::string lower(iText);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char iChar) { return static_cast<char>(iChar >= 'A' && iChar <= 'Z' ? iChar + 32 : iChar); });
    return lower;
}

}  // namespace

std::string SystemLanguage::FromLocale(const std::string& iLocale) {
    // language[_territory][.codeset][@modifier]
    std::string_view locale = iLocale;
    // Drops codeset and modifier: "ru_RU.UTF-8" becomes "ru_RU". With neither present the search
    // gives npos and the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Accepts the hyphen as well, so "pt-BR" splits like "pt_BR".
    const size_t separator = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, separator));
    const std::string territory = separator == std::string_view::npos ? std::string() : Lower(locale.substr(separator + 1));

    // Compared after the cut and the lower-casing, so "C.UTF-8" ends here too.
    if (language.empty() || language == "c" || language == "posix") return "English";
    if (language == "zh") {
        // The whole rest after the first separator must match; a bare "zh" or another territory
        // falls through to plain "Chinese".
        if (territory == "cn" || territory == "sg") return "ChineseSimplified";
        if (territory == "tw" || territory == "hk" || territory == "mo") return "ChineseTraditional";
        return "Chinese";
    }
    for (const auto& [code, name] : Names) {
        // Codes match in full, so a longer code never hits a two-letter entry.
        if (code == language) return std::string(name);
    }
    return "Unknown";
}

std::string SystemLanguage::Current() {
    // getenv gives null when LANG is unset; the empty string put in its place leads to English.
    const char* locale = std::getenv("LANG");
    return FromLocale(locale ? locale : "");
}

}  // namespace grim
