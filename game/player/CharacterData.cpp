/*
 * Loads a character record from a data node and derives its asset paths, shop texts and price from
 * the loaded fields. Read drives the load: VisitFields takes the plain fields, while the nested
 * records and the asset list are read by hand. The paths are built from type and characterName, so
 * ask for them only once both are final.
 */
#include "game/player/CharacterData.h"

#include <typeinfo>

#include "engine/assets/JsonFieldReader.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Log.h"
#include "game/framework/TextManager.h"

namespace grim {

namespace {

// Leaves ioRecord untouched when the member is absent or null, so a character without it keeps the
// record's defaults.
template <typename T>
void ReadNested(const DataNode& iNode, const char* iName, T& ioRecord) {
    const DataNode nested = iNode[iName];
    if (nested.IsNull()) return;
    nested.ReadFields(ioRecord);
    nested.Locate(std::string("field \"") + iName + "\"");
}

}  // namespace

bool CharacterData::Read(const DataNode& iNode) {
    if (!iNode.IsObject()) {
        iNode.Fail("expected an object of fields");
        return false;
    }
    JsonFieldReader reader(iNode);
    // Must run before the UnreadMembers check below, which relies on the reader having seen every
    // field VisitFields asks for.
    VisitFields(reader);
    ReadNested(iNode, "fxSetup", fxSetup);
    ReadNested(iNode, "mDefaultStats", mDefaultStats);
    const DataNode resources = iNode["preloadedResources"];
    if (!resources.IsNull() && !resources.IsArray()) resources.Fail("\"preloadedResources\" is not a list of asset paths");
    // Stops at the first failure recorded on iNode. An element that yields no asset is left out,
    // so the list holds no null pointers.
    for (size_t i = 0; i < resources.Size() && !iNode.failed(); ++i) {
        if (std::shared_ptr<Asset> asset = resources.At(i).AsAsset(typeid(Asset))) preloadedResources.push_back(std::move(asset));
    }
    resources.Locate("field \"preloadedResources\"");
    for (const std::string& member : reader.UnreadMembers()) {
        // These members are read outside VisitFields, or not at all in the case of "kind", so the
        // reader reports them as unread. A new member read by hand must be added here or it is
        // logged as unknown. An unknown member is only logged and does not make Read fail.
        if (member != "kind" && member != "fxSetup" && member != "mDefaultStats" && member != "preloadedResources") {
            Log::Error("CharacterData: unknown field \"" + member + "\" in " + iNode.assetPath());
        }
    }
    return !iNode.failed();
}

void CharacterData::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("characterName", characterName);
    // The braces list the enumerators handed to the visitor along with the field. The TypeCount
    // members of the other enumerations are left out of their lists, and a new enumerator has to
    // be added to its list.
    ioVisitor.Field("type", type, {CharacterType::Player, CharacterType::Mutant, CharacterType::Catch, CharacterType::Unrecognized});
    ioVisitor.Field("priceType", priceType,
                    {CharacterPriceType::Free, CharacterPriceType::Coins, CharacterPriceType::Gems, CharacterPriceType::Included,
                     CharacterPriceType::EventUnlock, CharacterPriceType::Brains});
    ioVisitor.Field("coinPrice", coinPrice);
    ioVisitor.Field("brainsPrice", brainsPrice);
    ioVisitor.Field("gemPrice", gemPrice);
    ioVisitor.Field("castleUpgradeName", castleUpgradeName);
    ioVisitor.Field("shopSizeOverride", shopSizeOverride);
    ioVisitor.Field("shopOrderPriority", shopOrderPriority);
    ioVisitor.Field("menuScale", menuScale);
    ioVisitor.Field("runScale", runScale);
    ioVisitor.Field("menuPositionAdjustment", menuPositionAdjustment);
    ioVisitor.Field("shopSizeMode", shopSizeMode, {ShopSize::Auto, ShopSize::Override});
    ioVisitor.Field("beltSize", beltSize, {BeltSize::Small, BeltSize::Large});
    ioVisitor.Field("soundGroup", soundGroup, {SoundGroup::Man, SoundGroup::ManHeavy, SoundGroup::Woman});
    ioVisitor.Field("displayInShop", displayInShop, {DisplayInShop::Always, DisplayInShop::WithAssociatedEvent});
}

std::string CharacterData::typeFolder() const {
    switch (type) {
        case CharacterType::Player: return "Player";
        case CharacterType::Mutant: return "Mutant";
        case CharacterType::Catch: return "Catch";
        default: throw ArgumentOutOfRangeError("type", std::to_string(static_cast<int>(type)));
    }
}

const std::string& CharacterData::characterLocation() const {
    // An empty string marks the path as not yet computed; a computed one starts with "Characters/"
    // and so is never empty. Type Mutant with characterName "Troll" gives
    // "Characters/Mutant/Troll". Later changes to type or characterName do not alter a path
    // already stored.
    if (mCharacterLocation.empty()) mCharacterLocation = "Characters/" + typeFolder() + "/" + characterName;
    return mCharacterLocation;
}

std::string CharacterData::shopName() const { return TextManager::GetText(characterName + "_ShopName"); }

std::string CharacterData::shopDescription() const { return TextManager::GetText(characterName + "_ShopDescription"); }

// priceType alone picks the price: with Gems, gemPrice 50 and coinPrice 200, the result is 50 and
// outResource is Gems. When it throws, outResource is left as it was.
int CharacterData::GetPrice(Resource& outResource) const {
    switch (priceType) {
        case CharacterPriceType::Coins: outResource = Resource::Coins; return coinPrice;
        case CharacterPriceType::Gems: outResource = Resource::Gems; return gemPrice;
        case CharacterPriceType::Brains: outResource = Resource::Brain; return brainsPrice;
        default: throw ArgumentOutOfRangeError("priceType", std::to_string(static_cast<int>(priceType)));
    }
}

}  // namespace grim
