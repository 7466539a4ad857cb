/*
 * Screens text for nesting depth in one pass without recursion, and only then hands it to the
 * parser. Parse reports failure through its result and a reason, not by an exception. ToInteger
 * then narrows single values from the parsed document.
 */
#include "engine/core/JsonReader.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace grim {

int JsonReader::Depth(std::string_view iText) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < iText.size(); ++i) {
        const char character = iText[i];
        if (inString) {
            if (character == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string.
                ++i;
            } else if (character == '"') {
                inString = false;
            }
            continue;
        }
        switch (character) {
            case '"': inString = true; break;
            case '[':
            case '{': deepest = std::max(deepest, ++depth); break;
            case ']':
            // Brackets are not matched here and the depth may fall below zero; malformed text is
            // left to the parser.
            case '}': --depth; break;
            default: break;
        }
    }
    return deepest;
}

bool JsonReader::Parse(std::string_view iText, nlohmann::json& outDocument, std::string& outError) {
    // Cleared first, so a refused text leaves null and not the caller's earlier document.
    outDocument = nullptr;
    if (Depth(iText) > MaxDepth) {
        outError = "nested deeper than " + std::to_string(MaxDepth) + " levels";
        return false;
    }
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    outDocument = nlohmann::json::parse(iText.begin(), iText.end(), nullptr, false);
    if (outDocument.is_discarded()) {
        outDocument = nullptr;
        outError = "malformed JSON";
        return false;
    }
    return true;
}

bool JsonReader::ToInteger(const nlohmann::json& iValue, int64_t iMinimum, int64_t iMaximum, int64_t& outValue) {
    int64_t value = 0;
    if (iValue.is_number_unsigned()) {
        // Positive numbers are held unsigned: read as signed, 2^64 - 1 would be -1.
        const auto unsignedValue = iValue.get<uint64_t>();
        if (unsignedValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        value = static_cast<int64_t>(unsignedValue);
    } else if (iValue.is_number_integer()) {
        value = iValue.get<int64_t>();
    } else {
        return false;
    }
    if (value < iMinimum || value > iMaximum) return false;
    outValue = value;
    return true;
}

}  // namespace grim
