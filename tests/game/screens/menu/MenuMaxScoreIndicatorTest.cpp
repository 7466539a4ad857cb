#include "game/screens/menu/MenuMaxScoreIndicator.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/IGameService.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiScoreMultiplier.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/NetworkController.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/framework/gui/PopupFixture.h"
#include "tests/game/player/ScriptedHttpClient.h"

namespace grim {
namespace {

using test::ExpectNear;

// A game service that only records what the badge asks of it.
class RecordingGameService : public IGameService {
public:
    // Counts the request and drops the callback, so asking to sign in leaves the service signed
    // out until a test sets authenticated itself.
    void Authenticate(AuthenticateCallback) override { ++signIns; }
    void SignOut() override { authenticated = false; }
    bool IsAuthenticated() const override { return authenticated; }
    void OpenSlot(const std::string&, StatusCallback) override {}
    void ReadSlot(const std::string&, ReadCallback) override {}
    void CommitSlot(const std::string&, const std::vector<uint8_t>&, const SavedGameMetadata&, StatusCallback) override {}
    void ReportScore(const std::string&, int64_t, ReportCallback) override {}
    void ShowLeaderboard() override { ++leaderboards; }
    void Update() override {}

    bool authenticated = false;
    int signIns = 0;
    int leaderboards = 0;
};

// Prepares assets, texts and a new profile for each test. The platform is left out of SetUp
// because the crown's tap test alone needs a game service.
class MenuMaxScoreIndicatorTest : public test::PopupFixture {
protected:
    void SetUp() override {
        WriteTexture(MenuMaxScoreIndicator::BackplateTextureLocation, 256, 64);
        WriteTexture(MenuMaxScoreIndicator::LeaderboardButtonTextureLocation, 64, 64);
        WriteTexture(MenuMaxScoreIndicator::PulseTextureLocation, 64, 64);
        // The ring's opacity rises to 1 at the middle of the pulse; the crown grows to 1.2 there.
        WriteCurve(MenuMaxScoreIndicator::PulseTransparencyAnimationLocation, "[[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]");
        WriteCurve(MenuMaxScoreIndicator::BackplateScaleAnimationLocation, "[[0, 1, 0, 0], [0.5, 1.2, 0, 0], [1, 1, 0, 0]]");
        WriteText("Localization/Localization.csv",
                  "Key,English\nButton_YES,YES\nButton_NO,NO\nPopup_ActionRequireGameServiceConnection,Sign in first?\n");
        // The texts are read from the file written just above, so the file has to come first.
        TextManager::Initialize();
        PopupManager::Initialize(nullptr, nullptr);
        // A temporary folder keeps the settings file that StartPlatform writes away from real
        // data.
        DataFolder::SetRoot(test::MakeTempFolder("data"));
        // A new profile per test keeps one test's record from being another's starting value.
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        mCamera = MakeGuiCamera();
    }
    void WriteCurve(const std::string& iPath, const std::string& iKeys) {
        WriteText(iPath + ".json", R"({"kind": "Template", "root": {"components": [{"type": "CurveConfig", "fields": {"curve": {"keys": )" +
                                       iKeys + "}}}]}}");
    }
    // A platform whose connection is verified, with the recording service as its game service.
    void StartPlatform() {
        // Written before the platform and NetworkController start, so the time address is in place
        // when the connection is checked.
        ASSERT_TRUE(Files::WriteText(DataFolder::Path("settings.json"), R"({"timeAddress": "http://time.test/"})"));
        Platform::Parts parts;
        auto http = std::make_unique<test::ScriptedHttpClient>();
        http->autoDate = "Tue, 15 Nov 1994 08:12:31 GMT";
        parts.http = std::move(http);
        parts.device = std::make_unique<test::ScriptedDeviceNetwork>();
        auto service = std::make_unique<RecordingGameService>();
        // The pointer is taken before the move, as the platform owns the service afterwards. It
        // stays valid as long as mPlatform does.
        mService = service.get();
        parts.gameService = std::move(service);
        mPlatform = std::make_unique<Platform>(mTime, true, std::move(parts));
        NetworkController::Initialize();
        // Verification takes several frames, so the clock, the platform and the controller are
        // stepped in that order, for at most 30 frames or half a second of game time.
        for (int i = 0; i < 30 && !NetworkController::isNetworkVerified(); ++i) {
            mTime.Advance(1.0f / 60.0f);
            mPlatform->Update();
            NetworkController::Update();
        }
        ASSERT_TRUE(NetworkController::isNetworkVerified());
    }
    static void SetRecord(int iRecord) { ProfileManager::profile()->scoreRecord = iRecord; }
    static float Alpha(const Ref<SceneObject>& iObject) {
        return iObject->GetComponent<MeshRenderer>()->material()->GetFloat(ShaderProperty::Alpha());
    }
    // Steps the badge through iSeconds in frames of iStep.
    static void Run(MenuMaxScoreIndicator& ioBadge, float iSeconds, float iStep = 0.05f) {
        // The small margin absorbs float rounding in the sum, which could otherwise add a frame.
        // For 0.75 s in steps of 0.25 the loop runs three times. A length that is no multiple of
        // the step is rounded up to a whole frame.
        for (float done = 0.0f; done < iSeconds - 1e-4f; done += iStep) ioBadge.Update(iStep);
    }

    Ref<Camera> mCamera;
    // Declared before the platform that is built on it, so it outlives the platform.
    Time mTime;
    std::unique_ptr<Platform> mPlatform;
    // Not owned, and null until StartPlatform has run.
    RecordingGameService* mService = nullptr;
};

TEST_F(MenuMaxScoreIndicatorTest, TheFirstShowingShowsTheRecordAtOnceWithoutCountingOrPulse) {
    MenuMaxScoreIndicator badge(mCamera);
    SetRecord(48250);
    // The first call on a new badge takes the record over directly, and the count starts with the
    // second call. That is why the other tests call it once for a base value.
    badge.UpdateScore();
    EXPECT_EQ(badge.displayedScore(), 48250);
    EXPECT_EQ(badge.scoreText()->text(), "48,250");
    EXPECT_FALSE(badge.isCountingUp());
    Run(badge, 3.0f);
    EXPECT_EQ(badge.displayedScore(), 48250);
    EXPECT_FALSE(badge.isPulsing());
    EXPECT_FALSE(badge.pulse()->activeSelf());
}

TEST_F(MenuMaxScoreIndicatorTest, ARaisedRecordCountsUpOverASecondAndAHalfThenTheCrownPulses) {
    MenuMaxScoreIndicator badge(mCamera);
    SetRecord(12000);
    badge.UpdateScore();
    // Kept from before the pulse, since the crown's scale during the pulse is this one times the
    // curve, and it has to return to it.
    const glm::vec3 crownScale = badge.leaderboardButton()->localScale();
    SetRecord(15500);
    badge.UpdateScore();
    EXPECT_EQ(badge.displayedScore(), 12000) << "the count starts from the shown value";
    // Half of the 1.5 s has passed, so half of the 3,500 difference is added: 12,000 + 1,750 =
    // 13,750.
    Run(badge, 0.75f, 0.25f);
    EXPECT_EQ(badge.displayedScore(), 13750);
    EXPECT_EQ(badge.scoreText()->text(), "13,750");
    EXPECT_FALSE(badge.isPulsing());
    Run(badge, 0.75f, 0.25f);
    EXPECT_EQ(badge.displayedScore(), 15500);
    EXPECT_FALSE(badge.isCountingUp());
    EXPECT_TRUE(badge.isPulsing()) << "the pulse starts as the count ends";

    // The pulse's own clock took this frame too: 0.25 s of 0.9 s.
    EXPECT_NEAR(badge.pulseAnimation(), 0.25f / 0.9f, 1e-5f);
    // The clock goes from 0.25 s to 0.45 s, half of 0.9 s, where both test curves have their peak:
    // opacity 1 and scale 1.2.
    Run(badge, 0.2f, 0.2f);
    EXPECT_NEAR(badge.pulseAnimation(), 0.5f, 1e-4f);
    EXPECT_TRUE(badge.pulse()->activeSelf());
    EXPECT_NEAR(Alpha(badge.pulse()), 1.0f, 1e-3f);
    // The ring does not use a curve for its size. It grows evenly with the phase from 0.12, giving
    // 0.165 at the middle.
    ExpectNear(badge.pulse()->transform().localScale(), glm::vec3(0.09f * 0.5f + 0.12f), 1e-4f);
    ExpectNear(badge.leaderboardButton()->localScale(), crownScale * 1.2f, 1e-3f);
    // Brings the clock to 0.95 s, past the end, which resets the phase, hides the ring and
    // restores the crown.
    Run(badge, 0.5f, 0.25f);
    EXPECT_FALSE(badge.isPulsing()) << "0.9 s after it began";
    EXPECT_EQ(badge.pulseAnimation(), 0.0f);
    EXPECT_FALSE(badge.pulse()->activeSelf());
    ExpectNear(badge.leaderboardButton()->localScale(), crownScale, 1e-5f);
}

TEST_F(MenuMaxScoreIndicatorTest, EveryLaterShowingPulsesAlsoWithAnUnchangedRecord) {
    MenuMaxScoreIndicator badge(mCamera);
    SetRecord(700);
    badge.UpdateScore();
    // Counts from 700 to 700, so the number stands still while the 1.5 s still have to pass before
    // the pulse.
    badge.UpdateScore();
    // Stops one frame short of 1.5 s, and the next run goes one frame beyond it, so rounding in
    // the summed steps cannot decide the result.
    Run(badge, 1.45f);
    EXPECT_FALSE(badge.isPulsing());
    Run(badge, 0.1f);
    EXPECT_EQ(badge.displayedScore(), 700);
    EXPECT_TRUE(badge.isPulsing());
}

TEST_F(MenuMaxScoreIndicatorTest, ScoresAreGroupedByThreeWithCommasWhateverTheCulture) {
    // Covers the edges of the grouping: 999 is the last value without a comma and 1000 the first
    // with one, and the sign must not count as a digit. INT_MIN is there because its positive
    // value does not fit in an int.
    const struct {
        int score;
        const char* text;
    } cases[] = {{0, "0"},         {999, "999"},           {1000, "1,000"},
                 {15500, "15,500"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
                 {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"}};
    for (const auto& entry : cases) EXPECT_EQ(MenuMaxScoreIndicator::FormatScore(entry.score), entry.text) << entry.score;
}

TEST_F(MenuMaxScoreIndicatorTest, TheLayoutHangsTheBackplateFromTheTopAndAWideScoreShrinksToFit) {
    MenuMaxScoreIndicator badge(mCamera);
    badge.UpdateGuiPositions();
    const float top = mCamera->ViewportToWorldPoint({0, 1, 0}).y;
    const Bounds plate = badge.backplate()->GetComponent<MeshRenderer>()->bounds();
    // The plate's top edge is 0.04 below the top of the view, so its centre lies a further half
    // height down.
    ExpectNear(badge.backplate()->transform().position(), {0.0f, top - plate.size().y / 2.0f - 0.04f, 0.0f});
    ExpectNear(badge.multiplier()->position(), {-0.24f, 0.9137f, -0.1f});
    ExpectNear(badge.leaderboardButton()->position(), {0.185f, 0.9137f, -0.1f});
    // At z -0.05 the ring lies between the backplate at 0 and the crown at -0.1, so it shows
    // around the crown without covering it.
    ExpectNear(badge.pulse()->transform().position(), {0.185f, 0.9137f, -0.05f});
    ExpectNear(badge.scoreText()->transform().position(), badge.backplate()->transform().position() + glm::vec3(-0.0225f, 0, -0.01f));

    for (int record : {42, 2000000000}) {
        SCOPED_TRACE(record);
        // Sets the number directly, with no count to wait for. 42 keeps the normal scale of 0.019,
        // while 2,000,000,000 is wider than allowed and is scaled down until it just fills twice
        // MaxScoreHalfWidth.
        badge.SetDisplayedScore(record);
        const float width = badge.scoreText()->GetComponent<MeshRenderer>()->bounds().size().x;
        if (record == 42) {
            ExpectNear(badge.scoreText()->transform().localScale(), glm::vec3(0.019f));
        } else {
            EXPECT_NEAR(width, 2.0f * MenuMaxScoreIndicator::MaxScoreHalfWidth, 1e-3f);
            EXPECT_LT(badge.scoreText()->transform().localScale().x, 0.019f);
        }
    }
}

TEST_F(MenuMaxScoreIndicatorTest, TheMultiplierIsATiltedGreenXAndTheNumber) {
    MenuMaxScoreIndicator badge(mCamera);
    badge.UpdateScore();
    // Compared with the profile's current multiplier, so the test does not depend on what a new
    // profile starts with.
    EXPECT_EQ(badge.multiplier()->text(), "x" + std::to_string(ProfileManager::scoreMultiplier()));
    EXPECT_EQ(badge.multiplier()->color(), Color::FromBytes(172, 249, 21, 255));
    EXPECT_EQ(badge.multiplier()->colorBack(), Color::FromBytes(28, 66, 10, 255));
    EXPECT_NEAR(badge.multiplier()->angle(), 15.0f, 1e-4f);
    ExpectNear(badge.multiplier()->backTextOffset(), GuiScoreMultiplier::backOffset * 0.7f);
}

TEST_F(MenuMaxScoreIndicatorTest, TheCrownOffersTheSignInWhileSignedOutAndConfirmingStartsIt) {
    // The service has to be in place before the crown is tapped, as the tap asks it whether the
    // player is signed in.
    StartPlatform();
    MenuMaxScoreIndicator badge(mCamera);
    // The crown gets its place here, so the ray aimed at it can be made only afterwards.
    badge.UpdateGuiPositions();
    const Ray crown = TapAt(*mCamera, badge.leaderboardButton()->position());
    EXPECT_FALSE(badge.RaycastButtons(TapAt(*mCamera, {0.0f, -0.5f, 0.0f}))) << "a tap beside the crown";
    EXPECT_FALSE(PopupManager::isEnabled());

    ASSERT_TRUE(badge.RaycastButtons(crown));
    auto* popup = dynamic_cast<ConfirmationPopup*>(PopupManager::currentPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageText()->text(), "Sign in first?");
    EXPECT_EQ(mService->signIns, 0);
    // Opening the popup has not called the service yet. The sign-in starts when the accept button
    // is hit.
    popup->buttons().Dispatch(TapAt(*mCamera, popup->acceptButton()->position()));
    EXPECT_EQ(mService->signIns, 1);
    EXPECT_EQ(mService->leaderboards, 0);

    // Set by hand because the recording service never completes a sign-in. The same ray now opens
    // the leaderboard.
    mService->authenticated = true;
    ASSERT_TRUE(badge.RaycastButtons(crown));
    EXPECT_EQ(mService->leaderboards, 1);
    EXPECT_FALSE(PopupManager::isEnabled()) << "signed in, the leaderboard shows instead";

    // The ray still points at the crown's place, so the refusal comes from the badge being
    // switched off, and the leaderboard count stays at 1.
    badge.SetEnable(false);
    EXPECT_FALSE(badge.root()->activeSelf());
    EXPECT_FALSE(badge.RaycastButtons(crown)) << "a hidden badge is never hit";
    EXPECT_EQ(mService->leaderboards, 1);
}

}  // namespace
}  // namespace grim
