/*
 * Builds the character catalogue from the resource manifest and assembles animated avatars from
 * its entries. Initialize must run first, since it fills both the entry list and the per-type
 * clips and controllers that the loaders use. A load finds the entry, sorts its assets into model,
 * texture and clips, overrides the controller's states with matching clips and instantiates the
 * result with its own material. GetAvatar and GetPreviewAvatar wrap the loaders with a fallback to
 * the first entry.
 */
#include "game/player/CharacterDatabase.h"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Stopwatch.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/ResourceUtils.h"
#include "game/gameplay/AvatarData.h"

namespace grim {

namespace {

// Run-avatar states and the text a clip's name must contain to play in them.
constexpr std::pair<const char*, const char*> RunStateClips[] = {
    {"AwakePose", "AwakePose"},         {"Run", "Run"},
    {"Slide", "Slide"},                 {"Stumble", "Stumble"},
    {"Jump_Lifting", "Jump_Lifting"},   {"Jump_Flying", "Jump_Flying"},
    {"Jump_Landing", "Jump_Landing"},   {"Dead_01", "Dead_01"},
    {"Dead_02", "Dead_02"},             {"Dead_03", "Dead_03"},
    {"DeadBounce_03", "DeadBounce_03"}, {"Dead_04", "Dead_04"},
    {"Dead_05", "Dead_05"},             {"Dead_06", "Dead_06"},
    {"Dead_Falling", "Jump_Flying"},    {"Run_Start_01", "Run_Start"},
    {"Awake_01", "Awake_01"},           {"Idle_01", "Idle_01"},
    {"Punch_03_Lifting", "Punch_03_Lifting"}, {"Punch_03_Landing", "Punch_03_Landing"},
    {"Punch_03_Falling", "Punch_03_Falling"}, {"Rest", "Rest"},
    {"Mocking", "Mocking"},             {"Punch", "Punch"},
};

// Serves log and error texts only. Unlike typeFolder() it does not throw, so it can describe the
// very type that is being rejected; a value outside the enumeration comes out as its number.
std::string TypeName(CharacterData::CharacterType iType) {
    switch (iType) {
        case CharacterData::CharacterType::Player: return "Player";
        case CharacterData::CharacterType::Mutant: return "Mutant";
        case CharacterData::CharacterType::Catch: return "Catch";
        case CharacterData::CharacterType::Unrecognized: return "Unrecognized";
    }
    return std::to_string(static_cast<int>(iType));
}

// The match is case-sensitive and may sit anywhere in the name; a null clip matches nothing.
bool Contains(const std::shared_ptr<AnimationClip>& iClip, const char* iText) {
    return iClip && iClip->name().find(iText) != std::string::npos;
}

// List order decides between several matches. Because this is a substring test, "Run" also fits a
// clip named "Run_Start", so whichever of the two stands first is returned.
std::shared_ptr<AnimationClip> FirstContaining(const std::vector<std::shared_ptr<AnimationClip>>& iClips, const char* iText) {
    const auto found = std::find_if(iClips.begin(), iClips.end(), [iText](const auto& iClip) { return Contains(iClip, iText); });
    return found == iClips.end() ? nullptr : *found;
}

}  // namespace

void CharacterDatabase::Initialize(bool) {
    Stopwatch total = Stopwatch::StartNew();
    const ResourceManifestStorage& manifest = ResourceUtils::manifest();
    mPlayerAnimations = {manifest.baseAnimationsPlayer, manifest.animatorControllerPlayer};
    mMutantAnimations = {manifest.baseAnimationsMutant, manifest.animatorControllerMutant};
    mCatchAnimations = {manifest.baseAnimationsCatch, manifest.animatorControllerCatch};
    mAnimatorControllerPreview = manifest.animatorControllerPreview;
    // The stopwatch keeps running, so this is a split time. With 0.020 s here and 0.050 s at the
    // end, the log below shows 0.030 s for the character data.
    const TimeSpan animations = total.Elapsed();

    // A repeated call rebuilds the list from scratch instead of adding to it, which releases the
    // catalogue's hold on the earlier entries.
    mCharacterDatas.clear();
    for (const std::shared_ptr<Asset>& asset : manifest.characterDatas) {
        // The cast gives null both for an empty manifest slot and for an asset of another class,
        // which is why the message tests asset before asking for its path.
        auto data = std::dynamic_pointer_cast<CharacterData>(asset);
        if (!data) {
            Log::Error("CharacterDatabase: \"" + (asset ? asset->path() : std::string()) + "\" is not character data");
            continue;
        }
        // Both names are compared with the characterName of the entries accepted so far, so on a
        // clash the earlier manifest entry stays and the later one is dropped.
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

// The pointer is borrowed: the catalogue keeps the ownership, so do not delete it or hold it
// across another Initialize.
CharacterData* CharacterDatabase::GetCharacterData(const std::string& iName) const { return Find(iName).get(); }

// A linear scan by characterName, not by asset name. It returns shared ownership so that an avatar
// being built can hold on to its data.
std::shared_ptr<CharacterData> CharacterDatabase::Find(const std::string& iName) const {
    const auto found = std::find_if(mCharacterDatas.begin(), mCharacterDatas.end(),
                                    [&iName](const std::shared_ptr<CharacterData>& data) { return data->characterName == iName; });
    return found == mCharacterDatas.end() ? nullptr : *found;
}

std::shared_ptr<Texture> CharacterDatabase::GetAvatarIcon(const std::string& iName) const {
    const CharacterData* data = GetCharacterData(iName);
    // Exists() is asked before Current() so that an icon request without an asset database gives
    // null. For an entry of Unrecognized type, characterLocation() below throws.
    if (!data || !AssetDatabase::Exists()) return nullptr;
    return AssetDatabase::Current().Load<Texture>(data->characterLocation() + "/Avatar");
}

void CharacterDatabase::LogUnknown(const std::string& iName) {
    Log::Info("Unable to locate character with name " + iName + ". Returning First.");
}

std::unique_ptr<CharacterAvatar> CharacterDatabase::GetAvatar(const std::string& iName) const {
    if (iName.empty()) return nullptr;
    // Any null result leads to the fallback, a missing model or controller as well as an unknown
    // name. An exception for an unrecognized type passes straight through. The fallback is tried
    // once, and if it fails too the caller gets null.
    if (std::unique_ptr<CharacterAvatar> avatar = LoadAvatar(iName)) return avatar;
    LogUnknown(iName);
    if (mCharacterDatas.empty()) return nullptr;
    return LoadAvatar(mCharacterDatas.front()->name());
}

std::unique_ptr<CharacterAvatar> CharacterDatabase::GetPreviewAvatar(const std::string& iName) const {
    if (iName.empty()) return nullptr;
    if (std::unique_ptr<CharacterAvatar> avatar = LoadPreviewAvatar(iName)) return avatar;
    LogUnknown(iName);
    if (mCharacterDatas.empty()) return nullptr;
    // The run loader works from the source folder and the type's own controller, so this fallback
    // depends on neither the preview controller nor preloaded resources.
    return LoadAvatar(mCharacterDatas.front()->name());
}

// The reference points into this database's own members, so it lives as long as the database, and
// a later Initialize changes what it shows.
const CharacterDatabase::TypeAnimations& CharacterDatabase::AnimationsOf(const CharacterData& iData) const {
    switch (iData.type) {
        case CharacterData::CharacterType::Player: return mPlayerAnimations;
        case CharacterData::CharacterType::Mutant: return mMutantAnimations;
        case CharacterData::CharacterType::Catch: return mCatchAnimations;
        default: break;
    }
    Log::Error("LoadCharacters: Unrecognized character type (" + TypeName(iData.type) + ")");
    throw ArgumentOutOfRangeError("type", TypeName(iData.type));
}

// Sorts a mixed asset list in one pass. The first fitting texture and the first fitting model win,
// while every clip is kept in list order, which the later name searches depend on.
CharacterDatabase::Sources CharacterDatabase::PickSources(const std::vector<std::shared_ptr<Asset>>& iAssets) {
    Sources sources;
    for (const std::shared_ptr<Asset>& asset : iAssets) {
        if (!asset) continue;
        const std::string& name = asset->name();
        if (auto texture = std::dynamic_pointer_cast<Texture>(asset)) {
            // Only these two spellings count: "Troll_Diffuse" is taken, "Troll_DIFFUSE" is not.
            const bool diffuse = name.find("Diffuse") != std::string::npos || name.find("diffuse") != std::string::npos;
            if (!sources.texture && diffuse) sources.texture = std::move(texture);
        } else if (auto model = std::dynamic_pointer_cast<SceneTemplate>(asset)) {
            // A template with '@' in its name is passed over: of "Troll@Run" and "Troll", only
            // "Troll" can become the model.
            if (!sources.model && name.find('@') == std::string::npos) sources.model = std::move(model);
        } else if (auto clip = std::dynamic_pointer_cast<AnimationClip>(asset)) {
            sources.clips.push_back(std::move(clip));
        }
    }
    return sources;
}

bool CharacterDatabase::CheckSources(const CharacterData& iData, const Sources& iSources) {
    if (!iSources.model) {
        Log::Warning("LoadCharacters: Unable to locate model for " + iData.name() + ". Character could not be loaded.");
        return false;
    }
    // Loading goes on without a texture, and BuildMaterial then receives a null one.
    if (!iSources.texture) {
        Log::Warning("LoadCharacters: Unable to locate texture for " + iData.name() +
                     ". Make sure character texturew has \"Diffuse\" in its name.");
    }
    return true;
}

// Mutants get the monster material; Player and Catch share the player one. Null when the material
// cannot be loaded, and the callers pass that on to the avatar data.
std::shared_ptr<Material> CharacterDatabase::BuildMaterial(const CharacterData& iData, const std::shared_ptr<Texture>& iTexture) {
    const char* location = iData.type == CharacterData::CharacterType::Mutant ? MonsterCharacterMaterialLocation
                                                                               : PlayerCharacterMaterialLocation;
    std::shared_ptr<Material> shared = AssetDatabase::Current().Load<Material>(location);
    if (!shared) {
        Log::Warning(std::string("CharacterDatabase: Unable to load material at ") + PlayerCharacterMaterialLocation);
        return nullptr;
    }
    // A copy is made because the loaded material serves many characters; setting the texture on it
    // directly would change the look of the others.
    auto material = std::make_shared<Material>(*shared);
    material->SetName(iData.characterName + " Material");
    // The copy differs from the stored asset, so it does not keep that asset's path.
    material->SetPath({});
    material->SetTexture(ShaderProperty::MainTex(), iTexture);
    return material;
}

// Needs a current asset database. The entry and its controller are checked before the source
// folder is loaded, so these failures cost no asset loading.
std::unique_ptr<CharacterAvatar> CharacterDatabase::LoadAvatar(const std::string& iName) const {
    std::shared_ptr<CharacterData> data = Find(iName);
    if (!data) {
        LogUnknown(iName);
        return nullptr;
    }
    const TypeAnimations& animations = AnimationsOf(*data);
    if (!animations.controller) {
        Log::Error("LoadCharacters: Unable to load animation controller for " + TypeName(data->type) + ". Character " +
                   data->name() + " can't be loaded without one.");
        return nullptr;
    }
    const Sources sources = PickSources(AssetDatabase::Current().LoadFolder<Asset>(data->sourceLocation()));
    if (!CheckSources(*data, sources)) return nullptr;

    auto controller = std::make_shared<AnimatorOverrideController>(animations.controller);
    for (const auto& [state, search] : RunStateClips) {
        // A negative index means this type's controller lacks the state, so the table may list
        // states that only some types have.
        if (animations.controller->FindState(state) < 0) continue;
        // The character's own clips come before the type's base clips. "Dead_Falling" searches for
        // "Jump_Flying", so one clip can serve both states. When neither list has a match, no
        // override is set for that state.
        std::shared_ptr<AnimationClip> clip = FirstContaining(sources.clips, search);
        if (!clip) clip = FirstContaining(animations.clips, search);
        if (clip) controller->SetOverride(state, std::move(clip));
    }
    return AvatarData(data, sources.model, BuildMaterial(*data, sources.texture), std::move(controller)).Instantiate();
}

std::unique_ptr<CharacterAvatar> CharacterDatabase::LoadPreviewAvatar(const std::string& iName) const {
    std::shared_ptr<CharacterData> data = Find(iName);
    if (!data) {
        LogUnknown(iName);
        return nullptr;
    }
    if (!mAnimatorControllerPreview) {
        Log::Error("LoadCharacters: Unable to load animation controller for " + TypeName(data->type) + ". Character " +
                   data->name() + " can't be loaded without one.");
        return nullptr;
    }
    // Works on assets the entry already holds, so no source folder is loaded here.
    const Sources sources = PickSources(data->preloadedResources);
    std::shared_ptr<AnimationClip> preview;
    for (const std::shared_ptr<AnimationClip>& clip : sources.clips) {
        // Either name is accepted in a single pass, so list order decides: own clips "Troll@Run",
        // "Troll@Idle_02" give the run clip. The base clips below are searched twice instead, so
        // there "Idle_02" wins wherever it stands.
        if (Contains(clip, PreviewStateName) || Contains(clip, "Run")) {
            preview = clip;
            break;
        }
    }
    if (!preview) {
        // Reached only when the character has no fitting clip of its own, so an unrecognized type
        // throws here and not earlier.
        const std::vector<std::shared_ptr<AnimationClip>>& base = AnimationsOf(*data).clips;
        preview = FirstContaining(base, PreviewStateName);
        if (!preview) preview = FirstContaining(base, "Run");
        if (!preview) Log::Warning("CharacterDatabase: Unable to load shop preview animation");
    }
    if (!CheckSources(*data, sources)) return nullptr;

    auto controller = std::make_shared<AnimatorOverrideController>(mAnimatorControllerPreview);
    if (preview) {
        // The clip is copied here and moved in the next call. Swapping the two would hand this
        // state an emptied pointer.
        if (mAnimatorControllerPreview->FindState(ShopIdleStateName) >= 0) controller->SetOverride(ShopIdleStateName, preview);
        controller->SetOverride(PreviewStateName, std::move(preview));
    }
    return AvatarData(data, sources.model, BuildMaterial(*data, sources.texture), std::move(controller)).Instantiate();
}

}  // namespace grim
