#include "game/player/CharacterDatabase.h"

namespace grim {

void CharacterDatabase::Initialize(bool) {}

bool CharacterDatabase::GetCharacterExist(const std::string&) const { return false; }

CharacterData* CharacterDatabase::GetCharacterData(const std::string&) const { return nullptr; }

}  // namespace grim
