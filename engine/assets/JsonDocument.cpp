/*
 * Parses JSON text into one flat block of values, finds object members by name and writes values
 * back as compact text. Parsing descends recursively and records each container's children as an
 * index range, which is turned into pointers once the block has stopped growing. Strings and
 * numbers stay views of the source text, or of the document's decode buffer where escapes were
 * resolved, so the source must outlive the values. Members are sorted by name while parsing, and
 * the binary search relies on that order. A new parse replaces the earlier values and reuses the
 * buffers, so pointers and views from before must not be kept.
 */
#include "engine/assets/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/JsonReader.h"
#include "engine/core/Utf8.h"

namespace grim {

namespace {

bool IsDigit(char iCharacter) { return iCharacter >= '0' && iCharacter <= '9'; }

// Gives -1 for anything that is no hex digit, in either case of letters.
int HexDigit(char iCharacter) {
    if (iCharacter >= '0' && iCharacter <= '9') return iCharacter - '0';
    if (iCharacter >= 'a' && iCharacter <= 'f') return iCharacter - 'a' + 10;
    if (iCharacter >= 'A' && iCharacter <= 'F') return iCharacter - 'A' + 10;
    return -1;
}

// Writes one to four bytes and returns the new end, without checking for room. For example, 0xE9
// becomes C3 A9 and 0x20AC becomes E2 82 AC. Surrogates must have been combined before the call.
char* AppendUtf8(char* ioOut, uint32_t iCode) {
    if (iCode < 0x80) {
        *ioOut++ = static_cast<char>(iCode);
    } else if (iCode < 0x800) {
        *ioOut++ = static_cast<char>(0xC0 | (iCode >> 6));
        *ioOut++ = static_cast<char>(0x80 | (iCode & 0x3F));
    } else if (iCode < 0x10000) {
        *ioOut++ = static_cast<char>(0xE0 | (iCode >> 12));
        *ioOut++ = static_cast<char>(0x80 | ((iCode >> 6) & 0x3F));
        *ioOut++ = static_cast<char>(0x80 | (iCode & 0x3F));
    } else {
        *ioOut++ = static_cast<char>(0xF0 | (iCode >> 18));
        *ioOut++ = static_cast<char>(0x80 | ((iCode >> 12) & 0x3F));
        *ioOut++ = static_cast<char>(0x80 | ((iCode >> 6) & 0x3F));
        *ioOut++ = static_cast<char>(0x80 | (iCode & 0x3F));
    }
    return ioOut;
}

void AppendQuoted(std::string& ioOut, std::string_view iText) {
    static const char* const Hex = "0123456789abcdef";
    ioOut.push_back('"');
    for (const char character : iText) {
        switch (character) {
            case '"': ioOut.append("\\\""); break;
            case '\\': ioOut.append("\\\\"); break;
            case '\b': ioOut.append("\\b"); break;
            case '\f': ioOut.append("\\f"); break;
            case '\n': ioOut.append("\\n"); break;
            case '\r': ioOut.append("\\r"); break;
            case '\t': ioOut.append("\\t"); break;
            default:
                if (static_cast<unsigned char>(character) < 0x20) {
                    ioOut.append("\\u00");
                    ioOut.push_back(Hex[(character >> 4) & 0xF]);
                    ioOut.push_back(Hex[character & 0xF]);
                } else {
                    ioOut.push_back(character);
                }
        }
    }
    ioOut.push_back('"');
}

// Recurses once per nesting level, which the parser has already limited for values it made. Object
// members come out in name order, without whitespace, not in the order of the source.
void AppendDump(std::string& ioOut, const JsonDocument::Value& iValue) {
    using Type = JsonDocument::Type;
    switch (iValue.type) {
        case Type::Null: ioOut.append("null"); break;
        case Type::Bool: ioOut.append(iValue.boolean ? "true" : "false"); break;
        // Writes the number as the source spelled it, so 1.50 or a long integer comes back
        // unchanged.
        case Type::Number: ioOut.append(iValue.text); break;
        case Type::String: AppendQuoted(ioOut, iValue.text); break;
        case Type::Array:
        case Type::Object: {
            const bool object = iValue.type == Type::Object;
            ioOut.push_back(object ? '{' : '[');
            for (uint32_t i = 0; i < iValue.count; ++i) {
                if (i > 0) ioOut.push_back(',');
                if (object) {
                    AppendQuoted(ioOut, iValue.children[i].key);
                    ioOut.push_back(':');
                }
                AppendDump(ioOut, iValue.children[i]);
            }
            ioOut.push_back(object ? '}' : ']');
            break;
        }
    }
}

}  // namespace

// Recursive descent over the text; children wait on one stack until their container closes, then
// move into the document's block side by side.
class JsonDocument::Parser {
public:
    Parser(std::string_view iText, JsonDocument& ioDocument)
        : mText(iText), mPosition(iText.data()), mEnd(iText.data() + iText.size()), mDocument(ioDocument) {}

    // Accepts exactly one value with optional space around it. Empty text is malformed, as is
    // anything left after the value.
    bool Run(Value& outRoot, std::string& outError) {
        // A byte-order mark is not part of the text.
        if (mText.size() >= 3 && std::memcmp(mText.data(), "\xEF\xBB\xBF", 3) == 0) mPosition += 3;
        SkipSpace();
        const bool parsed = ParseValue(outRoot, 0);
        SkipSpace();
        // A NUL ends the text, as it ends it for the settings' reader.
        if (parsed && (mPosition == mEnd || *mPosition == '\0')) return true;
        // Depth is reported separately because the text may be well formed and still be refused.
        outError = mTooDeep ? "nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels" : "malformed JSON";
        return false;
    }

private:
    void SkipSpace() {
        while (mPosition != mEnd && (*mPosition == ' ' || *mPosition == '\n' || *mPosition == '\r' || *mPosition == '\t')) {
            ++mPosition;
        }
    }

    // Checks the remaining length before comparing, so a word cut off by the end of the text is
    // refused without reading past it.
    bool Literal(std::string_view iWord) {
        if (static_cast<size_t>(mEnd - mPosition) < iWord.size() || std::memcmp(mPosition, iWord.data(), iWord.size()) != 0) {
            return false;
        }
        mPosition += iWord.size();
        return true;
    }

    // Picks the rule from the first character alone, so the caller must have skipped whitespace.
    // What follows the value is checked by the caller: in "truex" the word matches and the x is
    // then rejected.
    bool ParseValue(Value& outValue, int iDepth) {
        if (mPosition == mEnd) return false;
        switch (*mPosition) {
            case '{': return ParseContainer(outValue, Type::Object, iDepth + 1);
            case '[': return ParseContainer(outValue, Type::Array, iDepth + 1);
            case '"':
                outValue.type = Type::String;
                return ParseString(outValue.text);
            case 't':
                outValue.type = Type::Bool;
                outValue.boolean = true;
                return Literal("true");
            case 'f':
                outValue.type = Type::Bool;
                return Literal("false");
            case 'n': return Literal("null");
            // Every other character is tried as a number. This also rejects stray punctuation,
            // such as the bracket after the comma in "[1,]".
            default: outValue.type = Type::Number; return ParseNumber(outValue);
        }
    }

    bool ParseContainer(Value& outValue, Type iType, int iDepth) {
        // The outermost container counts as level 1. The limit also bounds the recursion, so
        // deeply nested text cannot exhaust the call stack.
        if (iDepth > JsonReader::MaxDepth) {
            mTooDeep = true;
            return false;
        }
        outValue.type = iType;
        const char close = iType == Type::Object ? '}' : ']';
        ++mPosition;
        SkipSpace();
        // An index, not an iterator, because nested containers push onto the same stack and may
        // reallocate it. Everything from here up belongs to this container.
        const size_t base = mDocument.mPending.size();
        if (mPosition != mEnd && *mPosition == close) {
            ++mPosition;
        } else {
            while (true) {
                Value child;
                if (iType == Type::Object) {
                    if (mPosition == mEnd || *mPosition != '"' || !ParseString(child.key)) return false;
                    SkipSpace();
                    if (mPosition == mEnd || *mPosition != ':') return false;
                    ++mPosition;
                    SkipSpace();
                }
                // A nested container has moved its own children out of the stack by the time this
                // returns, so the stack holds only direct children above the base.
                if (!ParseValue(child, iDepth)) return false;
                mDocument.mPending.push_back(child);
                SkipSpace();
                if (mPosition == mEnd) return false;
                if (*mPosition == ',') {
                    ++mPosition;
                    SkipSpace();
                    continue;
                }
                if (*mPosition != close) return false;
                ++mPosition;
                break;
            }
        }
        auto begin = mDocument.mPending.begin() + static_cast<std::ptrdiff_t>(base);
        auto end = mDocument.mPending.end();
        if (iType == Type::Object) end = OrderMembers(begin, end);
        // Inner containers reach the block first. For [1,[2,3]] the values 2 and 3 take places 0
        // and 1, then 1 and the inner array take 2 and 3, and the root records first 2, count 2.
        // Only indices are kept, as the block may still move.
        outValue.first = static_cast<uint32_t>(mDocument.mValues.size());
        outValue.count = static_cast<uint32_t>(end - begin);
        mDocument.mValues.insert(mDocument.mValues.end(), begin, end);
        // Gives the stack back to the enclosing container, whose earlier children lie below the
        // base.
        mDocument.mPending.resize(base);
        return true;
    }

    // Members by name, a repeated name keeping its last value; the new end.
    static std::vector<Value>::iterator OrderMembers(std::vector<Value>::iterator iBegin, std::vector<Value>::iterator iEnd) {
        const auto byKey = [](const Value& iA, const Value& iB) { return iA.key < iB.key; };
        // Members already in order skip the sort. Sorted order still allows equal neighbours, so
        // repeats are looked for separately.
        if (std::is_sorted(iBegin, iEnd, byKey)) {
            if (std::adjacent_find(iBegin, iEnd, [](const Value& iA, const Value& iB) { return iA.key == iB.key; }) == iEnd) {
                return iEnd;
            }
        }
        // Must be stable: equal names keep their source order, so the last of a run is the last
        // one written. Members b:1, a:2, b:3 sort to a:2, b:1, b:3 and leave a:2, b:3.
        std::stable_sort(iBegin, iEnd, byKey);
        auto out = iBegin;
        for (auto it = iBegin; it != iEnd; ++it) {
            if (it + 1 != iEnd && (it + 1)->key == it->key) continue;
            if (out != it) *out = *it;
            ++out;
        }
        return out;
    }

    // Starts on the opening quote and ends just past the closing one. Raw control characters and
    // invalid UTF-8 are refused in both loops. The second loop runs only once a backslash has been
    // met.
    bool ParseString(std::string_view& outText) {
        const char* start = ++mPosition;
        // Most strings have nothing to unescape: they stay views of the text.
        while (mPosition != mEnd) {
            const auto character = static_cast<unsigned char>(*mPosition);
            if (character == '"') {
                outText = std::string_view(start, static_cast<size_t>(mPosition - start));
                ++mPosition;
                return true;
            }
            if (character == '\\') break;
            if (character < 0x20) return false;
            if (character >= 0x80) {
                // A length of 0 means no valid sequence starts here. Otherwise the whole character
                // is stepped over at once.
                const size_t length = Utf8::SequenceLength(std::string_view(mPosition, static_cast<size_t>(mEnd - mPosition)), 0);
                if (length == 0) return false;
                mPosition += length;
            } else {
                ++mPosition;
            }
        }
        if (mPosition == mEnd) return false;
        // One buffer as large as the text serves every string with escapes, since decoding never
        // lengthens a string. It must not be replaced in the middle of a parse, because views
        // handed out earlier point into it.
        if (!mDecodedEnd) {
            if (mDocument.mDecodedSize < mText.size()) {
                mDocument.mDecoded = std::make_unique<char[]>(mText.size());
                mDocument.mDecodedSize = mText.size();
            }
            mDecodedEnd = mDocument.mDecoded.get();
        }
        char* const out = mDecodedEnd;
        // The part before the first backslash was checked by the first loop and is taken over as
        // it is.
        std::memcpy(out, start, static_cast<size_t>(mPosition - start));
        char* write = out + (mPosition - start);
        while (mPosition != mEnd) {
            const auto character = static_cast<unsigned char>(*mPosition);
            if (character == '"') {
                outText = std::string_view(out, static_cast<size_t>(write - out));
                // The next decoded string starts right behind this one. A string that fails does
                // not move the mark, but then the whole parse fails.
                mDecodedEnd = write;
                ++mPosition;
                return true;
            }
            if (character < 0x20) return false;
            if (character == '\\') {
                if (!Unescape(write)) return false;
            } else if (character >= 0x80) {
                const size_t length = Utf8::SequenceLength(std::string_view(mPosition, static_cast<size_t>(mEnd - mPosition)), 0);
                if (length == 0) return false;
                std::memcpy(write, mPosition, length);
                write += length;
                mPosition += length;
            } else {
                *write++ = *mPosition++;
            }
        }
        return false;
    }

    // Moves on only when all four digits are valid.
    bool ReadHex4(uint32_t& outCode) {
        if (mEnd - mPosition < 4) return false;
        outCode = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(mPosition[i]);
            if (digit < 0) return false;
            outCode = outCode * 16 + static_cast<uint32_t>(digit);
        }
        mPosition += 4;
        return true;
    }

    // At a backslash: writes what the escape stands for (never more bytes than it takes).
    bool Unescape(char*& ioWrite) {
        ++mPosition;
        if (mPosition == mEnd) return false;
        const char escape = *mPosition++;
        switch (escape) {
            case '"': *ioWrite++ = '"'; return true;
            case '\\': *ioWrite++ = '\\'; return true;
            case '/': *ioWrite++ = '/'; return true;
            case 'b': *ioWrite++ = '\b'; return true;
            case 'f': *ioWrite++ = '\f'; return true;
            case 'n': *ioWrite++ = '\n'; return true;
            case 'r': *ioWrite++ = '\r'; return true;
            case 't': *ioWrite++ = '\t'; return true;
            case 'u': break;
            default: return false;
        }
        uint32_t code = 0;
        if (!ReadHex4(code)) return false;
        // A low surrogate is valid only as the second half of a pair, which is read below, so one
        // standing first is refused.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate stands only with the low one that follows it.
            uint32_t low = 0;
            if (mEnd - mPosition < 2 || mPosition[0] != '\\' || mPosition[1] != 'u') return false;
            mPosition += 2;
            if (!ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        ioWrite = AppendUtf8(ioWrite, code);
        return true;
    }

    // Checks the JSON grammar by hand and converts afterwards, because the library conversions
    // accept spellings that JSON forbids, such as a missing digit after the point.
    bool ParseNumber(Value& outValue) {
        const char* start = mPosition;
        const bool negative = mPosition != mEnd && *mPosition == '-';
        if (negative) ++mPosition;
        if (mPosition == mEnd || !IsDigit(*mPosition)) return false;
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller then
        // rejects the 1.
        if (*mPosition == '0') {
            ++mPosition;
        } else {
            while (mPosition != mEnd && IsDigit(*mPosition)) ++mPosition;
        }
        const char* integerEnd = mPosition;
        bool integral = true;
        if (mPosition != mEnd && *mPosition == '.') {
            integral = false;
            ++mPosition;
            if (mPosition == mEnd || !IsDigit(*mPosition)) return false;
            while (mPosition != mEnd && IsDigit(*mPosition)) ++mPosition;
        }
        if (mPosition != mEnd && (*mPosition == 'e' || *mPosition == 'E')) {
            integral = false;
            ++mPosition;
            if (mPosition != mEnd && (*mPosition == '+' || *mPosition == '-')) ++mPosition;
            if (mPosition == mEnd || !IsDigit(*mPosition)) return false;
            while (mPosition != mEnd && IsDigit(*mPosition)) ++mPosition;
        }
        outValue.text = std::string_view(start, static_cast<size_t>(mPosition - start));
        const char* digits = start + (negative ? 1 : 0);
        // Fifteen digits stay below 2^53, so the integer converts without rounding and the sum
        // cannot overflow. Longer integers take the general path and may be rounded.
        if (integral && integerEnd - digits <= 15) {
            // Exact in a double; an integer zero reads as +0, as an integer would.
            int64_t value = 0;
            for (const char* it = digits; it != integerEnd; ++it) value = value * 10 + (*it - '0');
            outValue.number = static_cast<double>(negative ? -value : value);
            return true;
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(start, mPosition, value);
        if (error == std::errc::result_out_of_range) {
            // Underflow reads as the nearest double (zero or a denormal); overflow is refused.
            const std::string copy(outValue.text);
            // The view has no terminating NUL, which this function needs, hence the copy. 1e-400
            // comes back as zero, while 1e400 becomes infinity and is refused by the finite check.
            value = std::strtod(copy.c_str(), nullptr);
        } else if (error != std::errc() || end != mPosition) {
            return false;
        }
        if (!std::isfinite(value)) return false;
        outValue.number = value;
        return true;
    }

    std::string_view mText;
    const char* mPosition;
    const char* mEnd;
    JsonDocument& mDocument;
    char* mDecodedEnd = nullptr;
    bool mTooDeep = false;
};

// On failure the root stays an empty value and the block is cleared, so nothing half-parsed can be
// reached. Clearing the vectors keeps their capacity for the next parse.
bool JsonDocument::Parse(std::string_view iText, std::string& outError) {
    mRoot = Value();
    mValues.clear();
    mPending.clear();
    Value root;
    if (!Parser(iText, *this).Run(root, outError)) {
        mValues.clear();
        return false;
    }
    // The block no longer moves: children become pointers into it.
    Value* const base = mValues.data();
    for (Value& value : mValues) {
        if (value.count > 0) value.children = base + value.first;
    }
    // The root is not stored in the block, so the loop does not reach it.
    if (root.count > 0) root.children = base + root.first;
    mRoot = root;
    return true;
}

// Returns null when the value is no object or lacks the member. The result points into the
// document and lasts until the next parse.
const JsonDocument::Value* JsonDocument::Find(const Value& iObject, std::string_view iKey) {
    if (iObject.type != Type::Object) return nullptr;
    const Value* begin = iObject.children;
    const Value* end = begin + iObject.count;
    const Value* found =
        std::lower_bound(begin, end, iKey, [](const Value& iMember, std::string_view iName) { return iMember.key < iName; });
    // The search gives the first name not less than the key, which may be a different one: looking
    // for "b" among "a" and "c" stops at "c", so equality is still tested.
    return found != end && found->key == iKey ? found : nullptr;
}

std::string JsonDocument::Dump(const Value& iValue) {
    std::string text;
    AppendDump(text, iValue);
    return text;
}

}  // namespace grim
