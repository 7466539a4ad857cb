#include "game/player/CharacterDatabase.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Stopwatch.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

void CharacterDatabase::Initialize(bool) {
    Stopwatch total = Stopwatch::StartNew();
    // The base clip sets and controllers stay in the manifest, where the avatar builder reads them.
    const ResourceManifestStorage& manifest = ResourceUtils::manifest();
    const TimeSpan animations = total.Elapsed();

    mCharacterDatas.clear();
    for (const std::shared_ptr<Asset>& asset : manifest.characterDatas) {
        auto data = std::dynamic_pointer_cast<CharacterData>(asset);
        if (!data) {
            Log::Error("CharacterDatabase: \"" + (asset ? asset->path() : std::string()) + "\" is not character data");
            continue;
        }
        if (GetCharacterExist(data->name()) || GetCharacterExist(data->characterName)) {
            Log::Error("CharacterData: Dublicate enty (" + data->name() + ")");
            continue;
        }
        mCharacterDatas.push_back(std::move(data));
    }

    if (ApplicationUtils::isDebugBuild()) {
        const double seconds = total.Elapsed().TotalSeconds();
        Log::Info("Character Database Initialization Time\nTotal : " + NumberFormat::Fixed(seconds, 3) +
                  "\nAnimations : " + NumberFormat::Fixed(animations.TotalSeconds(), 3) +
                  "\nCharacter Data : " + NumberFormat::Fixed(seconds - animations.TotalSeconds(), 3));
    }
}

bool CharacterDatabase::GetCharacterExist(const std::string& iName) const { return GetCharacterData(iName) != nullptr; }

CharacterData* CharacterDatabase::GetCharacterData(const std::string& iName) const {
    const auto found = std::find_if(mCharacterDatas.begin(), mCharacterDatas.end(),
                                    [&iName](const std::shared_ptr<CharacterData>& data) { return data->characterName == iName; });
    return found == mCharacterDatas.end() ? nullptr : found->get();
}

std::shared_ptr<Texture> CharacterDatabase::GetAvatarIcon(const std::string& iName) const {
    const CharacterData* data = GetCharacterData(iName);
    if (!data || !AssetDatabase::Exists()) return nullptr;
    return AssetDatabase::Current().Load<Texture>(data->characterLocation() + "/Avatar");
}

}  // namespace grim
