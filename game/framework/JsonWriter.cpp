/*
 * Appends JSON to one string, tracking just enough nesting to place commas. Values, keys and
 * opening brackets all pass through Separate, which consults a stack with one flag per open
 * container and a marker for a key awaiting its value. Callers must pair each Begin with its End
 * and follow each Key with one value.
 */
#include "game/framework/JsonWriter.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Utf8.h"

namespace grim {

void JsonWriter::AppendString(std::string& ioText, std::string_view iText) {
    ioText += '"';
    // No step here: each branch advances by the bytes it consumed.
    for (size_t i = 0; i < iText.size();) {
        const unsigned char c = static_cast<unsigned char>(iText[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': ioText += "\\\""; break;
                case '\\': ioText += "\\\\"; break;
                case '\n': ioText += "\\n"; break;
                case '\r': ioText += "\\r"; break;
                case '\t': ioText += "\\t"; break;
                default:
                    if (c < 0x20) {
                        ioText += fmt::format("\\u{:04x}", c);
                    } else {
                        ioText += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        const size_t length = Utf8::SequenceLength(iText, i);
        if (length == 0) {
            ioText += "\xEF\xBF\xBD";
            // Skips a single byte, so readable text right after a broken sequence is kept.
            ++i;
            continue;
        }
        ioText.append(iText.substr(i, length));
        i += length;
    }
    ioText += '"';
}

void JsonWriter::Separate() {
    // Key has already placed the comma for this pair, so its value adds none.
    if (mAfterKey) {
        mAfterKey = false;
        return;
    }
    if (mHasEntry.empty()) return;
    // In [1,2] the first value finds false and sets it; the second finds true and writes the
    // comma.
    if (mHasEntry.back()) mText += ',';
    mHasEntry.back() = true;
}

void JsonWriter::BeginObject() {
    Separate();
    mText += '{';
    // Pushed after Separate, which must mark the parent's entry and not the new object's.
    mHasEntry.push_back(false);
}

void JsonWriter::EndObject() {
    mText += '}';
    if (!mHasEntry.empty()) mHasEntry.pop_back();
}

void JsonWriter::BeginArray() {
    Separate();
    mText += '[';
    mHasEntry.push_back(false);
}

void JsonWriter::EndArray() {
    mText += ']';
    if (!mHasEntry.empty()) mHasEntry.pop_back();
}

JsonWriter& JsonWriter::Key(std::string_view iKey) {
    Separate();
    AppendString(mText, iKey);
    mText += ':';
    mAfterKey = true;
    return *this;
}

void JsonWriter::Value(std::string_view iValue) {
    Separate();
    AppendString(mText, iValue);
}

void JsonWriter::Value(bool iValue) {
    Separate();
    mText += iValue ? "true" : "false";
}

void JsonWriter::Value(int64_t iValue) {
    Separate();
    mText += fmt::format("{}", iValue);
}

void JsonWriter::Value(double iValue) {
    Separate();
    if (!std::isfinite(iValue)) {
        mText += "null";
        return;
    }
    // The shortest text that reads back as the same number.
    mText += fmt::format("{}", iValue);
}

void JsonWriter::Null() {
    Separate();
    mText += "null";
}

}  // namespace grim
