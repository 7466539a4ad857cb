// One JSON asset file parsed into a single flat block of values, which DataNode walks for the asset
// readers. The asset database parses each file once into it: no value allocates on its own, and
// strings without escapes point into the text, so the text must outlive the document. A document
// parsed again keeps its buffers, so the database reuses a few for every file.
// It accepts exactly strict JSON as the settings' reader does (UTF-8 checked, a leading byte-order
// mark skipped, nothing after the value); members of an object are kept ordered by name, a repeated
// name keeping its last value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grim {

class JsonDocument {
public:
    enum class Type : uint8_t { Null, Bool, Number, String, Array, Object };

    struct Value {
        Type type = Type::Null;
        bool boolean = false;
        // Elements of an array, members of an object.
        uint32_t count = 0;
        double number = 0.0;
        // A string's characters; a number's text as written.
        std::string_view text;
        // The name of a member of an object.
        std::string_view key;
        const Value* children = nullptr;
        // Where the children start in the document's block (children is set from it at the end).
        uint32_t first = 0;
    };

    JsonDocument() = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // False with a reason when the text is malformed or nested deeper than JsonReader::MaxDepth
    // (the reasons the settings' reader gives); the reason never quotes the text. Replaces what the
    // document held.
    bool Parse(std::string_view iText, std::string& outError);
    // The whole value; a null value before a successful Parse.
    const Value& root() const { return mRoot; }

    // The member of that name; null when iObject is no object or lacks it.
    static const Value* Find(const Value& iObject, std::string_view iKey);
    // Compact JSON of the value, for messages about it.
    static std::string Dump(const Value& iValue);

private:
    class Parser;

    Value mRoot;
    std::vector<Value> mValues;
    // Children of the containers still open while parsing.
    std::vector<Value> mPending;
    // Strings with escapes, unescaped: never longer than the text, so sized once per parse and never
    // moved during it.
    std::unique_ptr<char[]> mDecoded;
    size_t mDecodedSize = 0;
};

}  // namespace grim
