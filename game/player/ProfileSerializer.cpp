/*
 * Turns a PlayerProfile into XML text and back. Writing goes through the fields in a fixed order
 * and leaves out optional ones that are unset. Reading matches child elements by name against a
 * table of readers, so their order is free and a missing element leaves its field as the new
 * PlayerProfile had it. Enumerations use the same name tables in both directions. A reader throws
 * FormatError on text of the wrong form and DeserializeProfile catches it, so the caller gets a
 * filled profile or null. A field added to the writer needs a row of the same name in ReadProfile
 * to survive a round trip.
 */
#include "game/player/ProfileSerializer.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/platform/XmlDocument.h"
#include "game/player/Challenge.h"

namespace grim {

namespace {

// A text of the wrong form; caught by DeserializeProfile.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Searched by value in NameOf and by text in ReadMember. It keeps bare pointers, so the names must
// live as long as the table, which is static in each function below.
template <typename E>
using MemberNames = std::vector<std::pair<E, const char*>>;

// These spellings are what the files contain. Renaming one makes ReadMember refuse existing saves
// that hold it, and with them the whole profile.
const MemberNames<CharacterData::CharacterType>& CharacterTypeNames() {
    using T = CharacterData::CharacterType;
    static const MemberNames<T> sNames = {{T::Player, "Player"}, {T::Mutant, "Mutant"}, {T::Catch, "Catch"}, {T::Unrecognized, "Unrecognized"}};
    return sNames;
}

// A new event type needs a row here, or NameOf throws as soon as a profile holding it is saved.
const MemberNames<EventData::EventType>& EventTypeNames() {
    using T = EventData::EventType;
    static const MemberNames<T> sNames = {{T::Coins, "Coins"}, {T::Distance, "Distance"}, {T::ObstaclesDestroyed, "ObstaclesDestroyed"}, {T::Score, "Score"}};
    return sNames;
}

const MemberNames<MainMenuState>& MenuStateNames() {
    using T = MainMenuState;
    static const MemberNames<T> sNames = [] {
        MemberNames<T> names;
        // The bound is inclusive, so StateCount itself gets a row and can be written and read
        // back. The loop relies on the states being numbered from 0 without gaps.
        for (int value = 0; value <= static_cast<int>(T::StateCount); ++value) {
            names.emplace_back(static_cast<T>(value), MainMenuStateName(static_cast<T>(value)));
        }
        return names;
    }();
    return sNames;
}

const MemberNames<TutorialController::TutorialState>& TutorialStateNames() {
    using T = TutorialController::TutorialState;
    // The lambda is called at once and fills the table the first time the function runs; later
    // calls return the same one.
    static const MemberNames<T> sNames = [] {
        MemberNames<T> names;
        // Completed has to stay the highest value: a state numbered above it would get no row, and
        // NameOf would throw for it.
        for (int value = 0; value <= static_cast<int>(T::Completed); ++value) {
            names.emplace_back(static_cast<T>(value), TutorialController::TutorialStateName(static_cast<T>(value)));
        }
        return names;
    }();
    return sNames;
}

// Throws rather than write a number, since ReadMember would refuse that on the next load. iWhat
// only names the enumeration in the message.
template <typename E>
const char* NameOf(const MemberNames<E>& iNames, E iValue, const char* iWhat) {
    for (const auto& [value, name] : iNames) {
        if (value == iValue) return name;
    }
    throw GameError(std::string("ProfileSerializer: ") + iWhat + " " + std::to_string(static_cast<int>(iValue)) + " is not a member");
}

// ---- writing

void AppendText(pugi::xml_node ioParent, const char* iName, const std::string& iText) {
    pugi::xml_node element = ioParent.append_child(iName);
    // An empty string still gets its element, only without text, and reads back as an empty
    // string. That keeps it apart from an unset optional string, whose element is left out.
    if (!iText.empty()) element.text().set(iText.c_str());
}

void AppendInt(pugi::xml_node ioParent, const char* iName, int iValue) { AppendText(ioParent, iName, std::to_string(iValue)); }

void AppendBool(pugi::xml_node ioParent, const char* iName, bool iValue) { AppendText(ioParent, iName, iValue ? "true" : "false"); }

// ReadFloat compares with the same three spellings before it parses digits, so the two functions
// must change together.
void AppendFloat(pugi::xml_node ioParent, const char* iName, float iValue) {
    // The XML Schema spellings of the special values.
    if (std::isnan(iValue)) return AppendText(ioParent, iName, "NaN");
    if (std::isinf(iValue)) return AppendText(ioParent, iName, iValue > 0 ? "INF" : "-INF");
    AppendText(ioParent, iName, NumberFormat::Shortest(iValue));
}

// The kind name travels with the element, and ReadChallenge passes it to Challenge::CreateOfKind
// to build the right object, so both must know the same names.
void WriteChallenge(XmlDocument& ioDocument, pugi::xml_node ioList, const Challenge* iChallenge) {
    pugi::xml_node element = ioList.append_child("Challenge");
    // A null entry is written as a nil element rather than skipped, so positions hold: a
    // challenge, a null and a challenge give three elements and read back as three entries with
    // null in the middle.
    if (!iChallenge) return ioDocument.SetNil(element);
    ioDocument.SetInstanceType(element, iChallenge->kindName());
    AppendFloat(element, "targetValue", iChallenge->targetValue);
    AppendFloat(element, "sessionAccumulatedValue", iChallenge->sessionAccumulatedValue);
    AppendFloat(element, "savedAccumulatedValue", iChallenge->savedAccumulatedValue);
    AppendInt(element, "runSessions", iChallenge->runSessions);
    AppendBool(element, "completed", iChallenge->completed);
}

// Null entries are kept as nil elements, as for challenges. A Type outside its table makes NameOf
// throw, which abandons the whole save.
void WriteProgression(XmlDocument& ioDocument, pugi::xml_node ioList, const CharacterProgression* iProgression) {
    pugi::xml_node element = ioList.append_child("CharacterProgression");
    if (!iProgression) return ioDocument.SetNil(element);
    AppendText(element, "Name", iProgression->AvatarName());
    AppendInt(element, "Magnet", iProgression->Magnet());
    AppendInt(element, "Shield", iProgression->Shield());
    AppendInt(element, "PotionEnchanter", iProgression->PotionEnchanter());
    AppendInt(element, "ScoreMultiplier", iProgression->ScoreMultiplier());
    AppendInt(element, "ScoreBoost", iProgression->ScoreBoost());
    AppendInt(element, "MonsterLifetime", iProgression->MonsterLifetime());
    AppendText(element, "Type", NameOf(CharacterTypeNames(), iProgression->Type(), "CharacterType"));
}

// Called only when the profile has event data; otherwise the element is absent and the field stays
// as the new profile had it on reading.
void WriteEventData(pugi::xml_node ioParent, const EventData& iEvent) {
    pugi::xml_node element = ioParent.append_child("prodEventData");
    AppendInt(element, "id", iEvent.id);
    AppendText(element, "name", iEvent.name);
    AppendText(element, "type", NameOf(EventTypeNames(), iEvent.type, "EventType"));
    AppendInt(element, "eventTargetContribution", iEvent.eventTargetContribution);
    AppendInt(element, "eventAccumulatedContribution", iEvent.eventAccumulatedContribution);
}

void WriteAudioOptions(pugi::xml_node ioParent, const AudioOptions& iOptions) {
    pugi::xml_node element = ioParent.append_child("audioOptions");
    AppendBool(element, "musicEnabled", iOptions.musicEnabled());
    AppendBool(element, "sfxEnabled", iOptions.sfxEnabled());
    AppendFloat(element, "musicVolume", iOptions.musicVolume());
    AppendFloat(element, "sfxVolume", iOptions.sfxVolume());
}

// The element names are the contract with the table in ReadProfile, where they are compared
// exactly, case included.
void WriteProfile(XmlDocument& ioDocument, pugi::xml_node ioRoot, const PlayerProfile& iProfile) {
    AppendText(ioRoot, "guid", iProfile.guid);
    AppendInt(ioRoot, "coins", iProfile.coins);
    AppendInt(ioRoot, "gems", iProfile.gems);
    AppendInt(ioRoot, "resourcesMagnet", iProfile.resourcesMagnet);
    AppendInt(ioRoot, "resourcesPotionEnchanter", iProfile.resourcesPotionEnchanter);
    AppendInt(ioRoot, "resourcesShield", iProfile.resourcesShield);
    AppendInt(ioRoot, "resourcesScoreBoost", iProfile.resourcesScoreBoost);
    AppendInt(ioRoot, "resourcesEye", iProfile.resourcesEye);
    AppendInt(ioRoot, "resourcesBrain", iProfile.resourcesBrain);
    // An unset list writes nothing, while an empty one writes an empty element. After loading, the
    // second comes back as a list with no entries, so the difference is kept.
    if (iProfile.challenges) {
        pugi::xml_node list = ioRoot.append_child("challenges");
        for (const std::shared_ptr<Challenge>& challenge : *iProfile.challenges) WriteChallenge(ioDocument, list, challenge.get());
    }
    AppendInt(ioRoot, "keys", iProfile.keys);
    if (iProfile.prodEventData) WriteEventData(ioRoot, *iProfile.prodEventData);
    AppendInt(ioRoot, "accumulatedEventContribution", iProfile.accumulatedEventContribution);
    AppendBool(ioRoot, "eventShareToken", iProfile.eventShareToken);
    AppendInt(ioRoot, "eventPlayerContribution", iProfile.eventPlayerContribution);
    AppendBool(ioRoot, "eventNewNotified", iProfile.eventNewNotified);
    if (iProfile.characterProgressions) {
        pugi::xml_node list = ioRoot.append_child("characterProgressions");
        for (const std::shared_ptr<CharacterProgression>& progression : *iProfile.characterProgressions) {
            WriteProgression(ioDocument, list, progression.get());
        }
    }
    // Both avatars are written only when set; a set but empty name still produces an element.
    if (iProfile.activeCharacterAvatar) AppendText(ioRoot, "activeCharacterAvatar", *iProfile.activeCharacterAvatar);
    if (iProfile.activeMonsterAvatar) AppendText(ioRoot, "activeMonsterAvatar", *iProfile.activeMonsterAvatar);
    AppendInt(ioRoot, "monsterCharges", iProfile.monsterCharges);
    AppendBool(ioRoot, "monsterRechargeEnabled", iProfile.monsterRechargeEnabled);
    AppendBool(ioRoot, "freeChestCharged", iProfile.freeChestCharged);
    AppendBool(ioRoot, "userRated", iProfile.userRated);
    AppendBool(ioRoot, "userLikedSocialPage", iProfile.userLikedSocialPage);
    AppendInt(ioRoot, "scoreRecord", iProfile.scoreRecord);
    AppendInt(ioRoot, "totalDistance", iProfile.totalDistance);
    AppendFloat(ioRoot, "totalPlayTimeMinutes", iProfile.totalPlayTimeMinutes);
    AppendInt(ioRoot, "totalRunSessions", iProfile.totalRunSessions);
    AppendBool(ioRoot, "firstSessionStarted", iProfile.firstSessionStarted);
    AppendBool(ioRoot, "firstMutation", iProfile.firstMutation);
    AppendBool(ioRoot, "firstVezoCatch", iProfile.firstVezoCatch);
    AppendBool(ioRoot, "controlOption", iProfile.controlOption);
    // NameOf can throw at this point with most of the tree already built. Nothing is lost by that,
    // as the document is local to SerializeProfile and no text has been returned.
    AppendText(ioRoot, "tutorialState", NameOf(TutorialStateNames(), iProfile.tutorialState, "TutorialState"));
    if (iProfile.analyticsFirstTimeMenu) {
        pugi::xml_node list = ioRoot.append_child("analyticsFirstTimeMenu");
        // States are written in list order with duplicates kept, and the reader pushes them back
        // in the same way.
        for (MainMenuState state : *iProfile.analyticsFirstTimeMenu) AppendText(list, "State", NameOf(MenuStateNames(), state, "MainMenuGui::State"));
    }
    if (iProfile.audioOptions) WriteAudioOptions(ioRoot, *iProfile.audioOptions);
    // The profile converts its own timestamps to text, and the setters of the matching names in
    // ReadProfile take that text back.
    AppendText(ioRoot, "ModificationTimestamp", iProfile.ModificationTimestampForXml());
    AppendText(ioRoot, "FreeChestRechargeTimestamp", iProfile.FreeChestRechargeTimestampForXml());
    AppendText(ioRoot, "RateMeRequestTimestamp", iProfile.RateMeRequestTimestampForXml());
    AppendText(ioRoot, "ProfileCreatedTimestamp", iProfile.ProfileCreatedTimestampForXml());
}

// ---- reading

std::string ElementText(pugi::xml_node iElement) {
    std::string text;
    // Text can be split into several nodes, so the pieces are joined: ab<![CDATA[c]]> gives "abc".
    // Text inside nested elements is not included.
    for (pugi::xml_node child = iElement.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// The text without the XML white space around it, as numbers, booleans and names are read.
std::string_view Trimmed(const std::string& iText) {
    constexpr std::string_view Blanks = " \t\r\n";
    const size_t first = iText.find_first_not_of(Blanks);
    // Blank text gives an empty view, which the number, boolean and name readers refuse.
    if (first == std::string::npos) return {};
    // The view points into iText, so the caller has to keep that string alive, as the readers do
    // with their local text. For " 42\n" the first kept index is 1 and the last is 2, so the
    // length is 2 and the result "42".
    return std::string_view(iText).substr(first, iText.find_last_not_of(Blanks) - first + 1);
}

// Cuts the quoted text to 40 characters so that a damaged file cannot flood the log: 45 characters
// show as the first 40 and three dots.
std::string Describe(pugi::xml_node iElement, const std::string& iText) {
    constexpr size_t Shown = 40;
    return std::string("<") + iElement.name() + "> holds \"" + iText.substr(0, Shown) + (iText.size() > Shown ? "...\"" : "\"");
}

int ReadInt(pugi::xml_node iElement) {
    const std::string text = ElementText(iElement);
    std::string_view digits = Trimmed(text);
    // from_chars takes a minus sign but not a plus, so the plus is dropped first and "+7" reads as
    // 7.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole text. "12abc" and "12.5" stop early and are refused, and
    // "3000000000" is refused as out of range for a 32-bit int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw FormatError(Describe(iElement, text) + ", not a 32-bit integer");
    }
    return value;
}

// Compares exactly after trimming, so "True" and an empty element are refused instead of being
// taken as false.
bool ReadBool(pugi::xml_node iElement) {
    const std::string text = ElementText(iElement);
    const std::string_view value = Trimmed(text);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    throw FormatError(Describe(iElement, text) + ", not a boolean");
}

float ReadFloat(pugi::xml_node iElement) {
    const std::string text = ElementText(iElement);
    std::string_view number = Trimmed(text);
    // Handled before from_chars, because the digit check below would turn all three spellings
    // away.
    if (number == "INF") return INFINITY;
    if (number == "-INF") return -INFINITY;
    if (number == "NaN") return NAN;
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    // Only digits may follow the sign: the library's own "inf" and "nan" are not the file's forms.
    const size_t lead = !number.empty() && number.front() == '-' ? 1 : 0;
    float value = 0.0f;
    // Accepts "5", ".5" and "-.5" and refuses "-inf", whose character after the sign is a letter.
    // The size test comes first so that a lone "-" never leads to reading past the end: its size
    // of 1 is not greater than the lead of 1.
    const bool digitFirst = number.size() > lead && (std::isdigit(static_cast<unsigned char>(number[lead])) || number[lead] == '.');
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // As with integers, the whole text must be used. "1e3" reads as 1000, while "1e99" does not
    // fit a float and is refused.
    if (!digitFirst || error != std::errc() || end != number.data() + number.size()) {
        throw FormatError(Describe(iElement, text) + ", not a float");
    }
    return value;
}

// The match is exact and case-sensitive. An unknown name throws rather than falling back to a
// default, so a single one makes the whole profile unreadable.
template <typename E>
E ReadMember(pugi::xml_node iElement, const MemberNames<E>& iNames) {
    const std::string text = ElementText(iElement);
    const std::string_view name = Trimmed(text);
    for (const auto& [value, member] : iNames) {
        if (name == member) return value;
    }
    throw FormatError(Describe(iElement, text) + ", not a member of its enumeration");
}

// Child elements by name: the first of each name is read, the others and unknown names skipped.
using ChildReaders = std::vector<std::pair<const char*, std::function<void(pugi::xml_node)>>>;

// Goes through the children in document order and looks each one up in the table. A reader whose
// element is absent is not called, so its target keeps the value it had.
void ReadChildren(pugi::xml_node iParent, const ChildReaders& iReaders) {
    std::vector<bool> seen(iReaders.size(), false);
    for (pugi::xml_node child = iParent.first_child(); child; child = child.next_sibling()) {
        // Text between elements, such as indentation, is a node too and has no name to look up.
        if (child.type() != pugi::node_element) continue;
        for (size_t index = 0; index < iReaders.size(); ++index) {
            // A row already used is passed over, so a repeated name finds no match and is ignored:
            // with coins 5 and then coins 9, the result is 5.
            if (seen[index] || std::strcmp(child.name(), iReaders[index].first) != 0) continue;
            seen[index] = true;
            iReaders[index].second(child);
            break;
        }
    }
}

// The entries of a list element named iEntryName, nil ones as null.
template <typename T>
std::vector<std::shared_ptr<T>> ReadList(const XmlDocument& iDocument, pugi::xml_node iList, const char* iEntryName,
                                         const std::function<std::shared_ptr<T>(pugi::xml_node)>& iReadEntry) {
    std::vector<std::shared_ptr<T>> entries;
    for (pugi::xml_node child = iList.child(iEntryName); child; child = child.next_sibling(iEntryName)) {
        // The null holds the entry's place in the list. Children of other names are not visited,
        // and an entry that throws ends the load instead of being dropped.
        entries.push_back(iDocument.IsNil(child) ? nullptr : iReadEntry(child));
    }
    return entries;
}

// The kind is settled before any field, since the object has to exist in its final type for the
// readers to fill it.
std::shared_ptr<Challenge> ReadChallenge(const XmlDocument& iDocument, pugi::xml_node iElement) {
    const std::string kind = iDocument.InstanceType(iElement);
    std::shared_ptr<Challenge> challenge = Challenge::CreateOfKind(kind);
    // An unknown kind refuses the whole profile; skipping the entry would lose the challenge at
    // the next save. The name is cut to 40 characters for the log.
    if (!challenge) throw FormatError("<Challenge> of unknown kind \"" + kind.substr(0, 40) + "\"");
    Challenge& target = *challenge;
    // The lambdas hold a reference to target, which is valid because the table lasts only for this
    // call.
    ReadChildren(iElement, {{"targetValue", [&](pugi::xml_node e) { target.targetValue = ReadFloat(e); }},
                            {"sessionAccumulatedValue", [&](pugi::xml_node e) { target.sessionAccumulatedValue = ReadFloat(e); }},
                            {"savedAccumulatedValue", [&](pugi::xml_node e) { target.savedAccumulatedValue = ReadFloat(e); }},
                            {"runSessions", [&](pugi::xml_node e) { target.runSessions = ReadInt(e); }},
                            {"completed", [&](pugi::xml_node e) { target.completed = ReadBool(e); }}});
    return challenge;
}

// Levels go in through the setters, and elements that are absent leave what the constructor set.
// The name is taken as it stands, with any white space around it, while the numbers and the type
// are trimmed.
std::shared_ptr<CharacterProgression> ReadProgression(pugi::xml_node iElement) {
    auto progression = std::make_shared<CharacterProgression>();
    CharacterProgression& target = *progression;
    ReadChildren(iElement, {{"Name", [&](pugi::xml_node e) { target.SetAvatarName(ElementText(e)); }},
                            {"Magnet", [&](pugi::xml_node e) { target.SetMagnet(ReadInt(e)); }},
                            {"Shield", [&](pugi::xml_node e) { target.SetShield(ReadInt(e)); }},
                            {"PotionEnchanter", [&](pugi::xml_node e) { target.SetPotionEnchanter(ReadInt(e)); }},
                            {"ScoreMultiplier", [&](pugi::xml_node e) { target.SetScoreMultiplier(ReadInt(e)); }},
                            {"ScoreBoost", [&](pugi::xml_node e) { target.SetScoreBoost(ReadInt(e)); }},
                            {"MonsterLifetime", [&](pugi::xml_node e) { target.SetMonsterLifetime(ReadInt(e)); }},
                            {"Type", [&](pugi::xml_node e) { target.SetType(ReadMember(e, CharacterTypeNames())); }}});
    return progression;
}

// Starts from a default EventData, so an element missing from the file leaves that default in
// place.
std::shared_ptr<EventData> ReadEventData(pugi::xml_node iElement) {
    auto event = std::make_shared<EventData>();
    EventData& target = *event;
    ReadChildren(iElement, {{"id", [&](pugi::xml_node e) { target.id = ReadInt(e); }},
                            {"name", [&](pugi::xml_node e) { target.name = ElementText(e); }},
                            {"type", [&](pugi::xml_node e) { target.type = ReadMember(e, EventTypeNames()); }},
                            {"eventTargetContribution", [&](pugi::xml_node e) { target.eventTargetContribution = ReadInt(e); }},
                            {"eventAccumulatedContribution", [&](pugi::xml_node e) { target.eventAccumulatedContribution = ReadInt(e); }}});
    return event;
}

// Switches and volumes go through the setters of AudioOptions, so any rule kept there also applies
// to loaded values. This function adds no range check of its own to the volumes.
std::shared_ptr<AudioOptions> ReadAudioOptions(pugi::xml_node iElement) {
    auto options = std::make_shared<AudioOptions>();
    AudioOptions& target = *options;
    ReadChildren(iElement, {{"musicEnabled", [&](pugi::xml_node e) { target.SetMusicEnabled(ReadBool(e)); }},
                            {"sfxEnabled", [&](pugi::xml_node e) { target.SetSfxEnabled(ReadBool(e)); }},
                            {"musicVolume", [&](pugi::xml_node e) { target.SetMusicVolume(ReadFloat(e)); }},
                            {"sfxVolume", [&](pugi::xml_node e) { target.SetSfxVolume(ReadFloat(e)); }}});
    return options;
}

// A nil element of a nullable field leaves it null.
template <typename Read>
std::function<void(pugi::xml_node)> Nullable(const XmlDocument& iDocument, Read iRead) {
    // iRead is copied because the returned function outlives this call. The document is held by
    // reference and must outlive the reader table, as it does in ReadProfile.
    return [&iDocument, iRead](pugi::xml_node e) {
        if (!iDocument.IsNil(e)) iRead(e);
    };
}

// Fields are stored as their elements are met, so a throw leaves ioProfile partly filled. The
// caller must then discard it, as DeserializeProfile does.
void ReadProfile(const XmlDocument& iDocument, PlayerProfile& ioProfile) {
    const pugi::xml_node root = iDocument.root();
    PlayerProfile& p = ioProfile;
    // ReadList passes its callback only the node, so the document is bound here. ReadProgression
    // needs no document and is passed as it is.
    const auto readChallenge = [&iDocument](pugi::xml_node e) { return ReadChallenge(iDocument, e); };
    // Makes a reader bound to one field of the profile. It keeps a reference to the field itself,
    // not to the parameter, so it stays usable after this lambda returns.
    const auto integer = [](int& outField) { return [&outField](pugi::xml_node e) { outField = ReadInt(e); }; };
    const auto boolean = [](bool& outField) { return [&outField](pugi::xml_node e) { outField = ReadBool(e); }; };
    // The order of the rows does not affect the result. A row without Nullable ignores a nil mark,
    // and ReadInt, ReadBool and ReadFloat refuse an empty element, so an empty coins element fails
    // the load.
    ReadChildren(root, {
        {"guid", Nullable(iDocument, [&](pugi::xml_node e) { p.guid = ElementText(e); })},
        {"coins", integer(p.coins)},
        {"gems", integer(p.gems)},
        {"resourcesMagnet", integer(p.resourcesMagnet)},
        {"resourcesPotionEnchanter", integer(p.resourcesPotionEnchanter)},
        {"resourcesShield", integer(p.resourcesShield)},
        {"resourcesScoreBoost", integer(p.resourcesScoreBoost)},
        {"resourcesEye", integer(p.resourcesEye)},
        {"resourcesBrain", integer(p.resourcesBrain)},
        {"challenges", Nullable(iDocument, [&](pugi::xml_node e) { p.challenges = ReadList<Challenge>(iDocument, e, "Challenge", readChallenge); })},
        {"keys", integer(p.keys)},
        {"prodEventData", Nullable(iDocument, [&](pugi::xml_node e) { p.prodEventData = ReadEventData(e); })},
        {"accumulatedEventContribution", integer(p.accumulatedEventContribution)},
        {"eventShareToken", boolean(p.eventShareToken)},
        {"eventPlayerContribution", integer(p.eventPlayerContribution)},
        {"eventNewNotified", boolean(p.eventNewNotified)},
        {"characterProgressions",
         Nullable(iDocument, [&](pugi::xml_node e) { p.characterProgressions = ReadList<CharacterProgression>(iDocument, e, "CharacterProgression", ReadProgression); })},
        {"activeCharacterAvatar", Nullable(iDocument, [&](pugi::xml_node e) { p.activeCharacterAvatar = ElementText(e); })},
        {"activeMonsterAvatar", Nullable(iDocument, [&](pugi::xml_node e) { p.activeMonsterAvatar = ElementText(e); })},
        {"monsterCharges", integer(p.monsterCharges)},
        {"monsterRechargeEnabled", boolean(p.monsterRechargeEnabled)},
        {"freeChestCharged", boolean(p.freeChestCharged)},
        {"userRated", boolean(p.userRated)},
        {"userLikedSocialPage", boolean(p.userLikedSocialPage)},
        {"scoreRecord", integer(p.scoreRecord)},
        {"totalDistance", integer(p.totalDistance)},
        {"totalPlayTimeMinutes", [&](pugi::xml_node e) { p.totalPlayTimeMinutes = ReadFloat(e); }},
        {"totalRunSessions", integer(p.totalRunSessions)},
        {"firstSessionStarted", boolean(p.firstSessionStarted)},
        {"firstMutation", boolean(p.firstMutation)},
        {"firstVezoCatch", boolean(p.firstVezoCatch)},
        {"controlOption", boolean(p.controlOption)},
        {"tutorialState", [&](pugi::xml_node e) { p.tutorialState = ReadMember(e, TutorialStateNames()); }},
        {"analyticsFirstTimeMenu", Nullable(iDocument, [&](pugi::xml_node e) {
             // Collected in a local first, so the profile's list is set only after each state has
             // been read. An element without State children sets an empty list, not an unset one.
             std::vector<MainMenuState> states;
             for (pugi::xml_node state = e.child("State"); state; state = state.next_sibling("State")) {
                 states.push_back(ReadMember(state, MenuStateNames()));
             }
             p.analyticsFirstTimeMenu = std::move(states);
         })},
        {"audioOptions", Nullable(iDocument, [&](pugi::xml_node e) { p.audioOptions = ReadAudioOptions(e); })},
        {"ModificationTimestamp", [&](pugi::xml_node e) { p.SetModificationTimestampForXml(ElementText(e)); }},
        {"FreeChestRechargeTimestamp", [&](pugi::xml_node e) { p.SetFreeChestRechargeTimestampForXml(ElementText(e)); }},
        {"RateMeRequestTimestamp", [&](pugi::xml_node e) { p.SetRateMeRequestTimestampForXml(ElementText(e)); }},
        {"ProfileCreatedTimestamp", [&](pugi::xml_node e) { p.SetProfileCreatedTimestampForXml(ElementText(e)); }},
    });
}

}  // namespace

// Exceptions from NameOf pass through to the caller; SaveProfile makes this call inside a try
// block. The text returned has to begin with "<?xml", because ReadProfileText sends anything else
// to the decryptor.
std::string ProfileSerializer::SerializeProfile(const PlayerProfile& iProfile) const {
    XmlDocument document;
    document.Reset("utf-16");
    WriteProfile(document, document.AppendRoot("PlayerProfile"), iProfile);
    return document.ToText();
}

// Reports failure by returning false with outProfile null and the cause in the log.
// ReadProfileText turns that false into UnableToSerialize.
bool ProfileSerializer::DeserializeProfile(const std::string& iText, std::unique_ptr<PlayerProfile>& outProfile) const {
    outProfile.reset();
    try {
        XmlDocument document;
        std::string error;
        if (!document.Parse(iText, &error)) throw FormatError("not XML: " + error);
        // Checked before reading, because ReadChildren skips unknown names: some other well-formed
        // XML would otherwise load as a profile full of defaults.
        if (std::strcmp(document.root().name(), "PlayerProfile") != 0) {
            throw FormatError(std::string("the root is <") + std::string(document.root().name()).substr(0, 40) + ">, not <PlayerProfile>");
        }
        // Filled in a local and handed over only when complete, so a failure halfway destroys the
        // partial profile and the caller never sees it.
        auto profile = std::make_unique<PlayerProfile>();
        ReadProfile(document, *profile);
        outProfile = std::move(profile);
        return true;
    } catch (const std::exception& error) {
        // Catches std::exception and not just FormatError, so a standard exception thrown by a
        // setter or by an allocation also ends as an unreadable profile.
        Log::Error(std::string("ProfileSerializer: unable to read the profile: ") + error.what());
        return false;
    }
}

}  // namespace grim
