/*
 * Checks how a locale string becomes a language name, and how the text manager then narrows that
 * name to a table column. The second test takes the locale from the LANG environment variable.
 */
#include "game/framework/SystemLanguage.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "game/framework/TextManager.h"

namespace grim {
namespace {

TEST(SystemLanguageTest, LocalesNameTheirLanguageAndTheTableColumnItReads) {
    struct Case {
        const char* locale;
        const char* language;  // as the platform names it
        const char* column;    // after the text manager's mapping
    };
    // The encoding after the dot and the modifier after the @ do not matter, nor does letter case.
    // For Chinese the region decides: CN and SG are simplified, TW and HK traditional. An empty
    // locale, C and POSIX count as English, but an unfamiliar code gives Unknown, which the
    // mapping passes on unchanged.
    for (const Case& c : {
             Case{"ru_RU.UTF-8", "Russian", "Russian"},
             Case{"uk_UA.UTF-8", "Ukrainian", "Russian"},
             Case{"be_BY.UTF-8", "Belarusian", "Russian"},
             Case{"zh_CN.UTF-8", "ChineseSimplified", "Chinese"},
             Case{"zh_SG", "ChineseSimplified", "Chinese"},
             Case{"zh_TW.Big5", "ChineseTraditional", "Chinese"},
             Case{"zh_HK.UTF-8", "ChineseTraditional", "Chinese"},
             Case{"zh", "Chinese", "Chinese"},
             Case{"de_DE.UTF-8", "German", "German"},
             Case{"de_AT@euro", "German", "German"},
             Case{"PT_br", "Portuguese", "Portuguese"},
             Case{"nb_NO.UTF-8", "Norwegian", "Norwegian"},
             Case{"sr_RS@latin", "SerboCroatian", "SerboCroatian"},
             Case{"en_US.UTF-8", "English", "English"},
             Case{"C", "English", "English"},
             Case{"C.UTF-8", "English", "English"},
             Case{"POSIX", "English", "English"},
             Case{"", "English", "English"},
             Case{"xx_YY", "Unknown", "Unknown"},
         }) {
        const std::string language = SystemLanguage::FromLocale(c.locale);
        EXPECT_EQ(language, c.language) << c.locale;
        // The mapping gets the name just computed, so a wrong language can fail both checks.
        EXPECT_EQ(TextManager::MapLanguage(language), c.column) << c.locale;
    }
}

TEST(SystemLanguageTest, TheCurrentLanguageComesFromLang) {
    setenv("LANG", "uk_UA.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Current(), "Ukrainian");
    // The second call must notice the change, so Current may not keep its first answer.
    unsetenv("LANG");
    EXPECT_EQ(SystemLanguage::Current(), "English");
}

}  // namespace
}  // namespace grim
