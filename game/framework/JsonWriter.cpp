#include "game/framework/JsonWriter.h"

#include <cmath>

#include <fmt/format.h>

namespace grim {

namespace {

// The length of the valid UTF-8 sequence at iText[i], or 0 for a broken one.
size_t SequenceLength(std::string_view iText, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(iText[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned int low = 0x80;
    unsigned int high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > iText.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        const unsigned int lowest = k == 1 ? low : 0x80;
        const unsigned int highest = k == 1 ? high : 0xBF;
        if (next < lowest || next > highest) return 0;
    }
    return length;
}

}  // namespace

void JsonWriter::AppendString(std::string& ioText, std::string_view iText) {
    ioText += '"';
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
        const size_t length = SequenceLength(iText, i);
        if (length == 0) {
            ioText += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        ioText.append(iText.substr(i, length));
        i += length;
    }
    ioText += '"';
}

void JsonWriter::Separate() {
    if (mAfterKey) {
        mAfterKey = false;
        return;
    }
    if (mHasEntry.empty()) return;
    if (mHasEntry.back()) mText += ',';
    mHasEntry.back() = true;
}

void JsonWriter::BeginObject() {
    Separate();
    mText += '{';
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
