/*
 * Pins down how CSV text is split into rows of cells, and how damaged text is reported. Both tests
 * run a table of cases through CsvReader::Parse: the first compares the rows, the second uses the
 * overload that also fills in a description of the damage. Damage does not empty the result, so
 * both overloads must return the same rows.
 */
#include "engine/platform/CsvReader.h"

#include <gtest/gtest.h>

namespace grim {

using namespace std::string_literals;

using Rows = std::vector<CsvReader::Row>;

TEST(CsvReaderTest, QuotingCases) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"plain cells", "a,b,c\n1,2,3", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"comma inside quotes", "\"a,b\",c", {{"a,b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        {"line break inside quotes", "\"two\nlines\",x\ny", {{"two\nlines", "x"}, {"y"}}},
        {"CRLF inside quotes kept", "\"a\r\nb\"\r\nc", {{"a\r\nb"}, {"c"}}},
        {"empty quoted cell", "\"\",x", {{"", "x"}}},
        {"a lone empty quoted cell is a row", "\"\"", {{""}}},
        {"empty cells keep their place", "a,,c,", {{"a", "", "c", ""}}},
        {"rows keep their own cell count", "k,en,ru\nk1,one", {{"k", "en", "ru"}, {"k1", "one"}}},
        {"empty lines skipped", "a\n\n\r\n\nb\n", {{"a"}, {"b"}}},
        {"CR alone ends a line", "a\rb", {{"a"}, {"b"}}},
        {"quote inside a plain cell is literal", "ab\"c,d", {{"ab\"c", "d"}}},
        {"text after a closing quote is kept", "\"ab\"c,d", {{"abc", "d"}}},
        {"unterminated quote runs to the end", "\"ab,\nc", {{"ab,\nc"}}},
        {"byte-order mark dropped", "\xEF\xBB\xBFkey,English", {{"key", "English"}}},
        {"backslash-n stays two characters", "k,a\\nb", {{"k", "a\\nb"}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvReader::Parse(c.text), c.rows) << c.name;
    }
}

TEST(CsvReaderTest, DamageIsNamedWithItsLineAndTheRowsReadAreKept) {
    struct Case {
        const char* name;
        std::string text;
        std::string damage;
    };
    const Case cases[] = {
        {"sound text", "k,English\r\n\"a\r\nb\",c\r\n", ""},
        {"quote never closes", "k,English\r\nk1,\"one\r\nk2,two\n", "a quoted cell opened on line 2 never closes"},
        {"NUL byte", "k,English\nk1,o\rk2,t\0o\n"s, "a NUL byte on line 3"},
        {"not UTF-8", "k,English\nk1,\xFF\xFE\n", "the text is not UTF-8"},
    };
    for (const Case& c : cases) {
        // Starts non-empty so that sound text has to clear it.
        std::string damage = "stale";
        const Rows rows = CsvReader::Parse(c.text, damage);
        EXPECT_EQ(damage, c.damage) << c.name;
        EXPECT_EQ(rows, CsvReader::Parse(c.text)) << c.name;
        EXPECT_EQ(rows.front(), (CsvReader::Row{"k", "English"})) << c.name;
    }
}

}  // namespace grim
