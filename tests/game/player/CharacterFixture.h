// A resource root holding a small roster (character data assets listed in a resource manifest),
// a fresh game context with a new profile, and the catalogue filled from it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "game/framework/states/CommonObjects.h"
#include "game/world/Database.h"
#include "game/player/ProfileManager.h"
#include "game/world/TileCatalog.h"
#include "tests/game/framework/ResourceFixture.h"

namespace grim::test {

// Over another resource fixture (the popup fixture, for tests that answer popups) when given one.
template <typename Base = ResourceFixture>
class CharacterFixtureOn : public Base {
protected:
    struct Entry {
        std::string path;
        std::string json;
    };

    // Purchases save the profile: into a folder of the test's own.
    CharacterFixtureOn() {
        Random::Shared().Seed(99);
        DataFolder::SetRoot(MakeTempFolder("data"));
    }

    // One data asset; iFields are extra JSON members ("\"priceType\": 1, ...").
    static Entry Character(const std::string& iName, int iType, const std::string& iFields = {}) {
        std::string json = R"({"kind": "CharacterData", "characterName": ")" + iName + R"(", "type": )" + std::to_string(iType);
        if (!iFields.empty()) json += ", " + iFields;
        return {"Roster/" + iName, json + "}"};
    }
    // Writes the entries and a manifest listing them in order (with iManifestMembers, more JSON
    // members of the manifest), then fills the catalogue.
    void WriteRoster(const std::vector<Entry>& iEntries, const std::string& iManifestMembers = {}) {
        std::string list;
        for (const Entry& entry : iEntries) {
            this->WriteText(entry.path + ".json", entry.json);
            list += (list.empty() ? "\"" : ", \"") + entry.path + "\"";
        }
        this->WriteText("ResourceManifest.json", R"({"kind": "ResourceManifestStorage", )" +
                                                     (iManifestMembers.empty() ? "" : iManifestMembers + ", ") + R"("characterDatas": [)" + list + "]}");
        Database::Characters().Initialize(false);
    }
    // The start-up's order: profile, world objects, validation.
    void StartUp() {
        ProfileManager::Initialize({});
        CommonObjects::Initialize(mCatalog);
        ProfileManager::ValidateProfile();
    }
    PlayerProfile& Profile() { return *ProfileManager::profile(); }

    TileCatalog mCatalog;
};

using CharacterFixture = CharacterFixtureOn<>;

}  // namespace grim::test
