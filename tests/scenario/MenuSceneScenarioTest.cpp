// The menu scene in the running game: its lightning and sound, its props as the windows change, and
// what the menu state shows offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "engine/anim/Animator.h"
#include "game/gameplay/CatchAvatar.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/world/MenuEnvironment.h"
#include "game/world/MenuSetData.h"
#include "game/world/TableFxAnimationController.h"
#include "game/world/Tile.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/Screenshots.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// Callers wait for StepUntilMenu first, since the game manager must exist before its menu state
// can be asked for.
MainMenuGui& Menu(const test::InProcessGame& iGame) {
    auto* state = dynamic_cast<MenuSuperState*>(iGame.runtime().gameManager()->GameStatesProcessors(GameManager::GameState::Menu));
    return state->mainMenuGui();
}

// Counts the plays recorded so far whose clip name starts with "menu-lightning"; rfind from
// position 0 can match only at the start. The count covers the whole game up to now, so a caller
// compares it with an earlier one.
size_t LightningSounds() {
    auto* backend = dynamic_cast<NullAudioBackend*>(&AudioSystem::Find()->backend());
    size_t count = 0;
    for (const AudioPlayRecord& play : backend->plays()) count += play.clip.rfind("menu-lightning", 0) == 0 ? 1 : 0;
    return count;
}

// Drives the lightning value by hand, with the scene hidden, and checks particles, sound and mesh
// after each value.
TEST(TableFxAnimationControllerTest, EachRiseFromZeroBurstsTheParticlesAndThunderOnce) {
    test::InProcessGame game("");
    ASSERT_TRUE(game.StepUntilMenu());
    MenuEnvironment& environment = *CommonObjects::menuEnvironment();
    // Hidden, the scene leaves its lightning at 0, armed.
    environment.Disable(false);
    TableFxAnimationController& fx = *environment.tableFx();
    ASSERT_EQ(fx.animation(), 0.0f);
    ASSERT_TRUE(fx.particlesPlasma() && fx.particlesSmoke());
    // Five meshes make 4 the highest index, which the value 1 must reach below.
    ASSERT_EQ(fx.lightningFx().meshCount(), 5u);
    // Only a rise from 0 bursts: 0.4 does, 1.0 and 0.7 don't because the value has not been back
    // to 0, and 0.2 does again after the second 0. The mesh indices fit the value times 4 rounded
    // down: 0.4 gives 1.6 and so 1, 0.7 gives 2.8 and so 2, 0.2 gives 0.8 and so 0.
    const struct {
        float value;
        bool bursts;
        int mesh;
    } steps[] = {{0.0f, false, 0}, {0.4f, true, 1}, {1.0f, false, 4}, {0.7f, false, 2}, {0.0f, false, 0}, {0.2f, true, 0}};
    // Lightning may have sounded before this point, so the steps are counted from here.
    size_t sounds = LightningSounds();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.value);
        // Both systems are stopped before each value, so isPlaying tells of this step alone;
        // otherwise the burst at 0.4 would still show at 1.0.
        fx.particlesPlasma()->Stop();
        fx.particlesSmoke()->Stop();
        fx.SetAnimation(step.value);
        EXPECT_EQ(fx.particlesPlasma()->isPlaying(), step.bursts);
        EXPECT_EQ(fx.particlesSmoke()->isPlaying(), step.bursts);
        // The expected total grows only on a burst, so a second thunder on a later step fails as
        // surely as a missing one.
        sounds += step.bursts ? 1 : 0;
        EXPECT_EQ(LightningSounds(), sounds);
        EXPECT_EQ(fx.lightningFx().meshIndex(), step.mesh);
    }
}

// Moves between the main window and the options twice, with another character each time, and
// checks the props on each side of the move.
TEST(MenuEnvironmentScenarioTest, OnlyTheShownCharactersBeltShowsAndOtherWindowsHideEveryProp) {
    test::InProcessGame game("");
    ASSERT_TRUE(game.StepUntilMenu());
    game.Step();
    MenuEnvironment& environment = *CommonObjects::menuEnvironment();
    MainMenuGui& menu = Menu(game);
    ASSERT_EQ(menu.state(), MainMenuGui::State::Main);
    ASSERT_TRUE(environment.enabled());
    // True only when all three renderers are on, so a false result does not say which one is off.
    const auto shown = [&environment] {
        return environment.tileRendererEnabled() && environment.skyDomeRendererEnabled() && environment.moonGlowRendererEnabled();
    };
    EXPECT_TRUE(shown());
    EXPECT_TRUE(environment.castleVariant(0)->activeSelf());
    EXPECT_TRUE(environment.tableVariant(0)->activeSelf());
    // Of the three castle and table variants only the first may be active; the others must be off
    // one by one.
    for (size_t i = 1; i < 3; ++i) EXPECT_FALSE(environment.castleVariant(i)->activeSelf() || environment.tableVariant(i)->activeSelf());

    RoadRunner& runner = *CommonObjects::runnerController();
    const struct {
        const char* character;
        const char* belt;
    } cases[] = {{"Brock", "Belt_Big_animation_01"}, {"Drake", "Belt_Small_animation_01"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.character);
        // The character changes while the scene is still up. The belt is checked after the scene
        // has been hidden and shown again, when it must be the new character's.
        runner.SetCharacterAvatar(entry.character);
        menu.SetState(MainMenuGui::State::Options);
        // The window change is checked one frame later, once the game has had an update to act on
        // it.
        game.Step();
        EXPECT_FALSE(environment.enabled());
        // The tile and the sky dome are also asked for on their own, since shown() turns false as
        // soon as one renderer is off.
        EXPECT_FALSE(shown() || environment.tileRendererEnabled() || environment.skyDomeRendererEnabled());
        EXPECT_EQ(environment.activeBeltGo(), nullptr);
        for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(environment.castleVariant(i)->activeSelf() || environment.tableVariant(i)->activeSelf());
        EXPECT_EQ(environment.animationState(), MenuEnvironment::AnimationState::None);

        menu.SetState(MainMenuGui::State::Main);
        game.Step();
        ASSERT_NE(environment.activeBeltGo(), nullptr);
        EXPECT_EQ(environment.activeBeltGo()->name(), entry.belt);
        EXPECT_TRUE(shown());
        EXPECT_EQ(environment.animationState(), MenuEnvironment::AnimationState::Warmup) << "switching back has no slow warm-up";
    }
    // Four fast warm-up updates, then the awakening.
    for (int frame = 0; frame < 4; ++frame) game.Step();
    EXPECT_EQ(environment.animationState(), MenuEnvironment::AnimationState::Awake);
}

// Follows the ball through two run starts in one game, first in flight and then in hand, with the
// characters' animator speed as the sign of whether they are frozen: 0 is frozen, 1 is free.
TEST(MenuEnvironmentScenarioTest, TheCharactersAreFrozenUntilTheAwakeningEndsAndABallInFlightOutlivesTheRunStart) {
    test::InProcessGame game("");
    ASSERT_TRUE(game.StepUntilMenu());
    MenuEnvironment& environment = *CommonObjects::menuEnvironment();
    CharacterAvatar* character = CommonObjects::runnerController()->avatar();
    CharacterAvatar* chased = CommonObjects::catchRunner()->avatar();
    ASSERT_TRUE(character && chased);
    // The window switcher's enabling comes first at start-up, so the warm-up is the short one.
    ASSERT_EQ(environment.animationState(), MenuEnvironment::AnimationState::Warmup);
    for (CharacterAvatar* avatar : {character, chased}) EXPECT_EQ(avatar->animator()->speed(), 0.0f);
    EXPECT_FALSE(environment.vezoBallInTheAir()) << "frozen at the start of the toss";

    // The awakening tosses the ball: once it is in the air, a run start leaves it shown.
    int frames = 0;
    while (!environment.vezoBallInTheAir() && frames++ < 800) game.Step();
    // The loop above gives up after 800 frames, so this tells a toss from a timeout.
    ASSERT_TRUE(environment.vezoBallInTheAir());
    EXPECT_EQ(environment.animationState(), MenuEnvironment::AnimationState::Awake);
    // The ball flies while the characters are still frozen: the scene is awake, but its awakening
    // has not ended.
    for (CharacterAvatar* avatar : {character, chased}) EXPECT_EQ(avatar->animator()->speed(), 0.0f);
    // A run start in mid-awakening releases everything at once: the lightning value goes to 1 and
    // both characters animate at full speed, while the ball stays visible.
    environment.OnRunStart();
    EXPECT_TRUE(environment.vezoBallRendererEnabled());
    EXPECT_EQ(environment.tableFx()->animation(), 1.0f);
    for (CharacterAvatar* avatar : {character, chased}) EXPECT_EQ(avatar->animator()->speed(), 1.0f);

    // In hand, the ball goes with the run start.
    environment.SetAnimationState(MenuEnvironment::AnimationState::TimeSuspended);
    // One frame lets the new state take effect before the ball and the characters are checked.
    game.Step();
    EXPECT_FALSE(environment.vezoBallInTheAir());
    for (CharacterAvatar* avatar : {character, chased}) EXPECT_EQ(avatar->animator()->speed(), 1.0f) << "the characters animate freely";
    // The second start differs from the first only in where the ball is, and this time its
    // renderer must go off.
    environment.OnRunStart();
    EXPECT_FALSE(environment.vezoBallRendererEnabled());
}

// Takes one offscreen picture of the menu and samples it at world positions. The colour bounds are
// loose, so they tell sky, wall, flame and characters apart without fixing exact pixels.
TEST(MenuEnvironmentScreenshotTest, TheMenuStateShowsTheSkyTheCastleAndItsFiresBehindBothCharacters) {
    const auto folder = test::MakeTempFolder("menu-shot");
    const std::string shot = (folder / "menu.png").string();
    AppOptions options;
    // The picture is asked for at frame 40. The loop below steps on to frame 41, so the frame of
    // the shot is complete before the file is read.
    options.screenshots = {{shot, 40}};
    test::InProcessGame game("", options);
    ASSERT_TRUE(game.StepUntilMenu());
    while (game.frame() < 41) game.Step();
    const std::shared_ptr<Texture> frame = test::ReadPicture(shot);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width(), Screen::width());
    // The samples are given as world points with this camera, so they follow the menu's framing
    // instead of fixed pixel coordinates.
    const Camera& camera = CommonObjects::sceneCamera()->camera();

    // The dusk sky above the castle: blue over red.
    const Color sky = test::PixelAt(*frame, camera, {3.0f, 9.0f, -30.0f});
    EXPECT_GT(sky.b, sky.r + 0.15f);
    // The castle wall beside its gate: a warm grey, its face turned from the light above.
    const Color wall = test::PixelAt(*frame, camera, {1.2f, 0.9f, -11.6f});
    // Accepts a red of 0.30 to 0.54; the next check asks for more red than blue, which makes the
    // grey a warm one.
    EXPECT_NEAR(wall.r, 0.42f, 0.12f);
    EXPECT_GT(wall.r, wall.b);
    // A torch's flame: orange.
    const Color flame = test::PixelAt(*frame, camera, {1.6f, 1.9f, -11.5f});
    EXPECT_GT(flame.r, 0.75f);
    EXPECT_LT(flame.b, 0.45f);
    // The player's character stands where the menu set places him, in front of it all.
    const MenuSetData& set = *CommonObjects::menuEnvironment()->menuSetData();
    // The set's location is raised by 0.32 to sample the body rather than the point he is placed
    // at.
    const glm::vec3 chest = set.PlayerCharacterLocation + glm::vec3(0.0f, 0.32f, 0.0f);
    const Color character = test::PixelAt(*frame, camera, chest);
    const Color beside = test::PixelAt(*frame, camera, chest + glm::vec3(0.35f, 0.0f, 0.0f));
    // The differences of the three channels are added up, so 0.3 is passed by a little over 0.1 in
    // each or by a strong change in one. A character that was not drawn would leave two similar
    // background samples.
    EXPECT_GT(std::abs(character.r - beside.r) + std::abs(character.g - beside.g) + std::abs(character.b - beside.b), 0.3f);
    // The chased character stands in view beside him.
    const glm::vec3 chasedChest = set.CatchCharacterLocation + glm::vec3(0.0f, 0.32f, 0.0f);
    const Color chased = test::PixelAt(*frame, camera, chasedChest);
    // The neighbouring sample is taken towards lower x here, on the opposite side from the one
    // used for the player's character.
    const Color besideChased = test::PixelAt(*frame, camera, chasedChest - glm::vec3(0.35f, 0.0f, 0.0f));
    EXPECT_GT(std::abs(chased.r - besideChased.r) + std::abs(chased.g - besideChased.g) + std::abs(chased.b - besideChased.b), 0.3f);
}

}  // namespace
}  // namespace grim
