#include "game/player/ProfilePersistenceController.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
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

const DateTime Now(2026, 12, 27, 15, 30, 0);
const std::string Password = "Pa55wd!";
const std::string SaltHex = "102132435465768798a9";

// What an old build wrote: AES-256-ECB with PKCS7 padding under the PBKDF2-HMAC-SHA1 key, in Base64.
std::string EncryptLikeAnOldBuild(const std::string& iPlain) {
    std::vector<uint8_t> salt;
    for (size_t i = 0; i < SaltHex.size(); i += 2) salt.push_back(static_cast<uint8_t>(std::stoi(SaltHex.substr(i, 2), nullptr, 16)));
    unsigned char key[32];
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(Password.data(), static_cast<int>(Password.size()), salt.data(), static_cast<int>(salt.size()), 2, EVP_sha1(), 32, key), 1);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::vector<uint8_t> out(iPlain.size() + 32);
    int length = 0;
    int finalLength = 0;
    EVP_EncryptInit_ex(context, EVP_aes_256_ecb(), nullptr, key, nullptr);
    EVP_EncryptUpdate(context, out.data(), &length, reinterpret_cast<const unsigned char*>(iPlain.data()), static_cast<int>(iPlain.size()));
    EVP_EncryptFinal_ex(context, out.data() + length, &finalLength);
    EVP_CIPHER_CTX_free(context);
    out.resize(static_cast<size_t>(length + finalLength));
    return TextEncoding::Base64Encode(out);
}

class ProfilePersistenceControllerTest : public testing::Test {
protected:
    ProfilePersistenceControllerTest() { DataFolder::SetRoot(mData); }

    std::filesystem::path Folder() const { return mData / "Profile"; }
    std::filesystem::path Main() const { return Folder() / "PlayerProfile.qvs"; }
    std::filesystem::path Backup() const { return Folder() / "PlayerProfile.qvs.backup"; }

    void Put(const std::filesystem::path& iFile, const std::string& iText) const {
        std::filesystem::create_directories(iFile.parent_path());
        std::ofstream(iFile, std::ios::binary) << iText;
    }
    static std::string Get(const std::filesystem::path& iFile) {
        std::ifstream stream(iFile, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }
    static std::unique_ptr<PlayerProfile> WithCoins(int iCoins) {
        std::unique_ptr<PlayerProfile> profile = test::PlayedProfile();
        profile->coins = iCoins;
        return profile;
    }
    // What a new process finds on the disk.
    static ProfileLoadRequest LoadAfresh() { return ProfilePersistenceController().LoadProfile(); }

    std::filesystem::path mData = test::MakeTempFolder("data");
    Engine mEngine;
    GameContext mContext;
    test::FakeWallClock mClock{Now.UtcTicks(), 0};
};

TEST_F(ProfilePersistenceControllerTest, SavingTwiceKeepsTheFirstTextAsTheBackup) {
    ProfilePersistenceController controller;
    const auto first = WithCoins(10);
    const auto second = WithCoins(20);
    ASSERT_TRUE(controller.SaveProfile(*first, true));
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    const std::string firstText = Get(Main());
    ASSERT_TRUE(controller.SaveProfile(*second, true));
    EXPECT_EQ(Get(Backup()), firstText);
    EXPECT_NE(Get(Main()).find("<coins>20</coins>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "PlayerProfile.qvs.tmp"));
    // The text is UTF-8 without a byte-order mark, beginning with the declaration.
    EXPECT_EQ(Get(Main()).rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u);

    const ProfileLoadRequest request = LoadAfresh();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_FALSE(request.isBackup);
    EXPECT_EQ(request.profile->coins, 20);
}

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
    PlayerProfile profile;
    TimeManager::SetRealTimeSinceStartup(90.0f);
    ASSERT_TRUE(controller.SaveProfile(profile, true));
    EXPECT_FLOAT_EQ(profile.totalPlayTimeMinutes, 1.5f);
    EXPECT_EQ(profile.mModificationTimestamp, Now);
    mClock.utcTicks += TimeSpan::TicksPerMinute;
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
        ASSERT_TRUE(controller.SaveProfile(*WithCoins(1), true));
        ASSERT_TRUE(controller.SaveProfile(*WithCoins(2), true));
        controller.localLoader().SetStepGate([](Step iStep) { return iStep != GetParam(); });
        LogCapture log;
        EXPECT_FALSE(controller.SaveProfile(*WithCoins(3), true));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to save local profile with exception message:\n"));
    }
    const ProfileLoadRequest request = LoadAfresh();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    // Before the move into place the main file is gone only after the rotation: the backup holds
    // the previous save; otherwise the main file still holds it.
    EXPECT_EQ(request.profile->coins, 2);
    EXPECT_EQ(request.isBackup, GetParam() == Step::MoveIntoPlace);

    // The next save recovers: the new text in place, a good backup beside it.
    ProfilePersistenceController controller;
    ASSERT_TRUE(controller.SaveProfile(*WithCoins(4), true));
    EXPECT_EQ(LoadAfresh().profile->coins, 4);
    std::unique_ptr<PlayerProfile> backup;
    EXPECT_EQ(controller.GetLocalProfile(Type::Backup, backup), Result::Ok);
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->coins, 2) << "the previous save, rotated or kept";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, ProfileSaveCrashTest, testing::Values(Step::WriteTemporary, Step::RotateToBackup, Step::MoveIntoPlace));

TEST_F(ProfilePersistenceControllerTest, ADamagedMainFileFallsBackToTheBackupAndTheBackupIsKept) {
    const std::string good = ProfileSerializer().SerializeProfile(*WithCoins(77));
    struct Case {
        const char* name;
        std::string main;
        Result reason;
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), Result::UnableToSerialize},
        {"empty", "", Result::FileMissing},
        {"binary", std::string("\x00\xFF\x13\x37\x80\x01", 6), Result::FileCorrupted},
        {"not XML", "coins = 77\n", Result::FileCorrupted},
        {"XML of another document", "<?xml version=\"1.0\"?><Settings/>", Result::UnableToSerialize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Main(), c.main);
        Put(Backup(), good);
        ProfilePersistenceController controller;
        std::unique_ptr<PlayerProfile> main;
        EXPECT_EQ(controller.GetLocalProfile(Type::Normal, main), c.reason);
        const ProfileLoadRequest request = controller.LoadProfile();
        ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
        EXPECT_TRUE(request.isBackup);
        EXPECT_EQ(request.profile->coins, 77);

        // The damaged main file is replaced; the backup, the player's good copy, stays.
        request.profile->coins = 78;
        ASSERT_TRUE(controller.SaveProfile(*request.profile, true));
        EXPECT_EQ(Get(Backup()), good);
        EXPECT_EQ(LoadAfresh().profile->coins, 78);
        // From then on saves rotate as usual.
        ASSERT_TRUE(controller.SaveProfile(*request.profile, true));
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

    Put(Main(), "<?xml version=\"1.0\"?><PlayerProfile><coins>x</coins></PlayerProfile>");
    Put(Backup(), "");
    request = LoadAfresh();
    EXPECT_EQ(request.status, ProfileLoadRequest::Status::Failed);
    EXPECT_EQ(request.failReason, Result::UnableToSerialize);
    EXPECT_EQ(request.profile, nullptr);
    EXPECT_EQ(request.ToString(), "ProfileLoadRequest (Local): Profile is null Status: Failed Fail Reason : UnableToSerialize");
}

TEST_F(ProfilePersistenceControllerTest, AFailedWriteReturnsFalseIsLoggedAndLeavesBothFiles) {
    ProfilePersistenceController controller;
    ASSERT_TRUE(controller.SaveProfile(*WithCoins(1), true));
    ASSERT_TRUE(controller.SaveProfile(*WithCoins(2), true));
    // A folder where the temporary file must go: the write fails even for the superuser.
    std::filesystem::create_directories(Folder() / "PlayerProfile.qvs.tmp" / "blocker");
    LogCapture log;
    EXPECT_FALSE(controller.SaveProfile(*WithCoins(3), true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to save local profile with exception message:\n"));
    EXPECT_NE(Get(Main()).find("<coins>2</coins>"), std::string::npos);
    EXPECT_NE(Get(Backup()).find("<coins>1</coins>"), std::string::npos);
}

TEST_F(ProfilePersistenceControllerTest, AFolderThatCannotBeMadeFailsTheLoadWithoutThrowing) {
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
    Put(Main(), "\xEF\xBB\xBF" + text);
    ProfileLoadRequest request = LoadAfresh();
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_FALSE(request.isBackup);
    EXPECT_EQ(request.profile->coins, 31);
    request = ProfilePersistenceController().ParseCloudFile("\xEF\xBB\xBF" + text);
    ASSERT_EQ(request.status, ProfileLoadRequest::Status::Completed);
    EXPECT_EQ(request.profile->coins, 31);
}

TEST_F(ProfilePersistenceControllerTest, AHandWrittenMinimalFileInTheDataFolderLoadsWithItsValues) {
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
    Put(Backup(), ProfileSerializer().SerializeProfile(*WithCoins(9)));
    Platform platform(mEngine.time(), true);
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
        EXPECT_EQ(request.profile != nullptr, c.status == ProfileLoadRequest::Status::Completed);
        if (c.status == ProfileLoadRequest::Status::Failed) {
            EXPECT_EQ(request.failReason, c.reason);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(Main())) << "reading the cloud text touches no file";
}

}  // namespace
}  // namespace grim
