// The device's language as the platform names it ("English", "Russian", "Ukrainian",
// "ChineseSimplified" ...), read from the locale of the environment (LANG). The text manager reads
// it once at start-up and maps it onto the columns of the localization table.
#pragma once

#include <string>

namespace grim {

class SystemLanguage {
public:
    // The language of a POSIX locale such as "ru_RU.UTF-8": its English name; "C", "POSIX" and an
    // empty locale are English, a language without a name here is "Unknown". Chinese is told apart
    // by territory: CN and SG are "ChineseSimplified", TW, HK and MO "ChineseTraditional".
    static std::string FromLocale(const std::string& iLocale);
    // The language of LANG.
    static std::string Current();
};

}  // namespace grim
