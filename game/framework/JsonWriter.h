// Writes one JSON text piece by piece, for the app's report: the game manager, the states, the
// screens and the popup manager each add their own keys without knowing the others. Commas are
// placed for the caller; strings are escaped and kept valid UTF-8 (a broken sequence becomes
// U+FFFD), so the text always parses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grim {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next value inside an object.
    JsonWriter& Key(std::string_view iKey);
    void Value(std::string_view iValue);
    void Value(const char* iValue) { Value(std::string_view(iValue)); }
    void Value(bool iValue);
    void Value(int iValue) { Value(static_cast<int64_t>(iValue)); }
    void Value(int64_t iValue);
    // A number that is not finite is written as null (JSON has no such numbers).
    void Value(double iValue);
    void Value(float iValue) { Value(static_cast<double>(iValue)); }
    void Null();

    // The text so far; whole once every object and array begun is ended.
    const std::string& text() const { return mText; }

    // iText as a quoted JSON string.
    static void AppendString(std::string& ioText, std::string_view iText);

private:
    // Before a value: the comma after a sibling, none after a key.
    void Separate();

    std::string mText;
    // Per open object or array: whether it holds an entry yet.
    std::vector<bool> mHasEntry;
    bool mAfterKey = false;
};

}  // namespace grim
