// Reads comma-separated text (the localization table) into rows of cells. Quoted cells may hold
// commas, doubled quotes and line breaks; empty lines are skipped; each row keeps the cells it has.
#pragma once

#include <string>
#include <vector>

namespace grim {

class CsvReader {
public:
    using Row = std::vector<std::string>;

    // A leading UTF-8 byte-order mark is dropped; line breaks are "\n", "\r\n" or "\r".
    static std::vector<Row> Parse(const std::string& iText);
    // As Parse, with outDamage naming the first sign of a damaged text (a quoted cell that never
    // closes, a NUL byte, bytes that are not UTF-8) and its line; empty for a sound text.
    static std::vector<Row> Parse(const std::string& iText, std::string& outDamage);
};

}  // namespace grim
