/*
 * Builds JSON text through the writer's begin, end, key and value calls and compares it byte for
 * byte with the expected output. The caller supplies the nesting; the writer adds commas, colons,
 * quotes and escapes. A separate JSON library then reads some of the results, so the expectations
 * do not rest on the literals alone.
 */
#include "game/framework/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace grim {
namespace {

TEST(JsonWriterTest, NestedObjectsAndArraysGetTheirCommasAndParseBack) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("popup").Value("NotificationPopup");
    writer.Key("popupButtons");
    writer.BeginObject();
    writer.Key("ok");
    writer.BeginArray();
    // The first element gets no comma before it, the second does, giving [270,-3].
    writer.Value(270);
    writer.Value(int64_t{-3});
    writer.EndArray();
    writer.Key("empty");
    writer.BeginArray();
    writer.EndArray();
    writer.EndObject();
    writer.Key("shown").Value(true);
    writer.Key("none").Null();
    writer.Key("ratio").Value(0.25);
    writer.EndObject();
    EXPECT_EQ(writer.text(), R"({"popup":"NotificationPopup","popupButtons":{"ok":[270,-3],"empty":[]},"shown":true,"none":null,"ratio":0.25})");
    const nlohmann::json parsed = nlohmann::json::parse(writer.text());
    EXPECT_EQ(parsed["popupButtons"]["ok"][0], 270);
}

TEST(JsonWriterTest, StringsAreEscapedAndKeptValidUtf8) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The length 9 keeps the zero byte inside the string, where a plain literal would stop. Each
    // invalid byte costs one replacement character, so the cut sequence yields two and the
    // three-byte surrogate three.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"quote \" and \\", R"("quote \" and \\")"},
        {"line\nbreak\ttab", R"("line\nbreak\ttab")"},
        {std::string("nul\0bell\a", 9), R"("nul\u0000bell\u0007")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        // A lone continuation byte, a cut sequence, an overlong form and a surrogate each become U+FFFD.
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        JsonWriter writer;
        writer.Value(c.in);
        EXPECT_EQ(writer.text(), c.out);
        EXPECT_TRUE(nlohmann::json::accept(writer.text()));
    }
}

TEST(JsonWriterTest, NumbersThatJsonCannotHoldAreNull) {
    JsonWriter writer;
    writer.BeginArray();
    // JSON has no notation for infinity or NaN; null keeps the array's three places.
    writer.Value(std::numeric_limits<double>::infinity());
    writer.Value(std::nanf(""));
    writer.Value(1.5f);
    writer.EndArray();
    EXPECT_EQ(writer.text(), "[null,null,1.5]");
}

}  // namespace
}  // namespace grim
