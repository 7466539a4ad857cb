/*
 * Drives cloud saves and leaderboards against a local platform, frame by frame, with the save slot
 * and its metadata as files in a cloud folder. The usual path is StartPlatform, Initialize, then
 * enough frames for the connection to be verified, the sign-in to finish and the slot to be read
 * once, after which its text goes to the listeners. Profile saves reach the slot once that first
 * read is done and no conflict waits. Signing out clears the first read, so the next sign-in has
 * to read again.
 */
#include "game/player/services/PlatformGameService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Texture.h"
#include "engine/platform/TextEncoding.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ProfileSerializer.h"
#include "tests/game/player/GameServiceFixture.h"

namespace grim {
namespace {

class PlatformGameServiceTest : public test::GameServiceFixture {
protected:
    // Has to run before the frames that read the slot, or the text passes unheard. A read that
    // finds no text is recorded as an empty optional, so the size of mTexts counts finished reads.
    void Listen() {
        mLoaded = PlatformGameService::CloudSaveFileStringLoaded().Add([this](const std::optional<std::string>& iText) {
            mTexts.push_back(iText);
        });
    }
    std::filesystem::path Cloud(const std::string& iFile) const { return DataFolder::Path("cloud") / iFile; }
    // Uses EXPECT because the fatal ASSERT macros return without a value and so do not compile in
    // a function with a result.
    std::vector<uint8_t> SlotBytes() const {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(Files::ReadBytes(Cloud("QV2_Profile.slot"), bytes));
        return bytes;
    }

    std::vector<std::optional<std::string>> mTexts;
    CallbackListSubscription mLoaded;
};

TEST_F(PlatformGameServiceTest, OnceTheConnectionIsVerifiedItSignsInAndReadsTheSlotOnce) {
    // No bytes stand for a missing slot file and give no text. The bytes 61 00 62 00 are two
    // little-endian 16-bit units and give "ab"; with the last byte cut off, the lone 62 still
    // reads as "b".
    const struct {
        std::vector<uint8_t> slot;
        std::optional<std::string> text;
    } cases[] = {{{}, std::nullopt}, {{0x61, 0x00, 0x62, 0x00}, "ab"}, {{0x61, 0x00, 0x62}, std::string("ab")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot.size());
        GameContext context;
        // A context and a folder for each case keep the sign-in and the slot file of one case out
        // of the next.
        DataFolder::SetRoot(test::MakeTempFolder("service"));
        if (!c.slot.empty()) {
            ASSERT_TRUE(Files::MakeFolder(DataFolder::Path("cloud")));
            ASSERT_TRUE(Files::WriteBytes(Cloud("QV2_Profile.slot"), c.slot));
        }
        StartPlatform();
        // The fixture's list outlives a case, so it is emptied for the count of one read below.
        mTexts.clear();
        Listen();
        PlatformGameService::Initialize();
        EXPECT_FALSE(PlatformGameService::isPlayerConnected()) << "not before the connection is verified";
        // Verification, sign-in and the read take place over several frames; thirty leave room for
        // the three of them.
        Frames(30);
        EXPECT_TRUE(PlatformGameService::isPlayerConnected());
        EXPECT_TRUE(PlatformGameService::firstTimeSnapShotsLoaded());
        ASSERT_EQ(mTexts.size(), 1u);
        EXPECT_EQ(mTexts[0], c.text);
        // A further verification of a connection that stays up does not sign in or read again.
        PlatformGameService::OnNetworkStatusChanged(NetworkController::Status::Verified);
        Frames(30);
        EXPECT_EQ(mTexts.size(), 1u);
    }
}

TEST_F(PlatformGameServiceTest, ARefusedSignInReadsNothingAndLeavesTheSlotUnwritable) {
    StartPlatform(R"("gameServiceSignIn": "fail")");
    Listen();
    PlatformGameService::Initialize();
    Frames(30);
    EXPECT_FALSE(PlatformGameService::isPlayerConnected());
    // With this flag still false, a save of the profile stays local, so a refused sign-in cannot
    // overwrite a slot nobody has read.
    EXPECT_FALSE(PlatformGameService::firstTimeSnapShotsLoaded());
    EXPECT_TRUE(mTexts.empty());
}

TEST_F(PlatformGameServiceTest, TheSlotHoldsTheTextAsLittleEndianUnitsWithItsMetadata) {
    StartPlatform();
    PlatformGameService::Initialize();
    Frames(30);
    ASSERT_TRUE(PlatformGameService::isPlayerConnected());
    auto profile = PlayerProfile::Create();
    profile->scoreRecord = 12345;
    // As a double this float is about 42.7000008, which is why the metadata is compared with a
    // small tolerance.
    profile->totalPlayTimeMinutes = 42.7f;
    // The bytes c3 a9 are the UTF-8 form of one character, U+00E9. It becomes the single unit e9
    // 00, so four bytes of text make six bytes in the slot.
    PlatformGameService::TrySaveGame("ab\xc3\xa9", *profile);
    Frames(3);
    EXPECT_EQ(SlotBytes(), (std::vector<uint8_t>{0x61, 0x00, 0x62, 0x00, 0xe9, 0x00}));

    std::string metaText;
    ASSERT_TRUE(Files::ReadText(Cloud("QV2_Profile.meta.json"), metaText));
    const nlohmann::json meta = nlohmann::json::parse(metaText);
    // The number at the end is the profile's score record.
    EXPECT_EQ(meta["description"], "Main save file for player profile 12345");
    // The played time keeps its seconds.
    EXPECT_NEAR(meta["playedTimeMinutes"].get<double>(), 42.7, 1e-4);
    std::vector<uint8_t> png;
    ASSERT_TRUE(TextEncoding::Base64Decode(meta["coverImagePng"].get<std::string>(), png));
    std::string error;
    const std::shared_ptr<Texture> cover = Texture::DecodePng(png, error);
    ASSERT_TRUE(cover) << error;
    EXPECT_EQ(cover->width(), 2);
    EXPECT_EQ(cover->height(), 2);
    // In a PNG the 8 byte signature, 8 bytes of chunk length and type, width, height and bit depth
    // fill bytes 0 to 24, so the color type is byte 25. The size is checked before that byte is
    // read.
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(png[25], 2) << "RGB, 24 bits a pixel";
}

TEST_F(PlatformGameServiceTest, ScoresAreReportedOnlyWhileSignedIn) {
    StartPlatform();
    SessionStats stats(2, 0, SessionConfig());
    stats.Record(SessionStats::RecordTarget::Distance, 100.0f, SessionStats::RecordType::Normal);
    stats.Record(SessionStats::RecordTarget::Coins, 3.0f, SessionStats::RecordType::Normal);
    // The two scores must differ, or a mix-up of the two boards below would go unnoticed.
    ASSERT_GT(stats.totalScore(), stats.distanceScore());
    PlatformGameService::ReportLeaderboard(stats);
    Frames(3);
    EXPECT_TRUE(Service().Leaderboards().empty());

    PlatformGameService::Initialize();
    Frames(30);
    PlatformGameService::ReportLeaderboard(stats);
    Frames(3);
    const std::vector<LocalGameService::LeaderboardEntry> boards = Service().Leaderboards();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].id, "best-distance");
    EXPECT_EQ(boards[0].best, stats.distanceScore());
    EXPECT_EQ(boards[1].id, "best-score");
    EXPECT_EQ(boards[1].best, stats.totalScore());

    PlatformGameService::Disconnect();
    PlatformGameService::ReportLeaderboard(stats);
    Frames(3);
    // One report in total: the one made before the sign-in was not kept for later, and the one
    // after Disconnect was dropped.
    EXPECT_EQ(Service().Leaderboards()[1].reports, 1);
}

TEST_F(PlatformGameServiceTest, SigningOutForgetsTheFirstReadSoTheNextAccountIsReadBeforeWritten) {
    StartPlatform();
    Listen();
    PlatformGameService::Initialize();
    Frames(30);
    ASSERT_TRUE(PlatformGameService::firstTimeSnapShotsLoaded());
    PlatformGameService::Disconnect();
    EXPECT_FALSE(PlatformGameService::isPlayerConnected());
    EXPECT_FALSE(PlatformGameService::firstTimeSnapShotsLoaded());

    // A read still under way when the player signs out completes for nobody.
    PlatformGameService::Connect();
    // Stops at the first connected frame, while the read that follows the sign-in is still under
    // way. A fixed number of frames could let that read finish and miss the case.
    for (int i = 0; i < 30 && !PlatformGameService::isPlayerConnected(); ++i) Frame();
    ASSERT_TRUE(PlatformGameService::isPlayerConnected());
    PlatformGameService::Disconnect();
    Frames(10);
    EXPECT_FALSE(PlatformGameService::firstTimeSnapShotsLoaded());
    EXPECT_EQ(mTexts.size(), 1u);

    // Connect alone is enough to sign in and read again; Initialize is not repeated.
    PlatformGameService::Connect();
    Frames(10);
    EXPECT_TRUE(PlatformGameService::firstTimeSnapShotsLoaded());
    EXPECT_EQ(mTexts.size(), 2u);
}

TEST_F(PlatformGameServiceTest, TheSavedGameClientIsThePlatformsAndResolvingAConflictLeavesTheSlotAlone) {
    EXPECT_EQ(PlatformGameService::savedGameClient(), nullptr) << "no platform yet";
    StartPlatform();
    EXPECT_EQ(PlatformGameService::savedGameClient(), &mPlatform->gameService());
    Listen();
    PlatformGameService::Initialize();
    Frames(30);
    auto profile = PlayerProfile::Create();
    PlatformGameService::TrySaveGame("ab", *profile);
    Frames(3);
    const std::vector<uint8_t> before = SlotBytes();
    // The slot was written by the save above, so a rewrite with other content or a deletion would
    // show in the comparison.
    PlatformGameService::ResolveConflict();
    Frames(3);
    EXPECT_EQ(SlotBytes(), before);
    EXPECT_TRUE(PlatformGameService::isPlayerConnected());
    EXPECT_EQ(mTexts.size(), 1u) << "nothing read again";
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

TEST_F(PlatformGameServiceTest, ASaveWhileSignedInPutsTheSameProfileInTheSlotOnlyOnceTheSlotWasReadAndNoConflictWaits) {
    StartPlatform();
    GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    ProfileManager::profile()->scoreRecord = 4321;
    LocalLoader& loader = GameContext::State<ProfileManager::State>().mProfilePersistenceController.localLoader();
    const auto localText = [&] {
        std::string text;
        EXPECT_TRUE(Files::ReadText(loader.FilePath(LocalLoader::LoadingType::Normal), text));
        return text;
    };

    // Signed out, nothing reaches the slot.
    ASSERT_TRUE(ProfileManager::SaveActiveProfile());
    Frames(3);
    EXPECT_FALSE(Files::Exists(Cloud("QV2_Profile.slot")));

    PlatformGameService::Initialize();
    Frames(30);
    ASSERT_TRUE(PlatformGameService::firstTimeSnapShotsLoaded());
    ASSERT_TRUE(ProfileManager::SaveActiveProfile());
    Frames(3);
    const std::string saved = localText();
    // Converted back to UTF-8, the slot must match the local file character for character, so one
    // save gives both places the same text.
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(SlotBytes()), saved);
    EXPECT_NE(saved.find("<scoreRecord>4321</scoreRecord>"), std::string::npos);

    // While a cloud conflict waits for the player, saves stay local.
    ProfileManager::ProcessCloudProfile(PlayerProfile::Create());
    // The created copy has a guid of its own, so it counts as a different profile and waits for
    // the player's decision.
    ASSERT_TRUE(ProfileManager::hasProfileConflict());
    // A changed record makes the new local text differ from the saved one, so a write to the slot
    // would be seen.
    ProfileManager::profile()->scoreRecord = 5000;
    ASSERT_TRUE(ProfileManager::SaveActiveProfile());
    Frames(3);
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(SlotBytes()), saved);
    EXPECT_NE(localText(), saved);
}

TEST_F(PlatformGameServiceTest, TheSlotsTextIsComparedWithTheActiveProfileOnceRead) {
    StartPlatform();
    // No profile file: a new one, listening for the slot's text.
    ProfileManager::Initialize({});
    PlayerProfile& active = *ProfileManager::profile();
    // The two copies share a guid, and the cloud one is a month newer with distance 20 against 10.
    // That combination is applied without asking the player.
    active.totalDistance = 10;
    active.mModificationTimestamp = DateTime(2026, 1, 1);
    auto cloud = PlayerProfile::Create();
    cloud->guid = active.guid;
    cloud->totalDistance = 20;
    cloud->coins = 55;
    cloud->mModificationTimestamp = DateTime(2026, 2, 1);
    ASSERT_TRUE(Files::MakeFolder(DataFolder::Path("cloud")));
    ASSERT_TRUE(Files::WriteBytes(Cloud("QV2_Profile.slot"),
                                  TextEncoding::Utf8ToUtf16Le(ProfileSerializer().SerializeProfile(*cloud))));

    PlatformGameService::Initialize();
    Frames(30);
    ASSERT_TRUE(ProfileManager::hasProfileConflict());
    // No camera and no reload callback are needed, because this conflict opens no popup.
    ProfileManager::UpdateResolveProfileConflict({}, {});
    EXPECT_EQ(ProfileManager::profile()->coins, 55) << "the fresher copy with the longer distance";

    // A slot whose text is not a profile changes nothing.
    ASSERT_TRUE(Files::WriteBytes(Cloud("QV2_Profile.slot"), TextEncoding::Utf8ToUtf16Le("<?xml version=\"1.0\"?><nothing/>")));
    // The slot is read once per sign-in, so the new content is seen only after signing out and in
    // again.
    PlatformGameService::Disconnect();
    PlatformGameService::Connect();
    Frames(10);
    ASSERT_TRUE(PlatformGameService::firstTimeSnapShotsLoaded());
    EXPECT_FALSE(ProfileManager::hasProfileConflict());
}

}  // namespace
}  // namespace grim
