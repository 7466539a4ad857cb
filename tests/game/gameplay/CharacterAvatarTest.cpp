/*
 * Takes avatars from the character database, calls their animation and property methods, and
 * checks the animator state, material value or scene object flag that results. The largest test is
 * a table: each row gets a fresh avatar, is forced into the run state, then alternates an action
 * with a number of animator updates and compares the state reached. The other tests cover trigger
 * resets, the properties passed on to model, renderer and animator, and the monster blend. The
 * fixture initializes the database in its constructor, so avatars can be asked for by name from a
 * test's first line.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/world/Database.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/CatchAvatar.h"
#include "game/gameplay/MonsterAvatar.h"
#include "tests/content/PackFixture.h"

namespace grim {
namespace {

// The pack's avatars, driven through their operations and stepped as the frame loop steps them.
class CharacterAvatarTest : public test::PackFixture {
protected:
    // GoogleTest builds a new fixture per test, so this runs before each test body. The base
    // fixture and mContext are already constructed by then, and the GetAvatar calls in the tests
    // depend on it.
    CharacterAvatarTest() { Database::Characters().Initialize(false); }

    // The avatar reports its state as a hash, which cannot be turned back into a name. The name is
    // found by hashing each candidate with its layer prefix and returning the first that matches.
    static std::string StateName(const CharacterAvatar& iAvatar, const std::vector<std::string>& iCandidates) {
        for (const std::string& name : iCandidates) {
            if (iAvatar.stateNameHush() == Animator::StringToHash("Base Layer." + name)) return name;
        }
        // No row expects this text, so a state absent from the candidates shows up as a failed
        // comparison.
        return "(another state)";
    }
    // Advances the animator alone, in fixed steps, so results do not depend on real time: 10
    // frames are 0.2 s. With 0 frames the state is read as the action left it.
    static void Step(CharacterAvatar& ioAvatar, int iFrames) {
        for (int i = 0; i < iFrames; ++i) ioAvatar.animator()->Update(1.0f / 50.0f);
    }

    GameContext mContext;
};

using Action = std::function<void(CharacterAvatar&)>;
// Within the fixture's tests the bare name Step means the member function, which hides this type.
// Row is declared outside the class, so its steps still use the type.
struct Step {
    Action action;
    // Frames of 1/50 s after the action.
    int frames;
    // The state expected after the last of those frames, without the layer prefix. States passed
    // through on the way are not checked.
    const char* state;
};
// The steps run in order on one avatar, so each begins in the state the previous one left behind.
struct Row {
    const char* character;
    const char* what;
    std::vector<Step> steps;
};

// Lets a row watch time pass without a new trigger, to show that a state holds or ends by itself.
void Nothing(CharacterAvatar&) {}
Action Dead(CharacterAvatar::DeadAnimationType iType) {
    return [iType](CharacterAvatar& ioAvatar) { ioAvatar.AnimateDead(iType); };
}
// The run trigger, unforced. It ends a jump, and the rows also use it to leave idle, rest,
// stumbling and death.
Action Land = [](CharacterAvatar& ioAvatar) { ioAvatar.AnimateRun(false); };
Action Jump = [](CharacterAvatar& ioAvatar) { ioAvatar.AnimateJump(); };
Action Slide = [](CharacterAvatar& ioAvatar) { ioAvatar.AnimateSlide(); };

// Every row starts in the run state, as the runner forces it at a run's start.
TEST_F(CharacterAvatarTest, EachOperationLeadsToTheStateItsControllerMapsItsTriggerTo) {
    using Type = CharacterAvatar::DeadAnimationType;
    // In the first row the avatar is still flying after 25 and after 55 updates, so flight does
    // not end by itself; Land then brings the landing within 6 updates and running 20 later. The
    // awake pose row has 0 frames, so that pose must be in place without an update.
    const std::vector<Row> rows = {
        {"Drake", "a jump lifts, flies until the landing's run trigger, lands and runs on",
         {{Jump, 5, "Jump_Lifting"}, {Nothing, 20, "Jump_Flying"}, {Nothing, 30, "Jump_Flying"}, {Land, 6, "Jump_Landing"}, {Nothing, 20, "Run"}}},
        {"Drake", "a slide runs on by itself", {{Slide, 10, "Slide"}, {Nothing, 40, "Run"}}},
        {"Drake", "a jump queued on landing leaves the landing", {{Jump, 20, "Jump_Flying"}, {Land, 5, "Jump_Landing"}, {Jump, 8, "Jump_Lifting"}}},
        {"Drake", "a slide in the air", {{Jump, 20, "Jump_Flying"}, {Slide, 10, "Slide"}}},
        {"Drake", "the start of a run", {{[](CharacterAvatar& a) { a.AnimateStartRun(); }, 8, "Run_Start_01"}, {Nothing, 30, "Run"}}},
        {"Drake", "idle, then run", {{[](CharacterAvatar& a) { a.AnimateIdle(); }, 15, "Idle_01"}, {Land, 15, "Run"}}},
        {"Drake", "rest", {{[](CharacterAvatar& a) { a.AnimateRest(); }, 15, "Rest"}}},
        {"Drake", "bounce", {{[](CharacterAvatar& a) { a.AnimateBounce(); }, 10, "DeadBounce_03"}}},
        {"Drake", "slip", {{[](CharacterAvatar& a) { a.AnimateSlip(); }, 10, "Stumble"}, {Land, 10, "Run"}}},
        {"Drake", "death None", {{Dead(Type::None), 10, "Dead_01"}, {Nothing, 100, "Dead_01"}}},
        {"Drake", "death FallBack", {{Dead(Type::FallBack), 10, "Dead_01"}}},
        {"Drake", "death SaltoBack", {{Dead(Type::SaltoBack), 10, "Dead_02"}}},
        {"Drake", "death SaltoFront", {{Dead(Type::SaltoFront), 10, "Dead_06"}}},
        {"Drake", "death TripFallFront", {{Dead(Type::TripFallFront), 10, "Dead_03"}}},
        {"Drake", "death Fall from a jump", {{Jump, 20, "Jump_Flying"}, {Dead(Type::Fall), 10, "Dead_Falling"}}},
        {"Drake", "death TwistLeft", {{Dead(Type::TwistLeft), 10, "Dead_05"}}},
        {"Drake", "death TwistRight", {{Dead(Type::TwistRight), 10, "Dead_04"}}},
        {"Drake", "death Slip", {{Dead(Type::Slip), 10, "Stumble"}}},
        {"Drake", "a dead runner runs again on the run trigger", {{Dead(Type::FallBack), 60, "Dead_01"}, {Land, 15, "Run"}}},
        {"Drake", "the awake pose", {{[](CharacterAvatar& a) { a.SetAwakePose(); }, 0, "AwakePose"}}},
        {"Mutant_01", "a monster's slide does nothing", {{Slide, 10, "Run"}}},
        {"Mutant_01", "a monster's jump", {{Jump, 20, "Jump_Flying"}, {Land, 6, "Jump_Landing"}, {Nothing, 20, "Run"}}},
        {"Mutant_01", "a monster's punch runs on", {{[](CharacterAvatar& a) { a.AnimateMonsterPunch(); }, 6, "Punch"}, {Nothing, 40, "Run"}}},
        {"Mutant_01", "a monster falls", {{Dead(Type::Fall), 10, "Dead_Falling"}}},
        {"Vezo_Base", "the chased character punched away", {{[](CharacterAvatar& a) { static_cast<CatchAvatar&>(a).AnimatePunchFly(); }, 5, "Punch_03_Lifting"},
                                                            {Nothing, 20, "Punch_03_Falling"},
                                                            {[](CharacterAvatar& a) { static_cast<CatchAvatar&>(a).AnimatePunchLanding(); }, 8, "Punch_03_Landing"}}},
        {"Vezo_Base", "the chased character mocks", {{[](CharacterAvatar& a) { static_cast<CatchAvatar&>(a).AnimateMocking(); }, 15, "Mocking"}}},
        {"Vezo_Base", "the chased character rests, then runs", {{[](CharacterAvatar& a) { a.AnimateRest(); }, 15, "Rest"}, {Land, 15, "Run"}}},
        {"Vezo_Base", "the chased character jumps and slides", {{Jump, 20, "Jump_Flying"}, {Slide, 10, "Slide"}, {Nothing, 40, "Run"}}},
    };
    // Must hold every state name the rows expect, since StateName can only return names from this
    // list.
    const std::vector<std::string> states = {"Run", "Run_Start_01", "Jump_Lifting", "Jump_Flying", "Jump_Landing", "Slide", "Stumble",
                                             "Dead_01", "Dead_02", "Dead_03", "Dead_04", "Dead_05", "Dead_06", "Dead_Falling",
                                             "DeadBounce_03", "Idle_01", "Rest", "Punch", "AwakePose", "Punch_03_Lifting",
                                             "Punch_03_Falling", "Punch_03_Landing", "Mocking"};
    // Opened before the first avatar is made, so messages logged while avatars are created count
    // as well.
    LogCapture log;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.character) + ": " + row.what);
        std::unique_ptr<CharacterAvatar> avatar = Database::Characters().GetAvatar(row.character);
        ASSERT_NE(avatar, nullptr);
        avatar->AnimateRun(true);
        Step(*avatar, 2);
        // A failed ASSERT ends the whole test, while the EXPECT below lets the later steps and
        // rows go on.
        ASSERT_EQ(StateName(*avatar, states), "Run");
        for (size_t i = 0; i < row.steps.size(); ++i) {
            row.steps[i].action(*avatar);
            Step(*avatar, row.steps[i].frames);
            EXPECT_EQ(StateName(*avatar, states), row.steps[i].state) << "step " << i;
        }
    }
    // Any captured entry fails the test, whatever its level, even if the states were right.
    for (const LogEntry& entry : log.entries()) ADD_FAILURE() << entry.message;
}

// The reset comes before any animator update, so no transition has used up the trigger yet. If the
// avatar is still running 15 frames later, the trigger was cleared; if it has left the run state,
// the trigger survived.
TEST_F(CharacterAvatarTest, ResetsClearTheTriggersOfTheirKindOnly) {
    // A trigger left set fires on the next transition that waits for it; after a reset it does not.
    const struct {
        const char* character;
        std::function<void(CharacterAvatar&)> set;
        bool cleared;
    } cases[] = {
        {"Drake", [](CharacterAvatar& a) { a.AnimateSlip(); }, true},
        {"Drake", [](CharacterAvatar& a) { a.AnimateRest(); }, false},
        {"Mutant_01", [](CharacterAvatar& a) { a.AnimateMonsterPunch(); }, true},
        {"Mutant_01", [](CharacterAvatar& a) { a.AnimateDead(CharacterAvatar::DeadAnimationType::FallBack); }, false},
        {"Vezo_Base", [](CharacterAvatar& a) { static_cast<CatchAvatar&>(a).AnimateMocking(); }, true},
        {"Vezo_Base", [](CharacterAvatar& a) { a.AnimateRest(); }, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CharacterAvatar> avatar = Database::Characters().GetAvatar(c.character);
        ASSERT_NE(avatar, nullptr);
        avatar->AnimateRun(true);
        // Read without an update in between, so this relies on the forced run taking effect at
        // once.
        const int run = avatar->stateNameHush();
        c.set(*avatar);
        avatar->ResetAnimationStates();
        Step(*avatar, 15);
        EXPECT_EQ(avatar->stateNameHush() == run, c.cleared) << c.character;
    }
}

// One avatar goes through all the sections, so later checks see the state earlier ones left, and
// Destroy has to come last.
TEST_F(CharacterAvatarTest, PropertiesActOnTheModelAndTheAnimator) {
    std::unique_ptr<CharacterAvatar> avatar = Database::Characters().GetAvatar("Drake");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->transform().sceneObject().name(), "Avatar Root (Drake)");
    EXPECT_EQ(avatar->model()->name(), "Avatar (Drake)");

    // Scale is the model's, so a root placed by its owner stays where it is.
    avatar->transform().SetPosition({1, 0, 2});
    avatar->SetScale(1.5f);
    EXPECT_FLOAT_EQ(avatar->scale(), 1.5f);
    EXPECT_EQ(avatar->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(avatar->transform().position(), glm::vec3(1, 0, 2));

    // The run speed: the runner's speed times 0.227; the same value again writes nothing.
    avatar->SetRunSpeed(5.5f);
    EXPECT_FLOAT_EQ(avatar->runSpeedMultiplyer(), 5.5f * 0.227f);
    EXPECT_FLOAT_EQ(avatar->animator()->GetFloat("RunSpeedMultiplyer"), 5.5f * 0.227f);
    // Plants a value the avatar does not know of. If the next call wrote its unchanged multiplier,
    // about 1.2485, the 3.0 would be lost.
    avatar->animator()->SetFloat("RunSpeedMultiplyer", 3.0f);
    avatar->SetRunSpeedMultiplyer(avatar->runSpeedMultiplyer());
    EXPECT_FLOAT_EQ(avatar->animator()->GetFloat("RunSpeedMultiplyer"), 3.0f);

    // Shade and material mode reach the material every part of the model draws with.
    avatar->ApplyShadow(0.5f);
    // The argument is not stored as given: 0.5 arrives in the material as 0.1.
    EXPECT_FLOAT_EQ(avatar->renderer()->material()->GetFloat("_Shadow"), 0.1f);
    EXPECT_EQ(avatar->renderer()->material()->shader(), "Custom/AvatarShader");
    avatar->SetMaterialMode(CharacterAvatar::MaterialMode::LightSourced);
    EXPECT_EQ(avatar->renderer()->material()->shader(), "Custom/AvatarLightShader");
    avatar->SetMaterialMode(CharacterAvatar::MaterialMode::Default);
    EXPECT_EQ(avatar->renderer()->material()->shader(), "Custom/AvatarShader");

    avatar->SetEnable(false);
    EXPECT_FALSE(avatar->renderingEnable());
    EXPECT_FALSE(avatar->renderer()->enabled());
    EXPECT_FALSE(avatar->animator()->enabled());
    EXPECT_FALSE(avatar->model()->activeSelf());
    avatar->SetEnable(true);
    EXPECT_TRUE(avatar->renderer()->enabled());
    EXPECT_TRUE(avatar->model()->activeSelf());

    avatar->SetLayer(5);
    EXPECT_EQ(avatar->layer(), 5);
    EXPECT_EQ(avatar->renderer()->sceneObject().layer(), 5);

    // The casts make values that are not enumerators; they must throw instead of leading to some
    // death state.
    EXPECT_THROW(avatar->AnimateDead(static_cast<CharacterAvatar::DeadAnimationType>(9)), ArgumentOutOfRangeError);
    EXPECT_THROW(avatar->AnimateDead(static_cast<CharacterAvatar::DeadAnimationType>(-1)), ArgumentOutOfRangeError);

    // Taken before Destroy, because the avatar cannot be asked for its root afterwards. The
    // reference turns false once the root is gone.
    Ref<SceneObject> root = avatar->transform().sceneObject().ref();
    avatar->Destroy();
    EXPECT_FALSE(root);
}

TEST_F(CharacterAvatarTest, MonsterBlendIsWrittenOnAChange) {
    std::unique_ptr<CharacterAvatar> avatar = Database::Characters().GetAvatar("Mutant_02");
    auto* monster = dynamic_cast<MonsterAvatar*>(avatar.get());
    ASSERT_NE(monster, nullptr);
    monster->SetLerp(0.4f);
    EXPECT_FLOAT_EQ(monster->renderer()->material()->GetFloat("_LerpPower"), 0.4f);
    // The same probe as for the run speed: 0.9 survives the second SetLerp(0.4) because an
    // unchanged blend is not written again.
    monster->renderer()->material()->SetFloat("_LerpPower", 0.9f);
    monster->SetLerp(0.4f);
    EXPECT_FLOAT_EQ(monster->renderer()->material()->GetFloat("_LerpPower"), 0.9f);
}

}  // namespace
}  // namespace grim
