/*
 * Checks how a player profile gets to disk and back, including after damage, crashes and odd files
 * in the way. The fixture gives the controller a temporary data folder and a fake wall clock;
 * tests save profiles with different coin counts, alter or inspect the main, backup and temporary
 * files, and load again through a new controller. The coin count that comes back tells which save
 * was read, and the backup flag tells which route was taken. Captured log entries confirm that
 * fallbacks and failures are reported. Step gates stop a save halfway, so the state left on disk
 * can be studied without ending the process.
 */
#include "game/player/ProfilePersistenceController.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RegularFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextEncoding.h"
#include "game/framework/GameContext.h"
#include "game/framework/TimeManager.h"
#include "tests/game/player/ProfileRecords.h"
#include "tests/support/FakeWallClock.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using Step = LocalLoader::SaveStep;
using Type = ProfilePersistenceController::LocalProfileType;
using Result = ProfilePersistenceController::LoadResult;

// The fake clock of each test starts here, so timestamps can be compared exactly. A test that
// needs a later time moves the clock itself.
const DateTime Now(2026, 12, 27, 15, 30, 0);
const std::string Password = "Pa55wd!";
// Two hex digits per byte, so these twenty digits give a salt of ten bytes.
const std::string SaltHex = "102132435465768798a9";

// What an old build wrote: AES-256-ECB with PKCS7 padding under the PBKDF2-HMAC-SHA1 key, in Base64.
std::string EncryptLikeAnOldBuild(const std::string& iPlain) {
    std::vector<uint8_t> salt;
    // Reads one byte from each pair of digits: "10" gives 16, "21" gives 33. The digit count has
    // to be even, or the last byte would come from a single digit.
    for (size_t i = 0; i < SaltHex.size(); i += 2) salt.push_back(static_cast<uint8_t>(std::stoi(SaltHex.substr(i, 2), nullptr, 16)));
    unsigned char key[32];
    // Two rounds and 32 key bytes, the key length AES-256 takes. Rounds, hash and salt must agree
    // with what the controller derives, or the legacy file would not decrypt in the tests that
    // expect it to load.
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(Password.data(), static_cast<int>(Password.size()), salt.data(), static_cast<int>(salt.size()), 2, EVP_sha1(), 32, key), 1);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // Padding adds between 1 and 16 bytes, so 32 spare bytes are enough. A plain text of 20 bytes
    // becomes 32: one full block from the update and one padded block from the final call.
    std::vector<uint8_t> out(iPlain.size() + 32);
    int length = 0;
    int finalLength = 0;
    // ECB uses no initialisation vector, hence the null last argument. With a fixed key as well,
    // the same plain text gives the same output each time, and the legacy test compares two
    // separate encryptions on the strength of that.
    EVP_EncryptInit_ex(context, EVP_aes_256_ecb(), nullptr, key, nullptr);
    EVP_EncryptUpdate(context, out.data(), &length, reinterpret_cast<const unsigned char*>(iPlain.data()), static_cast<int>(iPlain.size()));
    // The final block goes directly after the bytes the update wrote, so the offset must be the
    // update's length and not the size of the plain text.
    EVP_EncryptFinal_ex(context, out.data() + length, &finalLength);
    EVP_CIPHER_CTX_free(context);
    // Cuts the spare room off before encoding; left in, its zero bytes would become part of the
    // Base64 text and of what is decrypted.
    out.resize(static_cast<size_t>(length + finalLength));
    return TextEncoding::Base64Encode(out);
}

// Shared ground for the tests: a data folder, an engine, a game context and a clock for each test.
// GoogleTest builds a new fixture object per test, so these members do not carry over from one
// test to the next.
class ProfilePersistenceControllerTest : public testing::Test {
protected:
    // The member initialisers run before this body, so mData already names the temporary folder
    // when it becomes the root. A controller made in a test body therefore works below that
    // folder.
    ProfilePersistenceControllerTest() { DataFolder::SetRoot(mData); }

    std::filesystem::path Folder() const { return mData / "Profile"; }
    // These names must match the ones the controller uses on disk, since the tests plant files
    // under them and look for its results there.
    std::filesystem::path Main() const { return Folder() / "PlayerProfile.qvs"; }
    std::filesystem::path Backup() const { return Folder() / "PlayerProfile.qvs.backup"; }

    // Creates missing parent folders and replaces what the file held. The stream is a temporary
    // that closes at the end of its statement, so the text is on disk when the next load opens the
    // file. Binary mode keeps line ends and zero bytes as given.
    void Put(const std::filesystem::path& iFile, const std::string& iText) const {
        std::filesystem::create_directories(iFile.parent_path());
        std::ofstream(iFile, std::ios::binary) << iText;
    }
    // Returns the raw bytes. A missing file gives an empty string rather than an error, so a
    // comparison with expected text fails instead of throwing.
    static std::string Get(const std::filesystem::path& iFile) {
        std::ifstream stream(iFile, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }
    // The coin count serves as a label: saves with 1, 2 and 3 coins can be told apart after a
    // load, whichever file they came from.
    static std::unique_ptr<PlayerProfile> WithCoins(int iCoins) {
        std::unique_ptr<PlayerProfile> profile = test::PlayedProfile();
        profile->coins = iCoins;
        return profile;
    }
    // The temporary files of saves in the profile folder.
    int TemporaryFiles() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            // A search that may only match at position 0 is a test for a prefix. It counts the
            // plain temporary name as well as names with a suffix, and the comparison adds 1 or 0.
            count += entry.path().filename().string().rfind("PlayerProfile.qvs.tmp", 0) == 0;
        }
        return count;
    }
    // What a new process finds on the disk.
    static ProfileLoadRequest LoadAfresh() { return ProfilePersistenceController().LoadProfile(); }

    std::filesystem::path mData = test::MakeTempFolder("data");
    Engine mEngine;
    GameContext mContext;
    // The clock stands still until a test changes utcTicks, so two saves in a row get the same
    // timestamp.
    test::FakeWallClock mClock{Now.UtcTicks(), 0};
};

TEST_F(ProfilePersistenceControllerTest, SavingTwiceKeepsTheFirstTextAsTheBackup) {
    ProfilePersistenceController controller;
    const auto first = WithCoins(10);
    const auto second = WithCoins(20);
    ASSERT_TRUE(controller.SaveProfile(*first, true));
    // The first save finds no main file to rotate, so no backup may appear yet.
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    const std::string firstText = Get(Main());
    ASSERT_TRUE(controller.SaveProfile(*second, true));
    // Compared byte for byte: the backup is the former main file itself, not a profile serialised
    // again.
    EXPECT_EQ(Get(Backup()), firstText);
    EXPECT_NE(Get(Main()).find("<coins>20</coins>"), std::string::npos);
    EXPECT_EQ(TemporaryFiles(), 0);
    // The text is UTF-8 without a byte-order mark, beginning with the declaration.
    EXPECT_EQ(Get(Main()).rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u);

    const ProfileLoadRequest request = LoadAfresh();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_FALSE(request.isBackup);
    EXPECT_EQ(request.profile->coins, 20);
}

// Guards against values that change in a round trip, such as rounded numbers or reordered
// elements. The clock does not move between the two saves, so the new timestamp cannot make the
// texts differ.
TEST_F(ProfilePersistenceControllerTest, SaveLoadSaveGivesTheSameBytes) {
    {
        ProfilePersistenceController controller;
        ASSERT_TRUE(controller.SaveProfile(*test::PlayedProfile(), true));
    }
    const std::string saved = Get(Main());
    ProfileLoadRequest request = LoadAfresh();
    ASSERT_NE(request.profile, nullptr);
    ProfilePersistenceController controller;
    ASSERT_TRUE(controller.SaveProfile(*request.profile, true));
    EXPECT_EQ(Get(Main()), saved);
}

TEST_F(ProfilePersistenceControllerTest, EachSaveStampsTheTimeAndAddsThePlayTimeSinceThePreviousOne) {
    ProfilePersistenceController controller;
    // Not const, because saving writes the timestamp and the play time into the profile it is
    // given, and the test reads them there.
    PlayerProfile profile;
    // 90 seconds since startup and no earlier save: 90 / 60 adds 1.5 minutes to a total of 0.
    TimeManager::SetRealTimeSinceStartup(90.0f);
    ASSERT_TRUE(controller.SaveProfile(profile, true));
    EXPECT_FLOAT_EQ(profile.totalPlayTimeMinutes, 1.5f);
    EXPECT_EQ(profile.mModificationTimestamp, Now);
    // Wall clock and time since startup are moved separately, since the timestamp follows the
    // first and the play time the second.
    mClock.utcTicks += TimeSpan::TicksPerMinute;
    // Only the 60 seconds since the previous save count: 1.5 + 1 = 2.5. Adding the whole 150
    // seconds again would give 4.
    TimeManager::SetRealTimeSinceStartup(150.0f);
    ASSERT_TRUE(controller.SaveProfile(profile, true));
    EXPECT_FLOAT_EQ(profile.totalPlayTimeMinutes, 2.5f);
    EXPECT_EQ(profile.mModificationTimestamp, Now.AddMinutes(1));
}

// A stop before each step of the third save, as a crash would leave the files.
class ProfileSaveCrashTest : public ProfilePersistenceControllerTest, public testing::WithParamInterface<Step> {};

TEST_P(ProfileSaveCrashTest, AStopBeforeAnyStepLeavesTheLastOrThePreviousState) {
    {
        ProfilePersistenceController controller;
        // Two whole saves first, so that the interrupted one meets both files: main with 2 coins,
        // backup with 1.
        ASSERT_TRUE(controller.SaveProfile(*WithCoins(1), true));
        ASSERT_TRUE(controller.SaveProfile(*WithCoins(2), true));
        // The gate is asked before each step, and false ends the save there. Stopped at
        // WriteTemporary, main still holds 2; at RotateToBackup, main holds 2 beside a temporary
        // file with 3; at MoveIntoPlace, 2 has moved to the backup and 3 exists only in the
        // temporary file.
        controller.localLoader().SetStepGate([](Step iStep) { return iStep != GetParam(); });
        LogCapture log;
        EXPECT_FALSE(controller.SaveProfile(*WithCoins(3), true));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to save local profile with exception message:\n"));
    }
    const ProfileLoadRequest request = LoadAfresh();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    // Before the move into place the main file is gone, and the flushed temporary file holds the
    // newest save whole: it is taken, with no notice, and becomes the main file. Otherwise the main
    // file still holds the previous save.
    const bool betweenTheRenames = GetParam() == Step::MoveIntoPlace;
    EXPECT_EQ(request.profile->coins, betweenTheRenames ? 3 : 2);
    EXPECT_FALSE(request.isBackup);
    // Holds for the third step too, because the load above has already given the temporary file
    // the main name. The save below then has a main file to rotate.
    EXPECT_TRUE(std::filesystem::exists(Main()));

    // The next save recovers: the new text in place, a good backup beside it, no temporary file.
    ProfilePersistenceController controller;
    // Rotates whatever the load left as main, which is why the backup is expected to hold 3 coins
    // in one case and 2 in the others.
    ASSERT_TRUE(controller.SaveProfile(*WithCoins(4), true));
    EXPECT_EQ(LoadAfresh().profile->coins, 4);
    std::unique_ptr<PlayerProfile> backup;
    EXPECT_EQ(controller.GetLocalProfile(Type::Backup, backup), Result::Ok);
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->coins, betweenTheRenames ? 3 : 2) << "the previous save, rotated or kept";
    EXPECT_EQ(TemporaryFiles(), 0);
}

// Runs the test once per step named here. A step added to the enumeration is not covered until it
// is listed too.
INSTANTIATE_TEST_SUITE_P(EveryStep, ProfileSaveCrashTest, testing::Values(Step::WriteTemporary, Step::RotateToBackup, Step::MoveIntoPlace));

TEST_F(ProfilePersistenceControllerTest, ADamagedMainFileFallsBackToTheBackupAndTheBackupIsKept) {
    const std::string good = ProfileSerializer().SerializeProfile(*WithCoins(77));
    struct Case {
        const char* name;
        std::string main;
        Result reason;
    };
    // The reasons follow how far reading gets: no bytes count as a missing file, bytes that are
    // not XML as corrupted, and XML that does not yield a profile as unable to serialise. The
    // binary text needs its explicit length, as it starts with a zero byte that would otherwise
    // end it at once.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), Result::UnableToSerialize},
        {"empty", "", Result::FileMissing},
        {"binary", std::string("\x00\xFF\x13\x37\x80\x01", 6), Result::FileCorrupted},
        {"not XML", "coins = 77\n", Result::FileCorrupted},
        {"XML of another document", "<?xml version=\"1.0\"?><Settings/>", Result::UnableToSerialize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written anew in each pass, because the saves at the end of the previous
        // pass have changed them.
        Put(Main(), c.main);
        Put(Backup(), good);
        ProfilePersistenceController controller;
        std::unique_ptr<PlayerProfile> main;
        // Asking for one named file does not fall back, so the main file's own reason shows here.
        // LoadProfile below then turns to the backup.
        EXPECT_EQ(controller.GetLocalProfile(Type::Normal, main), c.reason);
        const ProfileLoadRequest request = controller.LoadProfile();
        ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
        EXPECT_TRUE(request.isBackup);
        EXPECT_EQ(request.profile->coins, 77);

        // The damaged main file is replaced; the backup, the player's good copy, stays.
        request.profile->coins = 78;
        ASSERT_TRUE(controller.SaveProfile(*request.profile, true));
        // An ordinary rotation would have put the damaged text over the only good copy. The 78
        // coins must go into the main file without touching the backup.
        EXPECT_EQ(Get(Backup()), good);
        EXPECT_EQ(LoadAfresh().profile->coins, 78);
        // From then on saves rotate as usual.
        ASSERT_TRUE(controller.SaveProfile(*request.profile, true));
        // Main is now a good file with 78 coins, so the second save may rotate it and the old 77
        // is given up.
        EXPECT_NE(Get(Backup()).find("<coins>78</coins>"), std::string::npos);
    }
}

TEST_F(ProfilePersistenceControllerTest, AMissingMainFileLoadsTheBackupAndNeitherFileFailsWithTheMainReason) {
    Put(Backup(), ProfileSerializer().SerializeProfile(*WithCoins(5)));
    ProfileLoadRequest request = LoadAfresh();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_TRUE(request.isBackup);
    EXPECT_EQ(request.profile->coins, 5);
    EXPECT_EQ(request.ToString(), "ProfileLoadRequest (Local): Profile is loaded Status: Completed ");

    // A letter where a number belongs makes the main file fail as XML without a profile, while the
    // empty backup would fail as FileMissing. The two reasons differ, so the check below shows
    // that the main file's reason is reported.
    Put(Main(), "<?xml version=\"1.0\"?><PlayerProfile><coins>x</coins></PlayerProfile>");
    Put(Backup(), "");
    request = LoadAfresh();
    EXPECT_EQ(request.status, ProfileLoadRequest::Status::Failed);
    EXPECT_EQ(request.failReason, Result::UnableToSerialize);
    EXPECT_EQ(request.profile, nullptr);
    EXPECT_EQ(request.ToString(), "ProfileLoadRequest (Local): Profile is null Status: Failed Fail Reason : UnableToSerialize");
}

// A text larger than a start reads back would make every later start refuse the main file.
TEST_F(ProfilePersistenceControllerTest, AFailedWriteReturnsFalseIsLoggedAndLeavesBothFiles) {
    ProfilePersistenceController controller;
    ASSERT_TRUE(controller.SaveProfile(*WithCoins(1), true));
    ASSERT_TRUE(controller.SaveProfile(*WithCoins(2), true));
    const std::unique_ptr<PlayerProfile> huge = WithCoins(3);
    // The guid alone fills the limit, so the elements around it push the text over. The refusal
    // has to come before the rotation, or the good save with 2 coins would already have left its
    // place.
    huge->guid = std::string(RegularFile::MaxDataBytes, 'g');
    LogCapture log;
    EXPECT_FALSE(controller.SaveProfile(*huge, true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to save local profile with exception message:\nthe profile's text of "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a start can read; " + Main().string() + " and its backup stay as they are"));
    EXPECT_NE(Get(Main()).find("<coins>2</coins>"), std::string::npos);
    EXPECT_NE(Get(Backup()).find("<coins>1</coins>"), std::string::npos);
    EXPECT_EQ(TemporaryFiles(), 0);
    // Within the limit it lands and reads back.
    const std::string text = ProfileSerializer().SerializeProfile(*WithCoins(3));
    // Leaves about 1000 bytes of room. The text's size already includes the short guid being
    // replaced, so the result is smaller still by that guid's length, and the size check below
    // allows 1100 for it.
    huge->guid = std::string(RegularFile::MaxDataBytes - text.size() - 1000, 'g');
    ASSERT_TRUE(controller.SaveProfile(*huge, true));
    EXPECT_GT(std::filesystem::file_size(Main()), RegularFile::MaxDataBytes - 1100);
    EXPECT_EQ(LoadAfresh().profile->guid.size(), huge->guid.size());
}

// Whatever stands at a name the save uses (a folder, a file, a link to a file outside the data
// folder), the save lands, nothing is written through a link, and a link is never moved onto.
TEST_F(ProfilePersistenceControllerTest, ASaveLandsWhateverStandsAtTheNamesItUses) {
    enum class What { Folder, File, Link };
    struct Case {
        const char* name;
        const char* file;
        What what;
    };
    const Case cases[] = {
        {"a folder at the backup's name", "PlayerProfile.qvs.backup", What::Folder},
        {"a link at the backup's name", "PlayerProfile.qvs.backup", What::Link},
        {"a folder at the old temporary name", "PlayerProfile.qvs.tmp", What::Folder},
        {"a link at the old temporary name", "PlayerProfile.qvs.tmp", What::Link},
        {"a file at the old temporary name", "PlayerProfile.qvs.tmp", What::File},
        {"a link at a temporary name", "PlayerProfile.qvs.tmp-abcd1234", What::Link},
        {"a link at the main file's name", "PlayerProfile.qvs", What::Link},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder, so links, folders and backups of the previous
        // case cannot affect it.
        std::filesystem::remove_all(Folder());
        // The target lies in a temporary folder of its own, so a change to it can only come from
        // writing through the link.
        const std::filesystem::path outside = test::MakeTempFolder("outside") / "victim.txt";
        Put(outside, "not the game's");
        {
            ProfilePersistenceController controller;
            ASSERT_TRUE(controller.SaveProfile(*WithCoins(1), true));
        }
        const std::filesystem::path at = Folder() / c.file;
        // For the main file's case this deletes the save just made, so that the link can take its
        // name. Where nothing stands at the name it does nothing.
        std::filesystem::remove(at);
        // The folder is given content, so a plain remove cannot delete it; it must still be there,
        // with its content, after the saves.
        if (c.what == What::Folder) std::filesystem::create_directories(at / "inside");
        if (c.what == What::File) Put(at, "left by an older build");
        if (c.what == What::Link) std::filesystem::create_symlink(outside, at);

        ProfilePersistenceController controller;
        LogCapture log;
        // The first save meets the obstacle and the second runs on what the first left. A good
        // rotation then ends with 3 coins in main and 2 in the backup.
        for (int coins = 2; coins <= 3; ++coins) ASSERT_TRUE(controller.SaveProfile(*WithCoins(coins), true)) << coins;
        // A link at the main name is read before it is replaced, and its target is not a profile,
        // so an error is due. The other obstacles must not cause one.
        if (std::string(c.file) == "PlayerProfile.qvs") {
            EXPECT_TRUE(log.Contains(LogLevel::Error, Main().string() + " does not read as a profile")) << "the link's target is no profile";
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
        EXPECT_EQ(Get(outside), "not the game's") << "nothing is written through a link";
        EXPECT_FALSE(std::filesystem::is_symlink(Main()));
        const ProfileLoadRequest request = LoadAfresh();
        ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
        EXPECT_FALSE(request.isBackup);
        EXPECT_EQ(request.profile->coins, 3);
        if (c.what == What::Folder) {
            EXPECT_TRUE(std::filesystem::is_directory(at / "inside")) << "a folder is left as it is";
        }
        // Links at the main and backup names are left out because the save puts its own files
        // there, replacing the link itself. Other names are not the save's to take.
        if (c.what == What::Link && std::string(c.file) != "PlayerProfile.qvs" && std::string(c.file) != "PlayerProfile.qvs.backup") {
            EXPECT_TRUE(std::filesystem::is_symlink(at)) << "a link at a temporary name is left untouched";
        }
        // A file cannot be renamed onto a folder, so here the rotation fails and only a warning
        // follows. In the other cases the second save must have left the 2 coins in the backup.
        if (std::string(c.file) == "PlayerProfile.qvs.backup" && c.what == What::Folder) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "the main file is replaced all the same and the old backup stays"));
        } else {
            EXPECT_NE(Get(Backup()).find("<coins>2</coins>"), std::string::npos) << "the rotation keeps the previous save";
        }
        if (c.what == What::File) {
            EXPECT_FALSE(std::filesystem::exists(at)) << "a stale temporary file is removed";
        }
    }
}

// A stop between the save's two renames: the main file gone, the backup holding the previous save,
// the temporary file flushed whole. What the next start takes, and what it says.
TEST_F(ProfilePersistenceControllerTest, AStartAfterAStopBetweenTheRenamesTakesTheNewestSaveThatReadsWhole) {
    struct Case {
        const char* name;
        // Alters the temporary file after the interrupted save and before the load, so that each
        // case differs in this one point.
        std::function<void(const std::filesystem::path& iTemporary)> change;
        int coins;
        bool backup;
        const char* logged;
    };
    const Case cases[] = {
        {"whole", [](const std::filesystem::path&) {}, 3, false, "the profile was read from the save in progress "},
        {"torn", [](const std::filesystem::path& iTemporary) { std::filesystem::resize_file(iTemporary, 300); }, 2, true,
         " is not a whole save; it is not taken"},
        {"older than the backup",
         [this](const std::filesystem::path& iTemporary) {
             // Ten minutes before the start of the clock is older than any backup here, though the
             // clock gains a minute per pass. The file reads whole, so only its timestamp can rule
             // it out; 9 coins would show that it was taken.
             std::unique_ptr<PlayerProfile> older = WithCoins(9);
             older->mModificationTimestamp = Now.AddMinutes(-10);
             std::string text = ProfileSerializer().SerializeProfile(*older);
             Put(iTemporary, text);
         },
         2, true, "the profile was read from the backup "},
        {"a link", [](const std::filesystem::path& iTemporary) {
             // Two levels up is the data folder, outside the profile folder. The link leads to a
             // whole and newer save, so a refusal can only be due to its being a link.
             const std::filesystem::path aside = iTemporary.parent_path().parent_path() / "aside.qvs";
             std::filesystem::rename(iTemporary, aside);
             std::filesystem::create_symlink(aside, iTemporary);
         }, 2, true, "the profile was read from the backup "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Folder());
        {
            ProfilePersistenceController controller;
            ASSERT_TRUE(controller.SaveProfile(*WithCoins(1), true));
            ASSERT_TRUE(controller.SaveProfile(*WithCoins(2), true));
            // Makes the third save a minute newer than the second. The choice between temporary
            // file and backup depends on the timestamps, and with the clock still they would be
            // equal.
            mClock.utcTicks += TimeSpan::TicksPerMinute;
            controller.localLoader().SetStepGate([](Step iStep) { return iStep != Step::MoveIntoPlace; });
            EXPECT_FALSE(controller.SaveProfile(*WithCoins(3), true));
        }
        ASSERT_FALSE(std::filesystem::exists(Main()));
        std::filesystem::path temporary;
        // The suffix after the dash is not known to the test, so the file is found by its prefix.
        // The assertion below stops the case if the save left none.
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            if (entry.path().filename().string().rfind("PlayerProfile.qvs.tmp-", 0) == 0) temporary = entry.path();
        }
        ASSERT_FALSE(temporary.empty());
        c.change(temporary);

        LogCapture log;
        const ProfileLoadRequest request = LoadAfresh();
        ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
        EXPECT_EQ(request.profile->coins, c.coins);
        EXPECT_EQ(request.isBackup, c.backup) << "the notice of a corrupted file shows only for the backup";
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        // After a load from the backup the main file stays missing until the next save; only a
        // temporary file that is accepted gets the main name.
        EXPECT_EQ(std::filesystem::exists(Main()), !c.backup) << "a save taken becomes the main file";
    }
}

// Every unreadable main file is named, with the reason, before the backup is used.
TEST_F(ProfilePersistenceControllerTest, AnUnreadableMainFileIsLoggedByNameBeforeTheBackupIsUsed) {
    const std::string good = ProfileSerializer().SerializeProfile(*WithCoins(77));
    std::string utf16;
    std::string utf32;
    // The profile text is ASCII, so zero bytes after each character are enough to make
    // little-endian UTF-16 and UTF-32. The big-endian form below puts the zero byte first.
    for (const char character : good) {
        utf16 += std::string{character, '\0'};
        utf32 += std::string{character, '\0', '\0', '\0'};
    }
    std::string utf16BigEndian;
    for (const char character : good) utf16BigEndian += std::string{'\0', character};
    struct Case {
        const char* name;
        std::string main;
        const char* why;
    };
    // Texts with zero bytes are built with an explicit length or from strings, as a plain literal
    // would end at the first zero. The legacy text is well formed but has no password or salt to
    // open it, so it is reported like any unreadable file.
    const std::vector<Case> cases = {
        {"empty", "", " is empty"},
        {"one byte", "<", "is neither XML nor the legacy encrypted form"},
        {"zeroed", std::string(4096, '\0'), "is neither XML nor the legacy encrypted form"},
        {"binary", std::string("\x00\xFF\x13\x37\x80\x01", 6), "is neither XML nor the legacy encrypted form"},
        {"UTF-16", utf16, "is neither XML nor the legacy encrypted form"},
        {"UTF-16 with its mark", "\xFF\xFE" + utf16, "is neither XML nor the legacy encrypted form"},
        {"UTF-16 big-endian with its mark", "\xFE\xFF" + utf16BigEndian, "is neither XML nor the legacy encrypted form"},
        {"UTF-32", utf32, "is neither XML nor the legacy encrypted form"},
        {"UTF-32 with its mark", std::string("\xFF\xFE\x00\x00", 4) + utf32, "is neither XML nor the legacy encrypted form"},
        {"legacy text without the password settings", EncryptLikeAnOldBuild(good), "is neither XML nor the legacy encrypted form"},
        {"truncated", good.substr(0, good.size() / 2), "its XML is not a profile of this form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Main(), c.main);
        Put(Backup(), good);
        LogCapture log;
        const ProfileLoadRequest request = LoadAfresh();
        ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
        EXPECT_TRUE(request.isBackup);
        // Both start at the number of entries, which no index reaches. If no error names the main
        // file with its reason, named stays there and cannot be less than backupUsed, so the check
        // fails.
        size_t named = log.entries().size();
        size_t backupUsed = log.entries().size();
        for (size_t index = 0; index < log.entries().size(); ++index) {
            const LogEntry& entry = log.entries()[index];
            if (entry.level == LogLevel::Error && entry.message.find(Main().string()) != std::string::npos &&
                entry.message.find(c.why) != std::string::npos) {
                // Keeps the earliest matching error, since the main file may be reported more than
                // once.
                named = std::min(named, index);
            }
            if (entry.message.find("the profile was read from the backup " + Backup().string()) != std::string::npos) backupUsed = index;
        }
        EXPECT_LT(named, backupUsed) << "an error naming " << Main() << " and why, before the backup is read";
    }
}

TEST_F(ProfilePersistenceControllerTest, AFolderThatCannotBeMadeFailsTheLoadWithoutThrowing) {
    // A plain file takes the folder's name, so the folder can be neither opened nor created. The
    // load must answer with a failed request and the later save with false, both without an
    // exception.
    Put(mData / "Profile", "a file where the folder should be");
    ProfilePersistenceController controller;
    LogCapture log;
    const ProfileLoadRequest request = controller.LoadProfile();
    EXPECT_EQ(request.status, ProfileLoadRequest::Status::Failed);
    EXPECT_EQ(request.profile, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ProfilePersistenceController: unable to open the profile folder: "));
    EXPECT_FALSE(controller.SaveProfile(*WithCoins(1), true));
}

TEST_F(ProfilePersistenceControllerTest, AByteOrderMarkReadsAsIfItWereAbsent) {
    const std::string text = ProfileSerializer().SerializeProfile(*WithCoins(31));
    // The three bytes of the UTF-8 mark come before the declaration. A check for XML that looks
    // only at the first character would take this text for something else.
    Put(Main(), "\xEF\xBB\xBF" + text);
    ProfileLoadRequest request = LoadAfresh();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_FALSE(request.isBackup);
    EXPECT_EQ(request.profile->coins, 31);
    // The cloud text goes through a different entry point, so skipping the mark is checked there
    // as well.
    request = ProfilePersistenceController().ParseCloudFile("\xEF\xBB\xBF" + text);
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_EQ(request.profile->coins, 31);
}

TEST_F(ProfilePersistenceControllerTest, AHandWrittenMinimalFileInTheDataFolderLoadsWithItsValues) {
    // The text comes from a fixture and not from the serialiser, so a mistake shared by writing
    // and reading, such as a wrong element name, would show here.
    Put(Main(), test::ReadFixture("MinimalProfile.qvs"));
    const ProfileLoadRequest request = LoadAfresh();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_FALSE(request.isBackup);
    EXPECT_EQ(request.profile->guid, "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    EXPECT_EQ(request.profile->coins, 1500);
    EXPECT_EQ(request.profile->scoreRecord, 4200);
    EXPECT_EQ(request.profile->tutorialState, TutorialController::TutorialState::Shop);
    EXPECT_EQ(request.profile->activeCharacterAvatar, "Marla");
    EXPECT_EQ(request.profile->monsterCharges, 0) << "a missing element keeps the constructor's value";
}

TEST_F(ProfilePersistenceControllerTest, TheLegacyTwinOfTheMinimalFileLoadsWithTheSettingsPasswordAndSalt) {
    const std::string minimal = test::ReadFixture("MinimalProfile.qvs");
    Put(Main(), EncryptLikeAnOldBuild(minimal));
    // The backup holds a different coin count, so a silent fallback would give 9 instead of the
    // 1500 expected from the legacy file.
    Put(Backup(), ProfileSerializer().SerializeProfile(*WithCoins(9)));
    Platform platform(mEngine.time(), true);
    // Password and salt come from the platform's settings and have to be set before the load,
    // which needs them to derive the key.
    platform.settings().Set(SettingKey::LegacyProfilePassword, Password);
    platform.settings().Set(SettingKey::LegacyProfileSalt, SaltHex);
    ProfilePersistenceController controller;
    ProfileLoadRequest request = controller.LoadProfile();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_FALSE(request.isBackup);
    EXPECT_EQ(request.profile->coins, 1500);
    EXPECT_EQ(request.profile->guid, "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    EXPECT_EQ(request.profile->tutorialState, TutorialController::TutorialState::Shop);

    // The next save writes plain XML: the old form is never written.
    ASSERT_TRUE(controller.SaveProfile(*request.profile, true));
    EXPECT_FALSE(ProfilePersistenceController::CheckFileEncrypted(Get(Main())));
    // The legacy file was read successfully, so it counts as good and is rotated unchanged.
    // Encrypting the same text again gives the same bytes to compare with.
    EXPECT_EQ(Get(Backup()), EncryptLikeAnOldBuild(minimal));
}

TEST_F(ProfilePersistenceControllerTest, WithoutPasswordAndSaltALegacyFileIsUnreadableAndTheBackupIsTaken) {
    Put(Main(), EncryptLikeAnOldBuild(test::ReadFixture("MinimalProfile.qvs")));
    Put(Backup(), ProfileSerializer().SerializeProfile(*WithCoins(9)));
    Platform platform(mEngine.time(), true);
    struct Case {
        const char* name;
        std::string password;
        std::string salt;
    };
    // A missing password, a missing salt and a key derived from the wrong password must all end as
    // FileCorrupted, with the backup's 9 coins loaded.
    for (const Case& c : {Case{"empty", "", ""}, Case{"no salt", Password, ""}, Case{"wrong password", "Pa55wd?", SaltHex}}) {
        SCOPED_TRACE(c.name);
        platform.settings().Set(SettingKey::LegacyProfilePassword, c.password);
        platform.settings().Set(SettingKey::LegacyProfileSalt, c.salt);
        LogCapture log;
        ProfilePersistenceController controller;
        std::unique_ptr<PlayerProfile> main;
        EXPECT_EQ(controller.GetLocalProfile(Type::Normal, main), Result::FileCorrupted);
        const ProfileLoadRequest request = controller.LoadProfile();
        ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
        EXPECT_TRUE(request.isBackup);
        EXPECT_EQ(request.profile->coins, 9);
        // In the second case the real password is set while the load fails, which is when a
        // message could carry it, so each entry's text is searched.
        for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find(Password), std::string::npos) << "no secret is logged";
    }
}

TEST_F(ProfilePersistenceControllerTest, ACloudTextIsReadAsAFileIs) {
    struct Case {
        const char* name;
        std::string text;
        ProfileLoadRequest::Status status;
        Result reason;
    };
    // The reasons match those for files: empty text counts as missing, text that is neither XML
    // nor decryptable as corrupted, and XML with a wrong value as unable to serialise.
    const std::vector<Case> cases = {
        {"a profile", ProfileSerializer().SerializeProfile(*WithCoins(3)), ProfileLoadRequest::Status::Completed, Result::Ok},
        {"empty", "", ProfileLoadRequest::Status::Failed, Result::FileMissing},
        {"not decryptable", "bm90IGEgcHJvZmlsZQ==", ProfileLoadRequest::Status::Failed, Result::FileCorrupted},
        {"not a profile", "<?xml version=\"1.0\"?><PlayerProfile><keys>k</keys></PlayerProfile>", ProfileLoadRequest::Status::Failed, Result::UnableToSerialize},
    };
    ProfilePersistenceController controller;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileLoadRequest request = controller.ParseCloudFile(c.text);
        EXPECT_EQ(request.type, ProfileLoadRequest::Type::Cloud);
        EXPECT_EQ(request.status, c.status);
        // A profile is present exactly when the status is Completed, so callers may rely on the
        // status before they use the pointer.
        EXPECT_EQ(request.profile != nullptr, c.status == ProfileLoadRequest::Status::Completed);
        if (c.status == ProfileLoadRequest::Status::Failed) {
            EXPECT_EQ(request.failReason, c.reason);
        }
    }
    // Four texts were parsed, one of them a whole profile, and none may be stored: taking over a
    // cloud profile needs a separate save.
    EXPECT_FALSE(std::filesystem::exists(Main())) << "reading the cloud text touches no file";
}

}  // namespace
}  // namespace grim
