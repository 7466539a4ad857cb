#include "engine/platform/CsvReader.h"

#include "engine/platform/TextEncoding.h"

namespace grim {

std::vector<CsvReader::Row> CsvReader::Parse(const std::string& iText) {
    std::string ignored;
    return Parse(iText, ignored);
}

std::vector<CsvReader::Row> CsvReader::Parse(const std::string& iText, std::string& outDamage) {
    outDamage.clear();
    if (!TextEncoding::IsValidUtf8(iText)) outDamage = "the text is not UTF-8";
    std::vector<Row> rows;
    Row row;
    std::string cell;
    // A line is empty until it holds a character (a quote counts), so `""` is a row with one empty cell.
    bool lineHasContent = false;
    // Only a quote that opens a cell starts quoting; one inside a plain cell is an ordinary character.
    bool cellStarted = false;
    bool inQuotes = false;
    int line = 1;
    int quoteLine = 0;
    size_t index = iText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;

    const auto endRow = [&] {
        if (lineHasContent) {
            row.push_back(std::move(cell));
            rows.push_back(std::move(row));
        }
        row.clear();
        cell.clear();
        lineHasContent = false;
        cellStarted = false;
    };

    for (; index < iText.size(); ++index) {
        const char character = iText[index];
        if (character == '\0' && outDamage.empty()) outDamage = "a NUL byte on line " + std::to_string(line);
        // "\r\n" is one line break, whether read as one step (between cells) or two (inside quotes).
        if (character == '\r' || (character == '\n' && (index == 0 || iText[index - 1] != '\r'))) ++line;
        if (inQuotes) {
            if (character != '"') {
                cell += character;
            } else if (index + 1 < iText.size() && iText[index + 1] == '"') {
                cell += '"';
                ++index;
            } else {
                inQuotes = false;
            }
            continue;
        }
        switch (character) {
            case '"':
                if (cellStarted) {
                    cell += character;
                } else {
                    inQuotes = true;
                    quoteLine = line;
                }
                cellStarted = true;
                lineHasContent = true;
                break;
            case ',':
                row.push_back(std::move(cell));
                cell.clear();
                cellStarted = false;
                lineHasContent = true;
                break;
            case '\r':
                if (index + 1 < iText.size() && iText[index + 1] == '\n') ++index;
                endRow();
                break;
            case '\n':
                endRow();
                break;
            default:
                cell += character;
                cellStarted = true;
                lineHasContent = true;
                break;
        }
    }
    endRow();
    if (inQuotes && outDamage.empty()) outDamage = "a quoted cell opened on line " + std::to_string(quoteLine) + " never closes";
    return rows;
}

}  // namespace grim
