/*
 * Exercises the sound and music switches against the live player profile and its saved copy. The
 * fixture enables and places both switches, and the tests press them by casting rays at the stored
 * positions. A hit should change one option, refresh that switch's state and picture, raise the
 * options' change event and save the profile. The tests compare the live options with a freshly
 * loaded profile to tell a change in memory from one that was stored.
 */
#include "game/screens/run/GuiSoundButtons.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/framework/AudioOptions.h"
#include "game/framework/GameContext.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

using ButtonState = GuiSoundButtons::ButtonState;

class GuiSoundButtonsTest : public test::RunScreensFixture {
protected:
    // The switches are built in the initializer list, so the fixture's constructor must already
    // have provided mCamera. They are placed 0.15 apart in height so that a ray can hit one
    // without the other.
    GuiSoundButtonsTest() : mButtons(mCamera->sceneObject().ref()) {
        mButtons.SetEnabled(true);
        mButtons.SetSoundButtonPosition({-0.3f, 0.2f, -0.05f});
        mButtons.SetMusicButtonPosition({-0.3f, 0.35f, -0.05f});
    }
    // Dereferences the current profile's options, so it must not be called once a test has reset
    // them.
    AudioOptions& Options() { return *ProfileManager::profile()->audioOptions; }
    // Loads the profile anew on each call and gives null as long as none has been saved, which the
    // tests use as proof that nothing was written.
    static std::unique_ptr<PlayerProfile> Saved() {
        return GameContext::State<ProfileManager::State>().mProfilePersistenceController.LoadProfile().profile;
    }
    Ray SoundRay() const { return RayAt(mButtons.soundButtonPosition()); }
    Ray MusicRay() const { return RayAt(mButtons.musicButtonPosition()); }

    GuiSoundButtons mButtons;
};

TEST_F(GuiSoundButtonsTest, EachSwitchShowsItsOptionWithTheOnOrOffPicture) {
    // Until the first UpdateState a switch shows neither on nor off.
    EXPECT_EQ(mButtons.soundState(), ButtonState::None);
    EXPECT_EQ(mButtons.musicState(), ButtonState::None);
    const struct {
        bool sfx;
        bool music;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // All four combinations are run, so a switch wired to the other's option fails in the mixed
    // cases.
    for (const auto& c : cases) {
        Options().SetSfxEnabled(c.sfx);
        Options().SetMusicEnabled(c.music);
        mButtons.UpdateState();
        EXPECT_EQ(mButtons.soundState(), c.sfx ? ButtonState::On : ButtonState::Off) << c.sfx << c.music;
        EXPECT_EQ(mButtons.musicState(), c.music ? ButtonState::On : ButtonState::Off) << c.sfx << c.music;
        EXPECT_EQ(mButtons.soundSwitchButton().texture(),
                  TextureAt(c.sfx ? GuiSoundButtons::SoundOnTextureLocation : GuiSoundButtons::SoundOffTextureLocation));
        EXPECT_EQ(mButtons.musicSwitchButton().texture(),
                  TextureAt(c.music ? GuiSoundButtons::MusicOnTextureLocation : GuiSoundButtons::MusicOffTextureLocation));
    }
}

// A toggle is the player's choice: it is saved at once, so it outlives a run that is never finished.
TEST_F(GuiSoundButtonsTest, AHitFlipsThatOptionAloneShowsItAndSavesTheProfile) {
    mButtons.UpdateState();
    int changes = 0;
    // The handler counts into a local by reference; the count of exactly 1 after the first hit
    // rules out a repeated notification.
    auto counter = Options().Changed.Add([&changes] { ++changes; });
    EXPECT_FALSE(Saved()) << "nothing saved yet";

    ASSERT_TRUE(mButtons.Raycast(SoundRay()));
    EXPECT_FALSE(Options().sfxEnabled());
    EXPECT_TRUE(Options().musicEnabled());
    EXPECT_EQ(mButtons.soundState(), ButtonState::Off);
    EXPECT_EQ(mButtons.soundSwitchButton().texture(), TextureAt(GuiSoundButtons::SoundOffTextureLocation));
    EXPECT_EQ(changes, 1) << "the sound loops hear of it";
    std::unique_ptr<PlayerProfile> saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->audioOptions->sfxEnabled());
    // The save must hold the untouched option as well, not only the one that was flipped.
    EXPECT_TRUE(saved->audioOptions->musicEnabled());

    ASSERT_TRUE(mButtons.Raycast(MusicRay()));
    EXPECT_FALSE(Options().musicEnabled());
    // The sound option is still off from the first hit, so the music switch must leave it alone.
    EXPECT_FALSE(Options().sfxEnabled());
    EXPECT_EQ(mButtons.musicState(), ButtonState::Off);
    EXPECT_FALSE(Saved()->audioOptions->musicEnabled());

    // A second hit on the same switch turns the option back on, and the profile is loaded again
    // because saved still holds the earlier copy.
    ASSERT_TRUE(mButtons.Raycast(SoundRay()));
    EXPECT_TRUE(Options().sfxEnabled());
    EXPECT_EQ(mButtons.soundState(), ButtonState::On);
    EXPECT_TRUE(Saved()->audioOptions->sfxEnabled());
}

TEST_F(GuiSoundButtonsTest, AMissOrAProfileWithoutAudioOptionsChangesNothing) {
    mButtons.UpdateState();
    // The ray aims at a spot to the right of and below both switches.
    EXPECT_FALSE(mButtons.Raycast(RayAt({0.3f, -0.3f, -0.05f})));
    EXPECT_TRUE(Options().sfxEnabled());
    EXPECT_FALSE(Saved());

    ProfileManager::profile()->audioOptions.reset();
    // The same ray hits the switch in the other tests, so the false result here comes from the
    // absent options and not from the aim.
    EXPECT_FALSE(mButtons.Raycast(SoundRay()));
    mButtons.UpdateState();
    EXPECT_EQ(mButtons.soundState(), ButtonState::On) << "the last shown state stays";
    EXPECT_FALSE(Saved());
}

TEST_F(GuiSoundButtonsTest, HiddenSwitchesAreNotHit) {
    mButtons.SetEnabled(false);
    EXPECT_FALSE(mButtons.soundSwitchButton().gameObject()->activeInHierarchy());
    // Being hidden must block the hit itself, not just the picture, or an unseen switch could
    // change the profile.
    EXPECT_FALSE(mButtons.Raycast(SoundRay()));
    EXPECT_TRUE(Options().sfxEnabled());
    mButtons.SetEnabled(true);
    // Repeating the ray after showing the switches again proves that the earlier miss was due to
    // hiding.
    EXPECT_TRUE(mButtons.Raycast(SoundRay()));
}

}  // namespace
}  // namespace grim
