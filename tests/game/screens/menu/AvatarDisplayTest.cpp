/*
 * Drives AvatarDisplay directly on the fixture's camera, with no window around it. A test lays the
 * display out with UpdateGuiPositions, hands it a character through Display, then reads back the
 * loaded model, its measured height and the backplate it stands on. The fit depends on the band
 * given in the layout call, so tests that measure height make that call first. The later tests
 * cover what a repeated, null or model-less character leaves behind, and how an upgrade changes
 * the backplate's alpha.
 */
#include "game/screens/menu/AvatarDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/LogCapture.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::AvatarBackpalte;
using CharacterWindowUI::AvatarDisplay;
using test::ExpectVec;

class AvatarDisplayTest : public test::CharacterWindowFixture {
protected:
    // Each extreme starts at the opposite infinity, so the first transform scanned replaces both.
    // The scan widens the pair in place and the difference is the model's extent.
    static float Height(const CharacterAvatar& iAvatar) {
        float highest = -std::numeric_limits<float>::infinity();
        float lowest = std::numeric_limits<float>::infinity();
        AvatarDisplay::ScanTransformHierarchy(iAvatar.transform(), highest, lowest);
        return highest - lowest;
    }
};

TEST_F(AvatarDisplayTest, ModelsAreTurnedAndFittedToTheirShareOfEachWindowsBand) {
    // The fitted height is the band times the factor: Drake gets (0.55 + 0.45) * 0.75 = 0.75,
    // Mutant_01 gets (0.75 + 0.15) * 0.85 = 0.765.
    const struct {
        const char* name;
        float upper, lower, x;
        glm::vec3 rotation;
        float factor;
    } cases[] = {
        {"Drake", 0.55f, -0.45f, 0.3f, {0.0f, 87.3f, 350.0f}, 0.75f},
        {"Mutant_01", 0.75f, -0.15f, 0.5f, {0.0f, 60.0f, 0.0f}, 0.85f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarDisplay display(mCamera, 1.0f, false);
        display.UpdateGuiPositions(c.upper, c.lower, c.x, false);
        display.Display(&Data(c.name), false);
        // Stops here on a failed load, since the next line dereferences the model.
        ASSERT_NE(display.loadedAvatar(), nullptr);
        const CharacterAvatar& avatar = *display.loadedAvatar();
        EXPECT_EQ(avatar.transform().parent(), &mCamera->transform());
        ExpectVec(avatar.transform().localEulerAngles(), c.rotation, 1e-3f);
        EXPECT_EQ(avatar.layer(), 5);
        // The root stands 0.05 above the band's bottom at the window's viewport x.
        ExpectVec(display.avatarPosition(), {mCamera->ViewportToWorldPoint({c.x, 0.5f, 0.5f}).x, c.lower + 0.05f, 0.5f});
        EXPECT_NEAR(Height(avatar), (c.upper - c.lower) * c.factor, 2e-3f);
        // It idles in the shop's state, already a second in.
        EXPECT_EQ(avatar.stateNameHush(), Animator::StringToHash("Base Layer.ShopIdle"));
        // No Update has run on this display, so the time above zero must come from Display itself.
        EXPECT_GT(avatar.stateNormalizedTime(), 0.0f);
        // With the character's own preview clip, the one its preview state shows.
        const std::shared_ptr<AnimationClip> idle = avatar.animator()->overrideController()->ClipOf("ShopIdle");
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle, avatar.animator()->overrideController()->ClipOf("Idle_02"));
        // The stage stands under the model.
        ExpectVec(display.backplate().platform()->transform().localPosition(), {display.avatarPosition().x, c.lower + 0.04f, 0.9f});
    }
    EXPECT_NEAR(mCamera->ViewportToWorldPoint({0.5f, 0.5f, 0.5f}).x, 0.0f, 1e-5f);
}

TEST_F(AvatarDisplayTest, AShopSizeOverrideDividesTheFittedHeightAndAutoIgnoresIt) {
    // Builds a new display for each measurement, because showing the same character twice on one
    // display keeps the old model and would hide the changed size. Both fields are set on each
    // call, so no call inherits the previous one's override.
    const auto heightWith = [this](CharacterData::ShopSize iMode, float iOverride) {
        CharacterData& drake = Data("Drake");
        drake.shopSizeMode = iMode;
        drake.shopSizeOverride = iOverride;
        AvatarDisplay display(mCamera, 1.0f, false);
        display.UpdateGuiPositions(0.55f, -0.45f, 0.3f, false);
        display.Display(&drake, false);
        return Height(*display.loadedAvatar());
    };
    const float fitted = heightWith(CharacterData::ShopSize::Auto, 1.0f);
    EXPECT_NEAR(fitted, 0.75f, 2e-3f);
    // An override of 2 halves 0.75 to 0.375, and 1.25 brings it to 0.6, which is the same as
    // multiplying by 0.8.
    EXPECT_NEAR(heightWith(CharacterData::ShopSize::Override, 2.0f), fitted / 2.0f, 2e-3f);
    EXPECT_NEAR(heightWith(CharacterData::ShopSize::Override, 1.25f), fitted * 0.8f, 2e-3f);
    EXPECT_NEAR(heightWith(CharacterData::ShopSize::Auto, 2.0f), fitted, 2e-3f);
}

TEST_F(AvatarDisplayTest, ThePriceClassPicksTheStageAndTheSameCharacterAgainChangesNothing) {
    const struct {
        const char* name;
        AvatarBackpalte::Mode mode;
    } cases[] = {{"Drake", AvatarBackpalte::Mode::Blue},   {"Marla", AvatarBackpalte::Mode::Blue},
                 {"Brock", AvatarBackpalte::Mode::Purple}, {"Pell", AvatarBackpalte::Mode::Purple},
                 {"Ivo", AvatarBackpalte::Mode::Gold},     {"Tamsin", AvatarBackpalte::Mode::Gold}};
    AvatarDisplay display(mCamera, 1.0f, false);
    display.UpdateGuiPositions(0.55f, -0.45f, 0.3f, false);
    // One display goes through the whole table, so each step also replaces the previous model. The
    // checks after the loop rely on Tamsin being the last one shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        display.Display(&Data(c.name), true);
        EXPECT_EQ(&display.loadedAvatar()->data(), &Data(c.name));
        EXPECT_EQ(display.backplate().mode(), c.mode);
        EXPECT_TRUE(display.backplate().lockEnabled());
    }
    const CharacterAvatar* shown = display.loadedAvatar();
    // The lock argument differs from the loop's on purpose: a call that did not stop at the
    // unchanged character would clear the lock.
    display.Display(&Data("Tamsin"), false);
    EXPECT_EQ(display.loadedAvatar(), shown);
    EXPECT_TRUE(display.backplate().lockEnabled()) << "the same character keeps its lock";
    // Null is ignored and does not empty the display; Reset is what drops the model and returns
    // the position to zero.
    display.Display(nullptr, false);
    EXPECT_EQ(display.loadedAvatar(), shown);

    display.Reset();
    EXPECT_EQ(display.loadedAvatar(), nullptr);
    ExpectVec(display.avatarPosition(), glm::vec3(0.0f));
}

TEST_F(AvatarDisplayTest, WithoutAPreviewModelItLogsAndTheStageStillTakesModeAndLock) {
    CharacterData nameless;
    nameless.priceType = CharacterData::CharacterPriceType::Gems;
    AvatarDisplay display(mCamera, 1.0f, false);
    // Capture has to begin before Display, which is where the error is logged.
    LogCapture log;
    display.Display(&nameless, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load Avatar for character "));
    EXPECT_EQ(display.loadedAvatar(), nullptr);
    ExpectVec(display.avatarPosition(), glm::vec3(0.0f));
    EXPECT_EQ(display.backplate().mode(), AvatarBackpalte::Mode::Purple);
    EXPECT_FALSE(display.backplate().lockEnabled());
    // Laid out again without a model, nothing fails.
    display.UpdateGuiPositions(0.55f, -0.45f, 0.3f, true);
    // The height still follows the band, -0.45 + 0.04 = -0.41, but x stays 0 despite the 0.3
    // passed in, because it is taken from the position of a model that was not loaded.
    ExpectVec(display.backplate().platform()->transform().localPosition(), {0.0f, -0.41f, 0.9f});
}

// Needs neither a layout nor a character, since the backplate is there once the display is
// constructed. The expected alpha is above 1, so the flash is not clamped to the usual range, and
// it is reached from the 0.2 handed to Update.
TEST_F(AvatarDisplayTest, AnUpgradeFlashesTheStageOnTheDisplaysDelta) {
    AvatarDisplay display(mCamera, 1.0f, false);
    display.AnimateUpgrade();
    display.Update(0.2f);
    EXPECT_NEAR(Alpha(display.backplate().platform()), 2.6f, 1e-4f);
}

}  // namespace
}  // namespace grim
