/*
 * Drives the tutorial highlight through PopupManager's Update and ProcessInput, using two real
 * buttons under a GUI camera. The popup is opened first and then given its animations and
 * reactions by chained calls; it waits, animates in, and stays until Shutdown starts the way out.
 * Closing, replacement and failure all have to put the element back and run the destroy callback
 * once. The fixture records callbacks in a counter and a journal, and logged errors in a list, so
 * these can be checked after the popup has closed.
 */
#include "game/tutorial/TutorialInteractWithElementPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/Easing.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/IScalable.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;
using Popup = TutorialInteractWithElementPopup;

// An element that can only be scaled, as a slider item or a panel is.
struct ScalableElement : IScalable {
    glm::vec3 scale() const override { return value; }
    void SetScale(const glm::vec3& iScale) override { value = iScale; }
    // The components differ, so a test can tell that the original scale is multiplied, not
    // replaced: a factor of 1.5 gives 1.5, 3, 1.5.
    glm::vec3 value{1.0f, 2.0f, 1.0f};
};

class TutorialInteractWithElementPopupTest : public test::PopupFixture {
protected:
    static constexpr glm::vec3 Home{0.3f, -0.6f, 0.0f};
    // Differs from Home in x, y and z, which lets the tests tell the glide in x and y from the
    // immediate jump in z.
    static constexpr glm::vec3 Front{0.0f, 0.2f, -0.5f};

    void SetUp() override {
        WriteTexture("Gui/Prorotype/Buttons/Button_Crate_Inactive", 64, 64);
        // The Cloud template is left out on purpose of the tests: one needs it to be absent, and
        // the one that needs it writes it itself.
        for (Popup::GlowType type : {Popup::GlowType::ButtonSquare, Popup::GlowType::ButtonSquareWide}) {
            WriteGlowTemplate(Popup::GlowTemplateLocation(type));
        }
        PopupManager::Initialize(nullptr, nullptr);
        mCamera = MakeGuiCamera();
        mElement = GuiBuilders::LoadButton(mCamera->sceneObject().ref(), 0.2f, "Gui/Prorotype/Buttons/Button_Crate_Inactive");
        mElement->SetPosition(Home);
        mOther = GuiBuilders::LoadButton(mCamera->sceneObject().ref(), 0.2f, "Gui/Prorotype/Buttons/Button_Crate_Inactive");
        // Far enough from Home and Front that a tap on one button misses the other.
        mOther->SetPosition({-0.3f, -0.6f, 0.0f});
        // The callback captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        mLog = Log::AddCallback([this](const LogEntry& iEntry) {
            if (iEntry.level == LogLevel::Error) mErrors.push_back(iEntry.message);
        });
    }
    void TearDown() override { Log::RemoveCallback(mLog); }

    void WriteGlowTemplate(const std::string& iPath) {
        WriteTexture("Fixture/Glow", 16, 16);
        // The uneven scale shows whether the glow's size multiplies the template's own scale.
        WriteText(iPath + ".json", R"({"kind": "Template", "root": {"name": "Glow", "scale": [2, 1, 2], "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": "Various/Varius Mesh/Plane Mesh Mesh"}},
            {"type": "MeshRenderer", "fields": {"sharedMaterial": "Materials/Gui/Alpha Gui Material"}}]}})");
    }
    // The default wait is six frames of Step. The last two arguments are the animation's duration
    // of 0.5 seconds and the full dimming of 0.6; the expected values below follow from them.
    Popup& Open(float iWait = 0.75f, std::string iMessage = "Tap the crate") {
        return PopupManager::Open<Popup>(mCamera, iWait, std::move(iMessage), [this] { ++mDestroyed; }, 0.5f, 0.6f);
    }
    // Frames of an eighth of a second, exact in binary, so the state changes fall on known frames.
    static constexpr float Step = 0.125f;
    static void Run(float iSeconds, float iStep = Step) {
        // The small margin keeps a rounding error in the sum from adding a frame: 0.375 seconds
        // are exactly three frames of 0.125.
        for (float done = 0.0f; done < iSeconds - 1e-4f; done += iStep) PopupManager::Update(iStep);
    }
    void Tap(const glm::vec3& iWorld) {
        const glm::vec2 screen(mCamera->WorldToScreenPoint(iWorld));
        // All phases are sent without a frame between them, so no Update can change the popup's
        // state in the middle of a tap.
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled}) {
            PopupManager::ProcessInput(Touch{0, screen, phase}, InterpretedAction::None, 0.0f);
        }
    }
    std::function<bool(const Ray&)> Hits(GuiButton& iButton) {
        // The button is tested when the tap arrives, so the reaction follows an element that has
        // floated away. It is held by reference and has to outlive the reaction.
        return [&iButton](const Ray& iRay) { return iButton.Raycast(iRay); };
    }
    static float GlowAlpha(const Popup& iPopup) {
        return iPopup.glowRays()->GetComponent<MeshRenderer>()->material()->GetFloat(ShaderProperty::Alpha());
    }

    Ref<Camera> mCamera;
    std::unique_ptr<GuiButton> mElement;
    std::unique_ptr<GuiButton> mOther;
    ScalableElement mScalable;
    int mDestroyed = 0;
    std::vector<std::string> mJournal;
    std::vector<std::string> mErrors;
    Log::CallbackId mLog = 0;
};

TEST_F(TutorialInteractWithElementPopupTest, ItWaitsUnseenThenFloatsTheElementAndHoldsUntilShutdownThenRestoresIt) {
    Popup& popup = Open().AnimatePosition(*mElement, Front).AnimateScale(mScalable, 1.5f);
    EXPECT_EQ(popup.state(), Popup::State::Wait);
    // Five of the six waiting frames, so the next single frame is the one that ends the wait.
    Run(0.625f);
    EXPECT_EQ(popup.state(), Popup::State::Wait);
    EXPECT_EQ(popup.backgroundAlpha(), 0.0f);
    EXPECT_EQ(popup.messageText()->alpha(), 0.0f);
    ExpectNear(mElement->position(), Home);
    EXPECT_EQ(mScalable.value, glm::vec3(1.0f, 2.0f, 1.0f));

    Run(Step);
    EXPECT_EQ(popup.state(), Popup::State::AnimateIn) << "once the wait is over";
    // Two frames, half of the 0.5 second duration. The frame that ended the wait did not advance
    // the animation.
    Run(0.25f);
    // t = 0.5: the element came to the front at once and glides in x and y only.
    const float glide = Easing::Ease(EaseType::QuadraticInOut, 0.5f);
    ExpectNear(mElement->position(), {Home.x + (Front.x - Home.x) * glide, Home.y + (Front.y - Home.y) * glide, Front.z});
    EXPECT_NEAR(popup.messageText()->alpha(), Easing::Ease(EaseType::ExponentialIn, 0.5f) * 1.5f, 1e-5f);
    ExpectNear(popup.messageText()->position(), Popup::MessagePosition);

    // Ten times the duration: the factor has to stop at 1, or the element would overshoot Front
    // and the alphas would go on rising.
    Run(5.0f);
    EXPECT_EQ(popup.state(), Popup::State::AnimateIn) << "it never closes by itself";
    ExpectNear(mElement->position(), Front);
    ExpectNear(mScalable.value, glm::vec3(1.5f, 3.0f, 1.5f));
    EXPECT_NEAR(popup.backgroundAlpha(), 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(popup.messageText()->alpha(), 1.5f) << "passed on above 1";
    EXPECT_EQ(popup.messageText()->text(), "Tap the crate");

    popup.Shutdown();
    EXPECT_EQ(popup.state(), Popup::State::AnimateOut);
    Run(Step);
    // The factor starts near 1, so the dimming drops most of the way in the first frame.
    EXPECT_NEAR(popup.backgroundAlpha(), 0.6f * 0.25f, 1e-5f);
    // Three frames of the way out have now passed, 0.375 of 0.5 seconds, so the popup is still
    // open; the fourth closes it.
    Run(0.25f);
    EXPECT_TRUE(PopupManager::isEnabled());
    Run(Step);
    EXPECT_FALSE(PopupManager::isEnabled()) << "after the animation's duration";
    ExpectNear(mElement->position(), Home);
    EXPECT_EQ(mScalable.value, glm::vec3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(mDestroyed, 1);
    // Further frames after closing must not run the callback again.
    Run(1.0f);
    EXPECT_EQ(mDestroyed, 1);
}

TEST_F(TutorialInteractWithElementPopupTest, AShutdownWhileWaitingShowsTheMessageAtOnceAndFadesWithoutDimming) {
    Popup& popup = Open().AnimatePosition(*mElement, Front);
    Run(0.25f);
    popup.Shutdown();
    Run(Step);
    // The factor runs back from 1 on the way out, even though the popup never animated in. One
    // frame of 0.125 takes off a quarter of the 0.5 seconds and leaves 0.75.
    EXPECT_NEAR(popup.messageText()->alpha(), Easing::Ease(EaseType::ExponentialIn, 0.75f) * 1.5f, 1e-5f);
    EXPECT_EQ(popup.backgroundAlpha(), 0.0f);
    EXPECT_NEAR(mElement->position().z, Front.z, 1e-6f) << "the element jumps to the front and glides back";
    // Three more frames complete the 0.5 seconds.
    Run(0.375f);
    EXPECT_FALSE(PopupManager::isEnabled());
    ExpectNear(mElement->position(), Home);
}

TEST_F(TutorialInteractWithElementPopupTest, TapsRunEveryReactionThatHitsAlreadyWhileWaitingButNotWhileAnimatingOut) {
    Popup& popup = Open().AnimatePosition(*mElement, Front);
    // Reactions run in the order they were added, and a hit does not stop those after it. The last
    // one has no action: it hits on each tap and must be passed over.
    popup.ReactToRaycast(Hits(*mElement), [this] { mJournal.push_back("element"); })
        .ReactToRaycast([](const Ray&) { return true; }, [this] { mJournal.push_back("anywhere"); })
        .ReactToRaycast(Hits(*mOther), [this] { mJournal.push_back("other"); })
        .ReactToRaycast([](const Ray&) { return true; }, nullptr);
    Run(0.25f);
    ASSERT_EQ(popup.state(), Popup::State::Wait);
    Tap(mElement->position());
    EXPECT_EQ(mJournal, (std::vector<std::string>{"element", "anywhere"}));

    // The remaining 0.5 seconds of waiting plus a full second, so the element has arrived at Front
    // and no longer lies near the other button.
    Run(1.5f);
    ASSERT_EQ(popup.state(), Popup::State::AnimateIn);
    mJournal.clear();
    Tap(mOther->position());
    EXPECT_EQ(mJournal, (std::vector<std::string>{"anywhere", "other"}));

    popup.Shutdown();
    mJournal.clear();
    // No frame has run since Shutdown, so the element is still where the tap goes. The reactions
    // are silent because of the state, not because of a miss.
    Tap(mElement->position());
    EXPECT_TRUE(mJournal.empty());
}

TEST_F(TutorialInteractWithElementPopupTest, MappedInputsRunTheirActionAndAnInputMapsOnce) {
    Popup& popup = Open();
    popup.ReactInterpretedAction(InterpretedAction::Jump, [this] { mJournal.push_back("jump"); })
        .ReactInterpretedAction(InterpretedAction::Slide, nullptr);
    // The second mapping is refused and the first stays in force, as the journal shows below.
    EXPECT_THROW(popup.ReactInterpretedAction(InterpretedAction::Jump, [] {}), GameError);
    // None has no mapping and Slide maps to an empty action; both have to pass without effect.
    for (InterpretedAction action : {InterpretedAction::None, InterpretedAction::Slide, InterpretedAction::Jump}) {
        PopupManager::ProcessInput(Touch{0, {0, 0}, TouchPhase::Canceled}, action, 0.0f);
    }
    EXPECT_EQ(mJournal, (std::vector<std::string>{"jump"}));
}

TEST_F(TutorialInteractWithElementPopupTest, AReplacingPopupRestoresTheElementAndRunsTheCallbackOnce) {
    Open().AnimatePosition(*mElement, Front).AnimateScale(mScalable, 2.0f);
    Run(2.0f);
    ExpectNear(mElement->position(), Front);
    // Opening a popup closes the current one without a way out, so the element and the scale are
    // back at once, with no frame in between.
    Popup& next = PopupManager::Open<Popup>(mCamera, 0.0f, "", nullptr, 0.5f, 0.6f);
    EXPECT_EQ(PopupManager::currentPopup(), &next);
    ExpectNear(mElement->position(), Home);
    EXPECT_EQ(mScalable.value, glm::vec3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(mDestroyed, 1);
    // The second popup was given no callback, so closing it leaves the count at one.
    PopupManager::DisablePopup();
    EXPECT_EQ(mDestroyed, 1);
}

TEST_F(TutorialInteractWithElementPopupTest, AReactionWhoseSwitchOpensTheNextHighlightEndsTheTapSafely) {
    Popup& first = Open(0.0f).AnimatePosition(*mElement, Front);
    Popup* second = nullptr;
    // The reaction replaces its own popup while that popup is still going through its reactions.
    // The loop has to notice this and stop: the following reaction tests the same button but must
    // not run.
    first.ReactToRaycast(Hits(*mElement), [&] {
             mJournal.push_back("switch");
             first.Shutdown();
             // What a window switch does: the shown window's OnEnable opens its own highlight.
             second = &PopupManager::Open<Popup>(mCamera, 0.0f, "", [this] { mJournal.push_back("second gone"); }, 0.5f, 0.6f);
             second->AnimatePosition(*mOther, Front);
         })
        .ReactToRaycast(Hits(*mElement), [this] { mJournal.push_back("after the switch"); });
    // The animation is over by then, so the tap meets the element at Front.
    Run(1.0f);
    Tap(mElement->position());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PopupManager::currentPopup(), second);
    EXPECT_EQ(mJournal, (std::vector<std::string>{"switch"})) << "the closed popup's step is over";
    EXPECT_EQ(mDestroyed, 1);
    ExpectNear(mElement->position(), Home);
    Run(1.0f);
    ExpectNear(mOther->position(), Front);
    // Still one: only the first popup has closed, and the second one's callback has not written to
    // the journal.
    EXPECT_EQ(mDestroyed, 1);
}

// An exception from an animation must not leave Update. It is logged once and the popup closes as
// usual, with the element restored and the callback run.
TEST_F(TutorialInteractWithElementPopupTest, AFailingUpdateIsLoggedAndClosesThePopupRestoringTheElement) {
    const struct {
        const char* name;
        bool glowWithoutTarget;
    } cases[] = {{"a throwing animation", false}, {"glow rays without a position target", true}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        mErrors.clear();
        mDestroyed = 0;
        Popup& popup = Open(0.0f);
        if (entry.glowWithoutTarget) {
            // The glow follows the position target, so without one the call itself succeeds and
            // the failure comes with the first animated frame.
            popup.AnimateGlow({0, 0, 0}, Popup::GlowType::ButtonSquare, 0.6f);
        } else {
            popup.AnimatePosition(*mElement, Front).AnimateValue([](float iT) {
                // The first frame ends the wait, the second passes 0.25 and the third passes 0.5,
                // which throws. The element has already moved by then, so there is something to
                // restore.
                if (iT > 0.3f) throw std::runtime_error("the animation broke");
            });
        }
        Run(0.375f);
        EXPECT_FALSE(PopupManager::isEnabled());
        EXPECT_EQ(mDestroyed, 1);
        ExpectNear(mElement->position(), Home);
        ASSERT_EQ(mErrors.size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        EXPECT_EQ(mErrors[0].rfind(Popup::ExceptionLogPrefix, 0), 0u) << mErrors[0];
        if (!entry.glowWithoutTarget) {
            EXPECT_NE(mErrors[0].find("the animation broke"), std::string::npos);
        }
    }
}

TEST_F(TutorialInteractWithElementPopupTest, TheGlowGrowsWithItsSizeFollowsTheElementAndFadesInBrighterOnButtons) {
    Popup& popup = Open(0.0f).AnimatePosition(*mElement, Front).AnimateGlow({0.0f, 0.1f, 0.0f}, Popup::GlowType::ButtonSquare, 0.6f);
    ASSERT_TRUE(popup.glowRays());
    // The factor 0.9 is 1.5 times the requested size of 0.6.
    ExpectNear(popup.glowRays()->transform().localScale(), glm::vec3(2.0f, 1.0f, 2.0f) * 0.9f);
    EXPECT_EQ(popup.glowRays()->layer(), 5);
    EXPECT_EQ(GlowAlpha(popup), 0.0f);
    // Two frames: one ends the wait, the other brings the factor to 0.25.
    Run(0.25f);
    EXPECT_NEAR(GlowAlpha(popup), Easing::Ease(EaseType::ExponentialIn, 0.25f) * 1.28f, 1e-5f);
    Run(1.0f);
    EXPECT_NEAR(GlowAlpha(popup), 1.28f, 1e-5f);
    // The offset is added to the element's current position, and the extra 0.002 in z puts the
    // glow just behind it.
    ExpectNear(popup.glowRays()->transform().position(), Front + glm::vec3(0.0f, 0.1f, 0.002f));
    // A copy of the reference is kept to see the object go: it turns false once the object is
    // destroyed.
    const Ref<SceneObject> glow = popup.glowRays();
    popup.Shutdown();
    Run(0.5f);
    EXPECT_FALSE(glow) << "destroyed with the popup";
}

TEST_F(TutorialInteractWithElementPopupTest, ButtonGlowsShineBrighterThanTheCloud) {
    const struct {
        Popup::GlowType type;
        // The button glows reach 1.6 times the Cloud's alpha: 0.8 times 1.6 is 1.28.
        float alpha;
    } cases[] = {{Popup::GlowType::Cloud, 0.8f}, {Popup::GlowType::ButtonSquare, 1.28f}, {Popup::GlowType::ButtonSquareWide, 1.28f}};
    WriteGlowTemplate(Popup::GlowTemplateLocation(Popup::GlowType::Cloud));
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.type));
        // Each pass replaces the popup of the one before, which puts the element back at Home
        // first.
        Popup& popup = Open(0.0f).AnimatePosition(*mElement, Front).AnimateGlow({0, 0, 0}, entry.type, 1.0f);
        Run(1.0f);
        EXPECT_NEAR(GlowAlpha(popup), entry.alpha, 1e-5f);
    }
}

TEST_F(TutorialInteractWithElementPopupTest, AMissingGlowTemplateIsLoggedAndThePopupGoesOnWithout) {
    mErrors.clear();
    // SetUp writes no Cloud template, so loading it fails. Unlike a glow without a position
    // target, this costs only the glow and not the popup.
    Popup& popup = Open(0.0f).AnimatePosition(*mElement, Front).AnimateGlow({0, 0, 0}, Popup::GlowType::Cloud, 1.0f);
    EXPECT_FALSE(popup.glowRays());
    EXPECT_FALSE(mErrors.empty());
    Run(1.0f);
    EXPECT_EQ(popup.state(), Popup::State::AnimateIn);
    ExpectNear(mElement->position(), Front);
}

TEST_F(TutorialInteractWithElementPopupTest, ValueAnimationsGetTheFactorAndUpdatablesTheFrameTime) {
    std::vector<float> factors;
    std::vector<float> deltas;
    Open(0.0f).AnimateValue([&](float iT) { factors.push_back(iT); }).AddUpdateble([&](float iDelta) { deltas.push_back(iDelta); });
    Run(Step);
    EXPECT_TRUE(factors.empty()) << "nothing happens in the frame that ends the wait";
    Run(0.375f);
    // The values can be compared exactly, as 0.125 divided by 0.5 and its multiples are exact in
    // binary.
    EXPECT_EQ(factors, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    // Updatables also start after the wait: four frames were run, but only three times arrive.
    EXPECT_EQ(deltas, (std::vector<float>{Step, Step, Step}));
}

TEST_F(TutorialInteractWithElementPopupTest, TheGlowTemplatesAreNamedByType) {
    EXPECT_STREQ(Popup::GlowTemplateLocation(Popup::GlowType::Cloud), "Gui/Prorotype/Menu Gui/Cloud GlowRays/Cloud GlwoRays Prefab");
    EXPECT_STREQ(Popup::GlowTemplateLocation(Popup::GlowType::ButtonSquareWide),
                 "Gui/Prorotype/Menu Gui/ButtonGlowRays/Button Glwo Rays Wide Prefab");
    // A value outside the enumeration throws instead of returning a path that cannot be loaded.
    EXPECT_THROW(Popup::GlowTemplateLocation(static_cast<Popup::GlowType>(3)), GameError);
}

}  // namespace
}  // namespace grim
