/*
 * Builds small chest models, clips and pictures on disk, opens the popup on them and steps it
 * frame by frame. The popup goes from ChestClosed through ChestOpen to SingleReward, where each
 * reward comes in, waits for a tap and goes out, then to RewardSummery and CollectingExiting. Taps
 * are only acted on by the following updates, so tests alternate taps with counted frames. Other
 * tests check the glows, key, shadow, particles and shake around that path, and the static
 * functions for model paths, colours and summary places without opening a popup.
 */
#include "game/shop/ShopChestOpenPopup.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/JsonWriter.h"
#include "tests/game/shop/ShopFixture.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;
using Display = ShopChestOpenPopup::DisplayState;
using Single = ShopChestOpenPopup::SingleRewardState;

constexpr const char* GlowRootLine = "Chest Popup: Unable to get Glow root (aka chest_open_hlp bone) to attach glow.";

class ShopChestOpenPopupTest : public test::ShopFixture {
protected:
    // Everything the popup loads is written here, ahead of any Open. All three chests get their
    // bones; the test of the fallback replaces one of them later.
    ShopChestOpenPopupTest() {
        WriteTexture("Gui/Prorotype/Buttons/Button_New_OrangeSuperWide", 256, 64);
        for (const char* picture : {"EndGame Gui/Red Backplate", "Shop Gui/IconGlowWave", "Popup Gui/ChestGlow_1", "Popup Gui/ChestGlow_2",
                                    "Popup Gui/RewardGlow_1", "Popup Gui/ChestImpactWave"})
            WriteTexture(std::string("Gui/Prorotype/") + picture, 64, 64);
        WriteText("Gui/Prorotype/Popup Gui/ChestParticles/ChestParticleSpawner.json", R"({"kind": "Template", "root": {"name": "sparks"}})");
        // This one has a particle system with playOnAwake off, so when a test sees it playing, the
        // popup has started it. The sparks above need no component, as tests look only at their
        // active flag and position.
        WriteText("Gui/Prorotype/Popup Gui/ChestParticles/RewardParticleSpawner.json",
                  R"({"kind": "Template", "root": {"name": "burst", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}})");
        // The lid swings open, the lock carries the key away to the right; every clip is held at its end.
        WriteClip("Open", 12, R"({"path": "chest_lid", "property": "localEulerAngles.z", "keys": [[0, 0], [8, 120]]},
                                 {"path": "chest_lock", "property": "localPosition.z", "keys": [[0, 0], [5, 0.9]]})");
        WriteClip("Close", 8, R"({"path": "chest_lid", "property": "localEulerAngles.z", "keys": [[0, 120], [5, 0]]})");
        // Both keys hold 120 degrees, so the lid stays open while rewards come out instead of
        // falling back to the model's pose.
        WriteClip("SpawnReward", 5, R"({"path": "chest_lid", "property": "localEulerAngles.z", "keys": [[0, 120], [5, 120]]})");
        for (ChestType type : {ChestType::Wood, ChestType::Silver, ChestType::Gold}) WriteChest(type, true);
    }
    void WriteClip(const std::string& iName, float iLength, const std::string& iCurves) {
        // iCurves is pasted between the array's brackets, so several curves must come already
        // separated by commas.
        WriteText("Gui/Prorotype/Shop Gui/ChestAnimation/Clips/" + iName + ".json",
                  R"({"kind": "AnimationClip", "length": )" + std::to_string(iLength) + R"(, "curves": [)" + iCurves + "]}");
    }
    // A chest model: the lid tilted away from the opening's first frame, and with its bones the glow
    // root and the key ("Silver_Key_close" in the silver chest, "Golden_Key_close" in the gold one).
    void WriteChest(ChestType iType, bool iBones) {
        const std::string location = ShopChestOpenPopup::ChestModelLocation(iType);
        const char* key = iType == ChestType::Silver ? "Silver_Key_close" : iType == ChestType::Gold ? "Golden_Key_close" : nullptr;
        // The lid rests at 30 degrees, an angle the opening does not start from, so a test can
        // tell the clip's first frame from the model's own pose.
        std::string children = R"({"name": "chest_lid", "position": [0, 0.32, 0], "rotation": [0, 0, 30]})";
        if (iBones) {
            children.append(R"(, {"name": "chest_open_hlp", "position": [0.25, 0.3, -0.1]})");
            // The lock's object is left open here so that a key can be added as its child; the
            // brace appended last closes it. The wood chest has no key name and gets a bare lock.
            children.append(R"(, {"name": "chest_lock", "position": [0.52, 0.23, 0])");
            if (key) children.append(R"(, "children": [{"name": ")").append(key).append(R"(", "components": [{"type": "MeshRenderer"}]}])");
            children.append("}");
        }
        // The prefix carries the opening quote of each path, and the closing quote comes with the
        // clip's name below.
        const std::string clips = R"("Gui/Prorotype/Shop Gui/ChestAnimation/Clips/)";
        WriteText(location + ".json", R"({"kind": "Template", "root": {"name": "chest", "components": [{"type": "Animation", "fields": {"clips": [)" +
                                          clips + R"(Open", )" + clips + R"(Close", )" + clips +
                                          R"(SpawnReward"], "playAutomatically": false}}], "children": [)" + children + "]}}");
    }
    ShopChestOpenPopup& Open(std::vector<PC> iRewards, std::function<void()> iOnEnd = nullptr, ChestType iType = ChestType::Silver) {
        return PopupManager::Open<ShopChestOpenPopup>(mCamera, iType, std::move(iRewards), std::move(iOnEnd));
    }
    void TapChest(ShopChestOpenPopup& ioPopup) {
        // In a helper this assertion ends only the helper: the test fails but its body runs on.
        ASSERT_NE(ioPopup.chestCollider(), nullptr);
        ioPopup.OnInputClick(TapAt(*mCamera, ioPopup.chestCollider()->worldBounds().center));
    }
    void TapCollect(ShopChestOpenPopup& ioPopup) { ioPopup.OnInputClick(TapAt(*mCamera, ioPopup.collectButton().bounds().center)); }
    // The default step is a sixteenth of a second, which a float holds exactly. Sixteen frames
    // therefore add up to exactly one second, and tests can name the very frame on which a state
    // changes.
    static void Frames(int iCount, float iDeltaTime = 0.0625f) {
        for (int i = 0; i < iCount; ++i) PopupManager::Update(iDeltaTime);
    }
    // The lid is looked up by the name WriteChest gives it, and the result is used without a
    // check, so the two names must stay the same.
    static Transform& Lid(ShopChestOpenPopup& iPopup) { return *iPopup.chestRoot()->transform().FindDeep("chest_lid"); }
};

TEST_F(ShopChestOpenPopupTest, ThreeTapsOpenTheChestEachRewardWaitsForATapAndCollectingEndsOnceAfterTheDestruction) {
    int ended = 0;
    bool openAtEnd = true;
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250), PC(Resource::Keys, 1)}, [&] {
        ++ended;
        // Noted inside the callback to show that the popup was already gone when it ran.
        openAtEnd = PopupManager::currentPopup() != nullptr;
    });
    EXPECT_EQ(popup.popupName(), "Shop Chest");
    TapChest(popup);
    TapChest(popup);
    // Two taps are not enough, however many frames follow.
    Frames(3);
    EXPECT_EQ(popup.displayState(), Display::ChestClosed);
    TapChest(popup);
    // The third tap takes effect at the next update, not within the tap itself.
    Frames(1);
    EXPECT_EQ(popup.displayState(), Display::ChestOpen);
    // Taps while the chest bursts open are discarded when the first reward comes out.
    TapChest(popup);
    // These sixteen frames make up the full second of the opening, and the state changes only on
    // the one after. From the third tap to the first reward it is 1 + 16 + 1 = 18 frames, the
    // count other tests use.
    Frames(16);
    EXPECT_EQ(popup.displayState(), Display::ChestOpen);
    Frames(1);
    ASSERT_EQ(popup.displayState(), Display::SingleReward);
    EXPECT_EQ(popup.activeRewardIndex(), 0);
    // The tap made during the opening has been dropped; if it were kept, the first reward's wait
    // would end at once.
    EXPECT_EQ(popup.chestTaps(), 0);
    // Eight frames, half a second, bring the reward in.
    Frames(8);
    EXPECT_EQ(popup.singleRewardState(), Single::WaitingForTap);
    Frames(40);
    EXPECT_EQ(popup.singleRewardState(), Single::WaitingForTap) << "the wait ends only by a tap";
    TapChest(popup);
    Frames(1);
    EXPECT_EQ(popup.singleRewardState(), Single::AnimateOut);
    // Going out takes five frames, after which the next index starts at AnimateIn.
    Frames(5);
    EXPECT_EQ(popup.activeRewardIndex(), 1);
    EXPECT_EQ(popup.singleRewardState(), Single::AnimateIn);
    // A tap while the reward comes out ends the following wait at once.
    TapChest(popup);
    // Eight frames bring the reward in as before, and the ninth spends the stored tap, so
    // WaitingForTap lasts no longer than that.
    Frames(9);
    EXPECT_EQ(popup.singleRewardState(), Single::AnimateOut);
    Frames(5);
    ASSERT_EQ(popup.displayState(), Display::RewardSummery);
    EXPECT_FALSE(popup.collectButton().enabled()) << "until the summary's first frame";
    Frames(1);
    EXPECT_TRUE(popup.collectButton().enabled());
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    Frames(2);
    EXPECT_EQ(PopupManager::currentPopup(), &popup) << "the back key is ignored";
    TapCollect(popup);
    EXPECT_EQ(popup.displayState(), Display::CollectingExiting);
    // The popup lasts through fourteen frames of leaving and is gone on the fifteenth, with the
    // callback run just once.
    Frames(14);
    EXPECT_EQ(ended, 0);
    Frames(1);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(openAtEnd);
}

TEST_F(ShopChestOpenPopupTest, TheCollectButtonDoesNothingBeforeTheSummaryAndTheShakeIsCappedAndDecays) {
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250)});
    EXPECT_FALSE(popup.collectButton().enabled());
    // The disabled button still has bounds, so the tap does land on it and has to be refused.
    TapCollect(popup);
    EXPECT_EQ(popup.displayState(), Display::ChestClosed);
    for (int i = 0; i < 2; ++i) TapChest(popup);
    // Two taps give 0.02, or 0.01 a tap. Three more would make 0.05, but the power stops at
    // MaxShakePower.
    EXPECT_FLOAT_EQ(popup.shakePower(), 0.02f);
    for (int i = 0; i < 3; ++i) TapChest(popup);
    EXPECT_FLOAT_EQ(popup.shakePower(), ShopChestOpenPopup::MaxShakePower);
    PopupManager::Update(0.1f);
    // The decay is measured from the cap of 0.03: after 0.1 seconds 0.6 of it is left, which is
    // 0.018. Without the cap it would start from 0.05 and give 0.03.
    EXPECT_NEAR(popup.shakePower(), 0.03f * 0.6f, 1e-6f);
}

TEST_F(ShopChestOpenPopupTest, TheChestShowsTheOpeningsFirstFrameAndItsClipsPlayAtSixteenTimesTheirSpeedHeldAtTheirEnd) {
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250)});
    // The quarter turn about y brings the model's z axis onto world x and its x axis into the
    // depth, where the scale of 0.1 flattens it. This is why the key's sideways travel is set
    // through local z in the tests below.
    test::ExpectNear(popup.chestRoot()->transform().localEulerAngles(), {0.0f, 90.0f, 0.0f});
    test::ExpectNear(popup.chestRoot()->transform().localScale(), {0.1f, 1.0f, 1.0f});
    ASSERT_NE(popup.chestCollider(), nullptr);
    test::ExpectNear(popup.chestCollider()->size(), {2.0f, 0.8f, 0.8f});
    test::ExpectNear(popup.chestCollider()->center(), {0.58f, 0.35f, 0.0f});
    EXPECT_NEAR(Lid(popup).localEulerAngles().z, 0.0f, 1e-4f) << "the default pose is the opening's first frame";
    Animation& animation = *popup.chestAnimation();
    // The first frame's pose is applied although no clip is running.
    EXPECT_FALSE(animation.isPlaying());
    for (int i = 0; i < 3; ++i) TapChest(popup);
    Frames(1);
    AnimationState* open = animation.GetState("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->enabled());
    EXPECT_FLOAT_EQ(open->speed(), ShopChestOpenPopup::ChestAnimationSpeed);
    EXPECT_EQ(open->wrapMode(), WrapMode::ClampForever);
    // At speed 16 this step covers 16 clip seconds, past the lid's last key at 8 and the clip's
    // end at 12. The lid must therefore stand at 120 and not have wrapped round to the start.
    animation.Step(1.0f);
    EXPECT_NEAR(Lid(popup).localEulerAngles().z, 120.0f, 1e-3f) << "a second is sixteen seconds of the clip";
    EXPECT_TRUE(open->enabled()) << "held at its end";
}

TEST_F(ShopChestOpenPopupTest, TheGlowsParticlesAndShadowFollowTheGlowRootAndTheKeyHidesOnceItMovesAside) {
    LogCapture log;
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250)});
    EXPECT_FALSE(log.Contains(GlowRootLine));
    ASSERT_NE(popup.glowRoot(), nullptr);
    ASSERT_NE(popup.chestKeyRenderer(), nullptr);
    Frames(1);
    // The glow root is read after the frame, so any shake in that frame is in both sides of the
    // comparisons.
    const glm::vec3 glowRoot = popup.glowRoot()->position();
    test::ExpectNear(popup.chestGlowFront()->transform().position(), glowRoot + glm::vec3(0.12f, 0.04f, -0.05f));
    test::ExpectNear(popup.chestGlowBack()->transform().position(), glowRoot + glm::vec3(0.08f, 0.04f, -0.06f));
    test::ExpectNear(popup.chestParticles()->transform().position(), glowRoot + glm::vec3(0.08f, 0.01f, -0.15f));
    // The shadow runs from 0.5 with the glow root at y = -0.17 or higher up to 1 at about y =
    // -0.33, since 0.16 * 6.3 is roughly 1; the clamp holds it there below that.
    EXPECT_NEAR(popup.chestShadow(), 0.5f + 0.5f * std::clamp((glowRoot.y + 0.17f) * -6.3f, 0.0f, 1.0f), 1e-5f);
    EXPECT_GT(popup.chestShadow(), 0.5f) << "the chest starts low, so the shadow is strong";
    EXPECT_TRUE(popup.chestKeyRenderer()->enabled());

    // The silver key hides from world x 0.59 on, the gold one from 0.45 (the shake moves less than 0.03).
    Transform& lock = *popup.chestKeyRenderer()->sceneObject().transform().parent();
    const struct {
        float across;
        // 0.52 is still short of the silver limit of 0.59 and 0.64 is past it by more than the
        // shake. The last case goes back to 0 to show that hiding is decided anew each frame and
        // the key returns.
        bool shown;
    } cases[] = {{0.4f, true}, {0.52f, true}, {0.64f, false}, {0.0f, true}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.across);
        lock.SetLocalPosition({0.52f, 0.23f, entry.across});
        Frames(1);
        EXPECT_EQ(popup.chestKeyRenderer()->enabled(), entry.shown);
    }
}

TEST_F(ShopChestOpenPopupTest, TheGoldKeyHidesSoonerAndTheOpeningCarriesItAway) {
    ShopChestOpenPopup& popup = Open({PC(Resource::Gems, 10)}, nullptr, ChestType::Gold);
    ASSERT_NE(popup.chestKeyRenderer(), nullptr);
    Transform& lock = *popup.chestKeyRenderer()->sceneObject().transform().parent();
    // The silver chest still shows its key at 0.52, but the gold limit is 0.45.
    lock.SetLocalPosition({0.52f, 0.23f, 0.52f});
    Frames(1);
    EXPECT_FALSE(popup.chestKeyRenderer()->enabled());
    lock.SetLocalPosition({0.52f, 0.23f, 0.0f});
    Frames(1);
    EXPECT_TRUE(popup.chestKeyRenderer()->enabled());
    for (int i = 0; i < 3; ++i) TapChest(popup);
    Frames(1);
    // Half a second is 8 clip seconds, and the lock's move ends at 5, so the key has travelled the
    // full 0.9 and is past the limit.
    popup.chestAnimation()->Step(0.5f);
    Frames(1);
    EXPECT_FALSE(popup.chestKeyRenderer()->enabled()) << "the opening takes the key out of sight";
}

TEST_F(ShopChestOpenPopupTest, WithoutItsBonesTheChestIsLoggedAndItsGlowsAndShadowTakeTheFallback) {
    // Overwrites the silver model from the constructor with one that has only a lid. It has to
    // happen before Open, which loads the model.
    WriteChest(ChestType::Silver, false);
    LogCapture log;
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250)});
    EXPECT_TRUE(log.Contains(LogLevel::Error, GlowRootLine));
    EXPECT_EQ(popup.glowRoot(), nullptr);
    EXPECT_EQ(popup.chestKeyRenderer(), nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        // The chest's position is read again each frame, since the fallback places are offsets
        // from the root: 0.4 above it, each with its own depth.
        const glm::vec3 root = popup.chestRoot()->transform().position();
        test::ExpectNear(popup.chestGlowFront()->transform().position(), root + glm::vec3(0.0f, 0.4f, -0.05f));
        test::ExpectNear(popup.chestGlowBack()->transform().position(), root + glm::vec3(0.0f, 0.4f, -0.06f));
        test::ExpectNear(popup.chestParticles()->transform().position(), root + glm::vec3(0.0f, 0.4f, -0.15f));
        EXPECT_FLOAT_EQ(popup.chestShadow(), 0.5f);
    }
    // The chest still opens, plays its rewards and closes.
    for (int i = 0; i < 3; ++i) TapChest(popup);
    Frames(18);
    EXPECT_EQ(popup.displayState(), Display::SingleReward);
}

TEST_F(ShopChestOpenPopupTest, TheDarkPlateClearsAsTheChestOpensAndTheSparksRunWhileTheRewardsComeOut) {
    ShopChestOpenPopup& popup = Open({PC(Resource::Magnet, 60), PC(Resource::Eye, 30)});
    Frames(12);
    // After 0.75 seconds the plate is near its resting value; the wide tolerance allows for a fade
    // that is not quite finished.
    EXPECT_NEAR(popup.blackPlateTransparency(), 0.6f, 0.06f);
    EXPECT_FALSE(popup.chestParticles()->activeSelf());
    ASSERT_NE(popup.rewardParticles(), nullptr);
    for (int i = 0; i < 3; ++i) TapChest(popup);
    // The first of these frames opens the chest and the other fifteen clear the plate, before the
    // first reward appears two frames later.
    Frames(16);
    EXPECT_NEAR(popup.blackPlateTransparency(), 0.0f, 1e-3f) << "gone within the opening's second";
    Frames(2);
    ASSERT_EQ(popup.displayState(), Display::SingleReward);
    EXPECT_TRUE(popup.chestParticles()->activeSelf());
    // The chest's sparks already run here, but the reward's burst waits until the reward has come
    // in, eight frames on.
    EXPECT_FALSE(popup.rewardParticles()->isPlaying());
    Frames(8);
    EXPECT_TRUE(popup.rewardParticles()->isPlaying()) << "the reward has arrived";
    TapChest(popup);
    Frames(1);
    EXPECT_FALSE(popup.rewardParticles()->isPlaying());
}

TEST_F(ShopChestOpenPopupTest, TheReportNamesTheChestAndTheCollectButtonOnceTheSummaryEnablesIt) {
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250)});
    // Each call uses a new writer, so a name found in the text belongs to the popup's present
    // state and not to an earlier report.
    const auto centres = [&popup] {
        JsonWriter writer;
        popup.WriteButtonCentres(writer);
        return writer.text();
    };
    EXPECT_NE(centres().find("\"chest\""), std::string::npos) << centres();
    EXPECT_EQ(centres().find("\"collect\""), std::string::npos);
    for (int i = 0; i < 3; ++i) TapChest(popup);
    Frames(18);
    Frames(8);
    TapChest(popup);
    // One frame ends the wait and five take the reward out, so eight reach the summary with two to
    // spare.
    Frames(8);
    ASSERT_EQ(popup.displayState(), Display::RewardSummery);
    Frames(1);
    EXPECT_NE(centres().find("\"collect\""), std::string::npos) << centres();
}

TEST_F(ShopChestOpenPopupTest, TheIconGlowWaveStaysUnseenUntilItIsStartedThenGrowsAndFadesOnce) {
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250)});
    Frames(4);
    EXPECT_FLOAT_EQ(popup.iconGlowWaveTransparency(), 0.0f);
    // Without this call the wave stays at transparency 0, as the four frames before it show.
    popup.AnimateGlowWave();
    Frames(1, 0.1f);
    // After 0.1 seconds the wave's time is 0.15, so it runs at 1.5 a second while the scale goes
    // from 0.25 to 0.45.
    EXPECT_NEAR(popup.iconGlowWaveScale(), 0.25f + 0.2f * 0.15f, 1e-5f);
    EXPECT_GT(popup.iconGlowWaveTransparency(), 0.0f);
    // Eight frames in all would bring the time to 1.2, but it stops at 1, which gives 0.25 + 0.2 =
    // 0.45. The two frames after that show the wave does not start over.
    Frames(7, 0.1f);
    const float last = popup.iconGlowWaveScale();
    EXPECT_NEAR(last, 0.45f, 1e-5f) << "the wave ends after its time of 1";
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(popup.iconGlowWaveScale(), last);
}

TEST(ShopChestOpenPopupTypeTest, EachChestTypeHasItsModelAnyOtherValueThrowsAndEachResourceItsGlowColour) {
    EXPECT_STREQ(ShopChestOpenPopup::ChestModelLocation(ChestType::Wood), "Gui/Prorotype/Shop Gui/ChestAnimation/chest_wood");
    EXPECT_STREQ(ShopChestOpenPopup::ChestModelLocation(ChestType::Silver), "Gui/Prorotype/Shop Gui/ChestAnimation/chest_silver");
    EXPECT_STREQ(ShopChestOpenPopup::ChestModelLocation(ChestType::Gold), "Gui/Prorotype/Shop Gui/ChestAnimation/chest_gold");
    try {
        ShopChestOpenPopup::ChestModelLocation(static_cast<ChestType>(3));
        // Reached only when nothing was thrown; the catch then checks that the message names the
        // parameter.
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_NE(std::string(error.what()).find("iType"), std::string::npos);
    }
    const struct {
        Resource resource;
        Color colour;
    } cases[] = {{Resource::Coins, Color::FromBytes(27, 169, 44)},     {Resource::Magnet, Color::FromBytes(81, 148, 184)},
                 {Resource::ScoreBoost, Color::FromBytes(81, 148, 184)}, {Resource::Eye, Color::FromBytes(240, 198, 66)},
                 {Resource::Brain, Color::FromBytes(240, 198, 66)},      {Resource::Gems, Color::White},
                 {Resource::Keys, Color::White}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.resource));
        const Color colour = ShopChestOpenPopup::GetResourceFxColor(entry.resource);
        EXPECT_FLOAT_EQ(colour.r, entry.colour.r);
        EXPECT_FLOAT_EQ(colour.g, entry.colour.g);
        EXPECT_FLOAT_EQ(colour.b, entry.colour.b);
        // Alpha is compared with 1 and not with the table, so every resource's colour must be
        // opaque.
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
    }
}

TEST(ShopChestOpenPopupSummaryTest, TheFirstHalfRoundedUpStandsOnTopInCentredRows) {
    const glm::vec2 icon{0.1f, 0.1f};
    const struct {
        int count;
        int top;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.count);
        int onTop = 0;
        float topSum = 0.0f;
        float bottomSum = 0.0f;
        for (int i = 0; i < entry.count; ++i) {
            const glm::vec2 place = ShopChestOpenPopup::SummeryPosition(i, entry.count, icon);
            // A place on the middle line at 0.4 counts as the top row, which is where a single
            // reward stands. With three rewards, two are counted on top and one below.
            if (place.y >= 0.4f) {
                ++onTop;
                topSum += place.x;
            } else {
                bottomSum += place.x;
            }
        }
        EXPECT_EQ(onTop, entry.top);
        // Places spread evenly about x = 0 cancel out, so a centred row has a mean of 0 whatever
        // the spacing.
        EXPECT_NEAR(topSum / entry.top, 0.0f, 1e-5f) << "the top row is centred";
        // Four is the count whose bottom row is checked too: it holds two places, hence the
        // division by 2.
        if (entry.count == 4) {
            EXPECT_NEAR(bottomSum / 2.0f, 0.0f, 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(ShopChestOpenPopup::SummeryPosition(0, 1, icon).y, 0.4f) << "a single reward sits on the middle line";
    // Neighbours in a row stand 0.14 apart with icons 0.1 wide, which leaves 0.04 between them.
    EXPECT_FLOAT_EQ(ShopChestOpenPopup::SummeryPosition(1, 3, icon).x - ShopChestOpenPopup::SummeryPosition(0, 3, icon).x, 0.14f);
}

}  // namespace
}  // namespace grim
