/*
 * Steps challenge rows by hand and reads back their transparencies, materials, buttons and
 * transforms, to pin how a row appears, fills, completes, gives up its key and offers a skip. The
 * fixture sets up assets, texts, sounds and screen size, then one camera and one challenge of 300
 * coins. A test sets the completion with Reach, builds a row on that challenge with Row, and then
 * moves time with Update for one exact step or with Run for many small ones. Where the look
 * follows an animation curve, the expected number is evaluated from the same curve configuration
 * the row names, so retuning a curve does not break the test.
 */
#include "game/screens/menu/GuiChallengeDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/SoundDatabase.h"
#include "game/framework/TextManager.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/player/Challenge.h"
#include "game/world/Database.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// Rows of a coin challenge on the pack, under a menu camera, stepped at 60 frames a second.
class GuiChallengeDisplayTest : public testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    // The members are already built when this body runs, so the engine and its systems can be
    // handed to the registration. The screen size is set before the camera is made and before
    // RayAt converts any point to pixels.
    GuiChallengeDisplayTest() {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        TextManager::SetSystemLanguage("English");
        TextManager::Initialize();
        Database::Sound().Initialize();
        Screen::SetSize(540, 960);
        mCamera = InitializationSuperState::CreateCamera("Menu Gui");
        mChallenge = Challenge::CreateOfKind("CollectCoinsChallenge");
        // With a target of 300, Reach(0.4f) stands for 120 coins.
        mChallenge->targetValue = 300.0f;
    }
    // The challenge at iCompletion of its target.
    void Reach(float iCompletion) {
        // Value and flag are written together to keep them consistent: 0.9 gives 270 and not
        // completed, 1.0 gives 300 and completed.
        mChallenge->sessionAccumulatedValue = 300.0f * iCompletion;
        mChallenge->completed = iCompletion >= 1.0f;
    }
    // With both flags false the tests expect a row that is visible at once and has neither pick-up
    // button nor key glow; with both true it starts transparent and has both. The caller owns the
    // row and drops it before the fixture's camera and challenge go.
    std::unique_ptr<GuiChallengeDisplay> Row(bool iAnimate, bool iKey) {
        return std::make_unique<GuiChallengeDisplay>(mCamera->sceneObject().ref(), *mChallenge, iAnimate, iKey);
    }
    void Run(GuiChallengeDisplay& ioRow, float iSeconds) {
        // The slack of 1e-4 absorbs the rounding of the summed steps. Without it, half a second
        // could come out as 31 steps instead of 30 when the sum ends just below 0.5.
        for (float t = 0.0f; t < iSeconds - 1e-4f; t += Dt) ioRow.Update(Dt);
    }
    // Reads the value the material really holds, which can differ from what the row's own getter
    // reports, as the icon's alpha shows. The object must carry a MeshRenderer.
    static float FloatOf(const Ref<SceneObject>& iObject, const char* iName) {
        return iObject->GetComponent<MeshRenderer>()->material()->GetFloat(ShaderProperty::ToId(iName));
    }
    static Color ColorOf(const Ref<SceneObject>& iObject) {
        return iObject->GetComponent<MeshRenderer>()->material()->GetColor(ShaderProperty::Color());
    }
    static bool SameColor(const Color& iA, const Color& iB) {
        // The tolerance is smaller than one step of a colour byte, 1/255 or about 0.0039, so
        // neighbouring byte values still count as different. Alpha is left out because it changes
        // with the fades.
        return std::fabs(iA.r - iB.r) < 0.003f && std::fabs(iA.g - iB.g) < 0.003f && std::fabs(iA.b - iB.b) < 0.003f;
    }
    // Projects the point to the screen and back into a ray, so the ray passes through the point
    // just as a tap on it would.
    Ray RayAt(const glm::vec3& iWorld) const { return mCamera->ScreenPointToRay(mCamera->WorldToScreenPoint(iWorld)); }

    // The order of these members matters: the systems take the engine by reference, so it is built
    // before them, and the challenge and camera are released before either.
    Engine mEngine;
    EngineSystems mSystems{mEngine, test::AssetsRoot()};
    GameContext mContext;
    Ref<Camera> mCamera;
    std::shared_ptr<Challenge> mChallenge;
    const Color Green = Color::FromBytes(135, 255, 0, 255);
};

TEST_F(GuiChallengeDisplayTest, AnUnanimatedRowShowsAtOnceWhileItsMaskStillFillsFromZero) {
    Reach(0.9f);
    const std::unique_ptr<GuiChallengeDisplay> row = Row(false, false);
    EXPECT_EQ(row->root()->name(), "Gui Challange Display");
    EXPECT_EQ(row->icon()->name(), "Gui Challange Icon Backplate");
    EXPECT_EQ(row->description().text(), TextManager::GetText("Challenge_CollectCoinsTotal"));
    EXPECT_EQ(row->progressionText().text(), mChallenge->valueText());
    EXPECT_FLOAT_EQ(row->backpalteGroupTransparency(), 1.0f);
    EXPECT_FLOAT_EQ(row->textTransparency(), 1.0f);
    EXPECT_FLOAT_EQ(row->description().alpha(), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(row->backplate(), "_Alpha"), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(row->upperBorder(), "_Alpha"), 1.0f);
    // The icon's transparency is kept clamped and applied as asked: 1.5 at full appearance.
    EXPECT_FLOAT_EQ(row->iconTransparency(), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(row->icon(), "_Alpha"), 1.5f);
    const std::optional<AnimationCurve> scale = CurveConfig::LoadCurveConfig(GuiChallengeDisplay::IconScaleAnimationLocation);
    ASSERT_TRUE(scale);
    // Even without an appearance animation the icon takes its size from the end of the scale
    // curve, multiplied by its base size of 0.21.
    EXPECT_NEAR(row->icon()->transform().localScale().x, 0.21f * scale->Evaluate(1.0f), 1e-6f);
    EXPECT_EQ(row->pickUpButton(), nullptr);
    EXPECT_EQ(row->keyGlow(), Ref<SceneObject>());

    row->Update(0.2f);
    // The fill starts at 0.0001 and gains 0.75 per second, so a step of 0.2 s adds 0.15. The
    // icon's mask shows the same number.
    EXPECT_NEAR(row->challengeProgress(), 0.0001f + 0.15f, 1e-6f);
    EXPECT_NEAR(FloatOf(row->icon(), "_Mask"), 0.1501f, 1e-6f);
    // Two seconds would be enough to add 1.5, so ending at 0.9 proves that the fill stops at the
    // challenge's own completion.
    Run(*row, 2.0f);
    EXPECT_NEAR(row->challengeProgress(), 0.9f, 1e-6f);
}

TEST_F(GuiChallengeDisplayTest, ARowAtFortyPercentStopsThereInWhiteWithoutAButton) {
    Reach(0.4f);
    const std::unique_ptr<GuiChallengeDisplay> row = Row(true, true);
    EXPECT_FLOAT_EQ(row->textTransparency(), 0.0f);
    EXPECT_FLOAT_EQ(FloatOf(row->icon(), "_Alpha"), 0.0f);
    row->Update(0.35f);
    // Half of the text's fade after 0.35 s means 0.7 s for the whole. The icon gets 0.5 * 1.5 =
    // 0.75, still below one, so here its getter and its material agree.
    EXPECT_NEAR(row->textTransparency(), 0.5f, 1e-5f);
    EXPECT_NEAR(FloatOf(row->icon(), "_Alpha"), 0.75f, 1e-5f) << "the icon appears 1.5 times as fast";
    EXPECT_NEAR(row->iconTransparency(), 0.75f, 1e-5f);
    // Long enough for both the fade and the fill, which needs about 0.53 s to reach 0.4.
    Run(*row, 3.0f);
    EXPECT_FALSE(row->animateAppearance());
    EXPECT_FLOAT_EQ(row->challengeProgress(), 0.4f);
    EXPECT_FALSE(row->challengeCompletedMode());
    EXPECT_TRUE(SameColor(row->description().color(), Color::White));
    EXPECT_TRUE(SameColor(ColorOf(row->lowerBorder()), Color::White));
    // Asking for a key creates the button from the start, but it stays disabled while the
    // challenge is not completed. A ray aimed straight at it must then miss.
    ASSERT_NE(row->pickUpButton(), nullptr);
    EXPECT_FALSE(row->pickUpButton()->enabled());
    EXPECT_TRUE(row->progressionText().enable());
    EXPECT_FALSE(row->RaycastPickUpButton(RayAt(row->pickUpButton()->position())));
}

TEST_F(GuiChallengeDisplayTest, ACompletedRowTurnsGreenAndItsKeyIsPickedWithAGlow) {
    Reach(1.0f);
    const std::unique_ptr<GuiChallengeDisplay> row = Row(true, true);
    ASSERT_NE(row->pickUpButton(), nullptr);
    EXPECT_FALSE(row->pickUpButton()->enabled());
    EXPECT_FALSE(row->keyGlow()->activeSelf());
    // The mask fills at 0.75 per second: full after about 1.33 s.
    Run(*row, 1.3f);
    // At 1.3 s the fill has reached about 0.975. Three more steps bring 1.35 s and pass the end,
    // which shows that the fill runs alongside the 0.7 s fade from the first step and does not
    // wait for it.
    EXPECT_FALSE(row->challengeCompletedMode());
    Run(*row, 0.05f);
    EXPECT_TRUE(row->challengeCompletedMode());
    EXPECT_FLOAT_EQ(row->challengeProgress(), 1.0f);
    EXPECT_TRUE(SameColor(row->description().color(), Green));
    EXPECT_TRUE(SameColor(row->progressionText().color(), Green));
    EXPECT_TRUE(SameColor(ColorOf(row->upperBorder()), Green));
    EXPECT_TRUE(SameColor(ColorOf(row->lowerBorder()), Green));
    EXPECT_FALSE(row->progressionText().enable());
    EXPECT_TRUE(row->pickUpButton()->enabled());
    // The button fades in over a second.
    const float start = row->pickUpButton()->transparency();
    // Some of the steps above may already have run the button's fade, so the next check measures
    // from this value instead of from zero. Its tolerance of 0.02 allows for about one step of
    // 1/60 s.
    EXPECT_LT(start, 0.1f);
    Run(*row, 0.5f);
    EXPECT_NEAR(row->pickUpButton()->transparency(), start + 0.5f, 0.02f);
    // Together with the half second before, this makes 1.1 s, past the end of the fade, so the
    // value must hold at exactly one.
    Run(*row, 0.6f);
    EXPECT_FLOAT_EQ(row->pickUpButton()->transparency(), 1.0f);
    EXPECT_TRUE(row->RaycastPickUpButton(RayAt(row->pickUpButton()->position())));

    // A position the icon does not have, so the comparison after the call proves that AnimateKey
    // wrote its argument.
    glm::vec3 keyFrom(9.0f);
    row->AnimateKey(keyFrom);
    EXPECT_EQ(keyFrom, row->icon()->transform().position());
    EXPECT_TRUE(row->keyAnimated());
    EXPECT_EQ(row->icon()->GetComponent<MeshRenderer>()->material()->mainTexture(), GuiChallengeDisplay::keyIconTexture());
    // Rules out that the textures above were equal merely because both were null.
    EXPECT_NE(GuiChallengeDisplay::keyIconTexture(), nullptr);
    // Picking the key disables the button again, so the ray that hit it a moment ago now misses
    // and the key cannot be picked twice.
    EXPECT_FALSE(row->pickUpButton()->enabled());
    EXPECT_FALSE(row->RaycastPickUpButton(RayAt(row->pickUpButton()->position())));
    const std::optional<AnimationCurve> glow = CurveConfig::LoadCurveConfig(GuiChallengeDisplay::KeyGlowAnimationLocation);
    ASSERT_TRUE(glow);
    row->Update(0.1f);
    // The glow's time runs at two per second: 0.1 s gives 0.2. The glow object is active only
    // while the curve's value there is above 0.01, and its scale grows with the time, here 0.16 *
    // 1.12 = 0.1792.
    EXPECT_NEAR(row->keyGlowAnimation(), 0.2f, 1e-6f);
    EXPECT_EQ(row->keyGlow()->activeSelf(), glow->Evaluate(0.2f) > 0.01f);
    EXPECT_NEAR(FloatOf(row->keyGlow(), "_Alpha"), glow->Evaluate(0.2f), 1e-6f);
    EXPECT_NEAR(row->keyGlow()->transform().localScale().x, 0.16f * (0.6f * 0.2f + 1.0f), 1e-6f);
    EXPECT_FLOAT_EQ(row->challengeProgress(), 1.0f) << "the progress stands while the key flies";
}

TEST_F(GuiChallengeDisplayTest, TheSkipButtonFadesInOverTheProgressTextAndGoesWithTheRow) {
    Reach(0.5f);
    const std::unique_ptr<GuiChallengeDisplay> row = Row(false, false);
    row->DisplaySkipButton();
    ASSERT_NE(row->skipButton(), nullptr);
    EXPECT_EQ(row->skipButton()->transparency(), 0.0f);
    EXPECT_EQ(row->skipButton()->instanceElements().size(), 2u);
    row->Update(0.4f);
    // The button gains 1.5 per second, so 0.4 s gives 0.6 and the next 0.2 s bring it to 0.9, the
    // value at which the progress text gives way.
    EXPECT_NEAR(row->skipButton()->transparency(), 0.6f, 1e-5f);
    EXPECT_TRUE(row->progressionText().enable());
    row->Update(0.2f);
    EXPECT_NEAR(row->skipButton()->transparency(), 0.9f, 1e-5f);
    EXPECT_FALSE(row->progressionText().enable()) << "hidden once the button reaches 0.9";
    EXPECT_TRUE(row->RaycastSkipButton(RayAt(row->skipButton()->position())));
    // It never shows more than the row: fading the row fades it too.
    row->SetBackpalteGroupTransparency(0.3f);
    row->Update(Dt);
    EXPECT_FLOAT_EQ(row->skipButton()->transparency(), 0.3f);
    row->DisableSkipButton();
    EXPECT_EQ(row->skipButton(), nullptr);
    // The button and its position are gone, so the ray is aimed at the icon; the call must cope
    // with having no button.
    EXPECT_FALSE(row->RaycastSkipButton(RayAt(row->icon()->transform().position())));
}

TEST_F(GuiChallengeDisplayTest, TheTwoMisusesAreLoggedAndChangeNothingButTheKeysPosition) {
    Reach(1.0f);
    const std::unique_ptr<GuiChallengeDisplay> row = Row(false, false);
    // Moves the row off the origin so that the key's position can be told from a plain local
    // offset: the icon sits 0.365 left of the row, which gives x = -0.265.
    row->SetLocalPosition({0.1f, 0.2f, 0.0f});
    // Starts capturing after the row is built, so the two expected entries can come from the two
    // calls below alone.
    LogCapture log;
    row->DisplaySkipButton();
    glm::vec3 keyFrom(9.0f);
    row->AnimateKey(keyFrom);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].message, "Challenge Display: Unable to create skip button, challenge is completed");
    EXPECT_EQ(log.entries()[1].message, "Challenge Display: Unable to animate key, key wasn't prepared in constructor.");
    EXPECT_EQ(row->skipButton(), nullptr);
    EXPECT_EQ(keyFrom, row->icon()->transform().position());
    EXPECT_NEAR(keyFrom.x, 0.1f - 0.365f, 1e-5f);
    EXPECT_FALSE(row->keyAnimated());
    EXPECT_NE(row->icon()->GetComponent<MeshRenderer>()->material()->mainTexture(), GuiChallengeDisplay::keyIconTexture());
    // A key in flight holds the progress still, so reaching one here also shows that the refused
    // call did not start that state.
    Run(*row, 2.0f);
    EXPECT_FLOAT_EQ(row->challengeProgress(), 1.0f) << "the row still progresses";
}

TEST_F(GuiChallengeDisplayTest, TheRowIsLaidOutAcrossItsBackplateAndALongDescriptionShrinksToFit) {
    Reach(0.5f);
    const std::unique_ptr<GuiChallengeDisplay> row = Row(false, false);
    EXPECT_EQ(row->backplate()->transform().localPosition(), glm::vec3(0.013f, 0.0f, 0.03f));
    EXPECT_EQ(row->backplate()->transform().localScale(), glm::vec3(0.73f, 1.0f, 0.145f));
    // The borders lie on the backplate's edges: 0.0725 is half its height of 0.145. The progress
    // text is centred at 0.365, half of the width of 0.73.
    EXPECT_EQ(row->upperBorder()->transform().localPosition(), glm::vec3(0.0f, 0.0725f, 0.01f));
    EXPECT_EQ(row->lowerBorder()->transform().localPosition(), glm::vec3(0.0f, -0.0725f, 0.01f));
    EXPECT_FLOAT_EQ(row->lowerBorder()->transform().localScale().x, 0.88f);
    EXPECT_EQ(row->lowerBorder()->transform().localScale().z, row->upperBorder()->transform().localScale().z);
    EXPECT_EQ(row->progressionText().localPosition(), glm::vec3(0.365f, 0.0f, 0.0f));
    EXPECT_EQ(row->bounds(), row->backplate()->GetComponent<MeshRenderer>()->bounds());
    EXPECT_FLOAT_EQ(row->description().localScale().x, 0.007f) << "a short description keeps its size";

    // A description too long for the room left of the progress text is shrunk to end 0.015 before it.
    (*GameContext::State<TextManager::State>().mActiveDictionary)["Challenge_CollectCoinsTotal"] =
        "Collect a great many coins over many runs, one after another, without ever stopping";
    // The dictionary entry is replaced before this row is built because the text and its fitting
    // are checked on a fresh row.
    const std::unique_ptr<GuiChallengeDisplay> longRow = Row(false, false);
    // Worked in half widths, since extents are half sizes: from 0.01 to the progress text's centre
    // at 0.365 there is 0.355, less half that text and the gap of 0.015.
    const float room = 0.365f - 0.01f - longRow->progressionText().bounds().extents.x - 0.015f;
    EXPECT_LT(longRow->description().localScale().x, 0.007f);
    EXPECT_NEAR(longRow->description().bounds().extents.x, room, 2e-3f);
}

}  // namespace
}  // namespace grim
