/*
 * Checks JsonDocument largely by comparison: the same text goes through JsonReader::Parse and
 * JsonDocument::Parse, and the two must agree on acceptance, error message and values. ToLibrary
 * turns the document's tree into the library's type and NumbersAsDoubles converts the reader's
 * numbers, so one equality covers a whole tree. The hand-written cases and the asset files share
 * that path. The remaining tests state their expectations directly, for nesting depth, member
 * lookup, reuse after a failed parse, and Dump.
 */
#include "engine/assets/JsonDocument.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/RegularFile.h"

namespace grim {
namespace {

using Type = JsonDocument::Type;

// The document as the library's tree, numbers as doubles, to compare with the library's own reading.
nlohmann::json ToLibrary(const JsonDocument::Value& iValue) {
    switch (iValue.type) {
        case Type::Null: return nullptr;
        case Type::Bool: return iValue.boolean;
        case Type::Number: return iValue.number;
        case Type::String: return std::string(iValue.text);
        case Type::Array: {
            nlohmann::json array = nlohmann::json::array();
            for (uint32_t i = 0; i < iValue.count; ++i) array.push_back(ToLibrary(iValue.children[i]));
            return array;
        }
        case Type::Object: {
            nlohmann::json object = nlohmann::json::object();
            // Assigning by key would hide a duplicate child, since the later one overwrites the
            // earlier; repeated names are therefore checked by count in a separate test.
            for (uint32_t i = 0; i < iValue.count; ++i) object[std::string(iValue.children[i].key)] = ToLibrary(iValue.children[i]);
            return object;
        }
    }
    return nullptr;
}

// The library's reading with every number as a double, as the asset readers take numbers.
nlohmann::json NumbersAsDoubles(const nlohmann::json& iValue) {
    // An integer such as 9007199254740993 has no exact double and becomes 9007199254740992 here,
    // the rounding the document's number must show too.
    if (iValue.is_number()) return iValue.get<double>();
    if (iValue.is_array()) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& element : iValue) array.push_back(NumbersAsDoubles(element));
        return array;
    }
    if (iValue.is_object()) {
        nlohmann::json object = nlohmann::json::object();
        for (auto it = iValue.begin(); it != iValue.end(); ++it) object[it.key()] = NumbersAsDoubles(it.value());
        return object;
    }
    return iValue;
}

// Accepts what the settings' reader accepts and reads the same values from it.
void ExpectReadAsTheSettingsReaderDoes(const std::string& iText) {
    nlohmann::json expected;
    std::string expectedError;
    const bool expectedParsed = JsonReader::Parse(iText, expected, expectedError);
    JsonDocument document;
    std::string error;
    const bool parsed = document.Parse(iText, error);
    // A fatal assertion returns from this helper only, so a loop that calls it goes on to its next
    // text.
    ASSERT_EQ(parsed, expectedParsed) << iText << " (" << error << ")";
    if (parsed) {
        EXPECT_EQ(ToLibrary(document.root()), NumbersAsDoubles(expected)) << iText;
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_EQ(error, expectedError) << iText;
    }
}

TEST(JsonDocumentTest, AcceptsAndReadsWhatTheSettingsReaderDoes) {
    // No outcome is written beside a case, because the settings' reader supplies it at run time. A
    // hex escape takes in every hex digit after it, so a byte such as \x80 followed by a digit or
    // a letter from a to f needs a split literal.
    const char* const cases[] = {
        // Values at the top and inside containers.
        "null", "true", "false", "0", "-0", "-0.0", "12", "\"\"", "[]", "{}", " \t\r\n[ 1 , 2 ]\n",
        "{\"a\": {\"b\": [true, null, {\"c\": \"d\"}]}, \"e\": []}",
        // Numbers: grammar, range, exponents, integers beyond a double's exact range.
        "[1.5, -2.25e3, 1E-2, 4e+2, 0.1, 123456789012345678901234567890]",
        "[9007199254740993, 18446744073709551615, -9223372036854775808, 1e-400, 2.2250738585072014e-308]",
        "1e400", "-1e309", "01", "1.", ".5", "+1", "1e", "1e+", "-", "--1", "0x10", "1.5e3.2", "NaN", "Infinity",
        // Strings: escapes, surrogate pairs, UTF-8 as written, and what strict JSON refuses.
        "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"\\u0041\\u00e9\\u20ac\\ud83d\\ude00\"", "\"\\u0000x\"",
        "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83dx\"", "\"\\ud83d\\u0041\"",
        "\"\\x41\"", "\"\\u12\"", "\"\\u12g4\"", "\"tab\there\"", "\"new\nline\"", "\"open", "\"\\",
        "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\xFF\"", "\"\x80\"",
        // Structure.
        "", "   ", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{a: 1}", "{\"a\":}", "[1 2]", "[1] [2]", "[1]x",
        "{\"a\": 1} // note", "[true false]", "tru", "nul", "[\"a\":1]", "{\"a\", 1}", "\xEF\xBB\xBF[1]", "\xEF\xBB[1]",
        "\xC3\xA9", "[1]\x00",
    };
    // Each pointer becomes a std::string that ends at the first zero byte, so the table's last
    // entry arrives as plain [1]. The calls below pass a length to keep the zero byte: 4 covers
    // [1] and the zero.
    for (const char* text : cases) ExpectReadAsTheSettingsReaderDoes(text);
    ExpectReadAsTheSettingsReaderDoes(std::string("[1]\0", 4));
    ExpectReadAsTheSettingsReaderDoes(std::string("[1] \0 junk", 10));
    ExpectReadAsTheSettingsReaderDoes(std::string("[1\0]", 4));
    ExpectReadAsTheSettingsReaderDoes(std::string("\0", 1));
    ExpectReadAsTheSettingsReaderDoes(std::string("\"a\0b\"", 5));
}

TEST(JsonDocumentTest, NestingIsBoundedAsTheSettingsReaderBoundsIt) {
    // nested(2, "7") gives [[7]]: the depth counts array levels, and the innermost value adds
    // none.
    const auto nested = [](int iDepth, const std::string& iInner) {
        return std::string(static_cast<size_t>(iDepth), '[') + iInner + std::string(static_cast<size_t>(iDepth), ']');
    };
    JsonDocument document;
    std::string error;
    ASSERT_TRUE(document.Parse(nested(JsonReader::MaxDepth, "7"), error)) << error;
    const JsonDocument::Value* value = &document.root();
    for (int depth = 0; depth < JsonReader::MaxDepth; ++depth) {
        ASSERT_EQ(value->type, Type::Array);
        ASSERT_EQ(value->count, 1u);
        value = value->children;
    }
    EXPECT_EQ(value->number, 7.0);

    // Deep enough to overflow the stack if it were walked; refused at the first level too many.
    for (const std::string& text : {nested(JsonReader::MaxDepth + 1, ""), "{\"a\": " + nested(100000, "") + "}"}) {
        // The document still holds the accepted tree when the first refusal comes, so the Null
        // root shows that failure discards it.
        EXPECT_FALSE(document.Parse(text, error));
        EXPECT_EQ(error, "nested deeper than 128 levels");
        EXPECT_EQ(document.root().type, Type::Null);
    }
}

TEST(JsonDocumentTest, MembersAreFoundByNameAndARepeatedNameKeepsItsLastValue) {
    JsonDocument document;
    std::string error;
    ASSERT_TRUE(document.Parse(R"({"zeta": 1, "alpha": 2, "mid": 3, "alpha": 4, "a\u006cpha": 5, "": 6, "Alpha": 7})", error))
        << error;
    const JsonDocument::Value& root = document.root();
    ASSERT_EQ(root.count, 5u);
    std::string order;
    for (uint32_t i = 0; i < root.count; ++i) order.append(root.children[i].key).push_back(' ');
    // Children come sorted by byte value, not in file order: the empty name gives the leading
    // space, and A (0x41) precedes a (0x61).
    EXPECT_EQ(order, " Alpha alpha mid zeta ");
    const struct {
        const char* key;
        double value;
    } found[] = {{"alpha", 5}, {"zeta", 1}, {"mid", 3}, {"", 6}, {"Alpha", 7}};
    for (const auto& c : found) {
        const JsonDocument::Value* member = JsonDocument::Find(root, c.key);
        ASSERT_NE(member, nullptr) << c.key;
        EXPECT_EQ(member->number, c.value) << c.key;
    }
    // Neither a prefix of a stored name nor a name that sorts after the last one may match.
    EXPECT_EQ(JsonDocument::Find(root, "alph"), nullptr);
    EXPECT_EQ(JsonDocument::Find(root, "zz"), nullptr);
    // The first child is the number under the empty name; a lookup in a value that is not an
    // object gives null.
    EXPECT_EQ(JsonDocument::Find(root.children[0], "alpha"), nullptr);
}

TEST(JsonDocumentTest, AFailedParseLeavesNothingOfAnEarlierDocument) {
    JsonDocument document;
    std::string error;
    ASSERT_TRUE(document.Parse(R"({"a": "x\ny"})", error));
    EXPECT_EQ(JsonDocument::Find(document.root(), "a")->text, "x\ny");
    // Only the closing brace is missing, so the failure comes after member a is complete; neither
    // the old tree nor this partial one may stay reachable.
    EXPECT_FALSE(document.Parse(R"({"a": "x\ny")", error));
    EXPECT_EQ(error, "malformed JSON");
    EXPECT_EQ(JsonDocument::Find(document.root(), "a"), nullptr);
}

TEST(JsonDocumentTest, DumpWritesCompactJsonWithNumbersAsTheFileHasThem) {
    JsonDocument document;
    std::string error;
    ASSERT_TRUE(document.Parse("{ \"b\" : [ 1.50 , -2e3, true, null ], \"a\": \"q\\\"\\u0001\\n\" }", error)) << error;
    // Members follow the sorted order, so a precedes b. 1.50 and -2e3 keep their spelling, which
    // the double alone could not give back.
    EXPECT_EQ(JsonDocument::Dump(document.root()), R"({"a":"q\"\u0001\n","b":[1.50,-2e3,true,null]})");
    EXPECT_EQ(JsonDocument::Dump(JsonDocument::Value()), "null");
}

// Every JSON file of the pack reads as the library reads it.
TEST(JsonDocumentTest, ThePacksFilesReadAsTheLibraryReadsThem) {
    const char* assets = std::getenv("GRIMSTRIDE_ASSETS");
    ASSERT_NE(assets, nullptr);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text;
        std::string error;
        ASSERT_TRUE(RegularFile::Read(entry.path(), RegularFile::MaxAssetBytes, text, error)) << error;
        ExpectReadAsTheSettingsReaderDoes(text);
        ++files;
    }
    // A wrong or nearly empty directory would get through the loop without a failed comparison, so
    // at least 301 files must have been read.
    EXPECT_GT(files, 300);
}

}  // namespace
}  // namespace grim
