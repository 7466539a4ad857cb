// Turns the player's profile into the XML text of its file (and of the cloud slot) and back. Text in,
// text out: the persistence controller and the cloud save reconciliation hand it whole texts.
#pragma once

#include <memory>
#include <string>

#include "game/player/PlayerProfile.h"

namespace grim {

class ProfileSerializer {
public:
    // The declaration (labelled utf-16, as the file has always said; the text is UTF-8), then the
    // root PlayerProfile with the xsi and xsd prefixes and the fields in file order; null fields are
    // left out, a null list entry is written as an xsi:nil element. Throws GameError for a value that
    // the file cannot name (an enumeration value outside its members).
    std::string SerializeProfile(const PlayerProfile& iProfile) const;

    // True with the profile read from iText: elements in any order, the first of a name counts,
    // unknown ones are skipped, missing ones keep the constructor's values. False with null, the
    // reason logged, for text that is not XML, another root, an unknown or missing challenge kind or
    // a value of the wrong form.
    bool DeserializeProfile(const std::string& iText, std::unique_ptr<PlayerProfile>& outProfile) const;
};

}  // namespace grim
