#include "game/framework/TextManager.h"

namespace grim {

void TextManager::Initialize() {
    // [placeholder] the localization table is not read yet
}

std::string TextManager::GetText(const std::string& iKey) {
    // [placeholder] no texts are loaded, so every key reads as itself
    return iKey;
}

}  // namespace grim
