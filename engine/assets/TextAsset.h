// The raw text of a .csv, .xml or .txt file (the localization table, the sound manifest).
#pragma once

#include <string>
#include <utility>

#include "engine/core/Asset.h"

namespace grim {

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string iText) : mText(std::move(iText)) {}
    // The file's bytes as they are (a UTF-8 byte-order mark included).
    const std::string& text() const { return mText; }

private:
    std::string mText;
};

}  // namespace grim
