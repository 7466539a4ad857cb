// The catalogue of characters, monsters and the chased character, keyed by name, filled from the
// resource manifest at start-up (Database's Characters). The run, the profile and the shop look
// characters up here.
#pragma once

#include <string>

namespace grim {

class CharacterData;

// [placeholder] the manifest's character data is not read yet: the catalogue stays empty
class CharacterDatabase {
public:
    // iIgnoreValidity has no effect.
    void Initialize(bool iIgnoreValidity);
    bool GetCharacterExist(const std::string& iName) const;
    // The character of that name, or null.
    CharacterData* GetCharacterData(const std::string& iName) const;
};

}  // namespace grim
