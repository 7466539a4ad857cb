/*
 * Checks looping sound sources from creation to destruction, with a null backend that records what
 * was started. A loop sounds only while two switches are both on: the one its owner sets with
 * SetEnabled, and the playback switch that follows the music or sound flag of the active profile's
 * audio options. A change of a flag reaches the loops at once, and raising ProfileChanged binds
 * the living loops to the new profile's options. The fixture loads the database, gives a profile
 * and starts SoundSystem in that order, and the tests create their loops through it.
 */
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/states/RootGameScript.h"
#include "tests/game/framework/SoundFixture.h"

namespace grim {
namespace {

using Type = SoundLooperSource::Type;

class SoundLooperSourceTest : public test::SoundTest {
protected:
    // Clips and manifest must be on disk before LoadDatabase, and the profile is in place before
    // SoundSystem starts. The Hollow group has a subgroup without clips, for the test of a loop
    // that finds none.
    SoundLooperSourceTest() {
        for (const char* clip : {"menu-music", "run-music", "footsteps", "motor"}) AddClip(clip, 2.0f);
        SetManifest({{"MainMenuMusic", {{"Main", {"menu-music"}}}},
                     {"Music", {{"Main", {"run-music"}}}},
                     {"CharacterFX_Footsteps", {{"Main", {"footsteps"}}}},
                     {"Enviroment_CarMotor", {{"Main", {"motor"}}}},
                     {"Hollow", {{"Main", {}}}}});
        LoadDatabase();
        mOptions = GiveProfile();
        SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    }
    // An empty iRoot puts the loop under the SoundSystem object.
    std::shared_ptr<SoundLooperSource> Loop(const std::string& iGroup, Type iType, const Ref<SceneObject>& iRoot = {}) {
        return SoundSystem::CreateSoundLoop(iGroup, iType, iRoot);
    }
    // Each frame advances the engine by 0.1 seconds.
    void Frames(int iCount) {
        for (int i = 0; i < iCount; ++i) mEngine.Step(0.1f);
    }

    std::shared_ptr<AudioOptions> mOptions;
};

TEST_F(SoundLooperSourceTest, ANewLoopIsAStoppedLoopingSourceUnderItsParentUntilItsOwnerEnablesIt) {
    Ref<SceneObject> car = mEngine.scene().CreateObject("Car");
    car->transform().SetLocalPosition({3.0f, 0.0f, 1.0f});
    std::shared_ptr<SoundLooperSource> motor = Loop("Enviroment_CarMotor", Type::Sfx, car);
    std::shared_ptr<SoundLooperSource> music = Loop("MainMenuMusic", Type::Music);

    ASSERT_TRUE(motor->root());
    // The object is named after the clip that was drawn, not after the group.
    EXPECT_EQ(motor->root()->name(), "Audio Source Loop (motor)");
    EXPECT_EQ(motor->root()->transform().parent(), &car->transform());
    EXPECT_EQ(motor->root()->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(music->root()->transform().parent(), &mEngine.scene().FindRoot("SoundSystem")->transform());
    EXPECT_FLOAT_EQ(motor->volume(), 1.0f);
    EXPECT_FALSE(motor->enabled());
    // The options allow sound from the start, so the owner's switch alone keeps the new loop
    // silent.
    EXPECT_TRUE(motor->playbackEnabled());
    Frames(2);
    EXPECT_TRUE(backend().plays().empty());

    motor->SetEnabled(true);
    // The play is recorded by SetEnabled itself, with no frame in between.
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(backend().plays()[0].clip, "motor");
    EXPECT_TRUE(backend().plays()[0].loop);
    EXPECT_FALSE(backend().plays()[0].oneShot);
    // 40 frames of 0.1 seconds make 4 seconds, twice the length of the clip, so a source that did
    // not loop would have ended.
    Frames(40);
    EXPECT_TRUE(motor->isPlaying());
    motor->SetEnabled(false);
    EXPECT_FALSE(motor->isPlaying());
}

TEST_F(SoundLooperSourceTest, SwitchingMusicOffStopsTheMusicAtOnceAndOnRestartsOnlyWhatItsOwnerEnabled) {
    std::shared_ptr<SoundLooperSource> menu = Loop("MainMenuMusic", Type::Music);
    std::shared_ptr<SoundLooperSource> run = Loop(SoundSystem::MusicGroup, Type::Music);
    std::shared_ptr<SoundLooperSource> steps = Loop("CharacterFX_Footsteps", Type::Sfx);
    menu->SetEnabled(true);
    run->SetEnabled(true);
    steps->SetEnabled(true);
    // A volume of the loop's own; the last check of this test shows that changes to the options
    // leave it alone.
    run->SetVolume(0.3f);

    mOptions->SetMusicEnabled(false);
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_FALSE(run->isPlaying());
    EXPECT_FALSE(menu->playbackEnabled());
    EXPECT_TRUE(steps->isPlaying());

    // The owner switches this loop off while music is off. Turning music back on must respect
    // that, so only the menu loop restarts.
    run->SetEnabled(false);
    // Drops the plays recorded so far, so the count below holds only what the flag restarts.
    backend().ClearPlays();
    mOptions->SetMusicEnabled(true);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_FALSE(run->isPlaying());
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(backend().plays()[0].clip, "menu-music");

    // A raise that keeps the flag (a volume change) neither restarts nor stops anything.
    backend().ClearPlays();
    mOptions->SetMusicVolume(0.0f);
    mOptions->SetMusicEnabled(true);
    EXPECT_TRUE(backend().plays().empty());
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_FLOAT_EQ(run->volume(), 0.3f);
}

TEST_F(SoundLooperSourceTest, SoundEffectLoopsFollowTheSoundFlagButNotItsVolume) {
    std::shared_ptr<SoundLooperSource> steps = Loop("CharacterFX_Footsteps", Type::Sfx);
    std::shared_ptr<SoundLooperSource> motor = Loop("Enviroment_CarMotor", Type::Sfx);
    std::shared_ptr<SoundLooperSource> music = Loop("MainMenuMusic", Type::Music);
    steps->SetEnabled(true);
    music->SetEnabled(true);

    mOptions->SetSfxEnabled(false);
    EXPECT_FALSE(steps->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    // The owner may switch a loop on while sounds are off: it stays silent.
    motor->SetEnabled(true);
    EXPECT_FALSE(motor->isPlaying());

    mOptions->SetSfxEnabled(true);
    EXPECT_TRUE(steps->isPlaying());
    EXPECT_TRUE(motor->isPlaying());

    // A volume of zero is not the same as the flag being off: the loop keeps running.
    mOptions->SetSfxVolume(0.0f);
    EXPECT_TRUE(steps->isPlaying());
    EXPECT_FLOAT_EQ(backend().plays().back().volume, 1.0f);
}

TEST_F(SoundLooperSourceTest, AReplacedProfileRebindsEveryLoopToItsOptionsAtOnce) {
    std::shared_ptr<SoundLooperSource> music = Loop("MainMenuMusic", Type::Music);
    std::shared_ptr<SoundLooperSource> steps = Loop("CharacterFX_Footsteps", Type::Sfx);
    music->SetEnabled(true);
    steps->SetEnabled(true);
    std::shared_ptr<AudioOptions> old = mOptions;

    // The options are prepared by hand because ReplaceProfile would raise the event before the
    // test could switch the music off.
    auto cloud = std::make_shared<AudioOptions>();
    cloud->SetMusicEnabled(false);
    GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    ProfileManager::profile()->audioOptions = cloud;
    // The loops rebind on this event; assigning the profile and its options does not notify them
    // by itself.
    ProfileManager::ProfileChanged().Raise();

    EXPECT_EQ(music->audioOptions(), cloud);
    EXPECT_FALSE(music->isPlaying());
    // The sound flag of the new options is still on, so the rebind must not stop this loop.
    EXPECT_TRUE(steps->isPlaying());
    // The old options no longer steer the loops; the new ones do.
    old->SetSfxEnabled(false);
    old->SetMusicEnabled(true);
    EXPECT_TRUE(steps->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    cloud->SetSfxEnabled(false);
    EXPECT_FALSE(steps->isPlaying());
}

TEST_F(SoundLooperSourceTest, ADestroyedLoopLeavesTheRegistryAndItsObjectGoes) {
    std::shared_ptr<SoundLooperSource> kept = Loop("MainMenuMusic", Type::Music);
    std::shared_ptr<SoundLooperSource> gone = Loop("Music", Type::Music);
    // Taken before Destroy, so the test can watch the scene object itself go away.
    Ref<SceneObject> goneRoot = gone->root();
    gone->SetEnabled(true);
    gone->Destroy();
    EXPECT_FALSE(goneRoot);
    EXPECT_FALSE(gone->isPlaying());
    // A second Destroy and a later SetEnabled must be harmless on a loop that is already gone.
    gone->Destroy();
    gone->SetEnabled(true);
    EXPECT_FALSE(gone->isPlaying());

    const std::shared_ptr<AudioOptions> next = ReplaceProfile();
    EXPECT_EQ(kept->audioOptions(), next);
    // The destroyed loop still holds the options it had, which shows that the event no longer
    // reaches it.
    EXPECT_EQ(gone->audioOptions(), mOptions);

    // Letting a loop go destroys it as well.
    Ref<SceneObject> keptRoot = kept->root();
    // This was the last owner of the loop: SoundSystem keeps no shared ownership, so dropping the
    // pointer removes the scene object too.
    kept.reset();
    EXPECT_FALSE(keptRoot);
    // Raises the event once more with no loop left, so a stale entry in the registry would be
    // touched here.
    ReplaceProfile();
}

TEST_F(SoundLooperSourceTest, ALoopWithoutAClipOrOptionsStaysSilentAndSaysWhy) {
    LogCapture log;
    // Creation still returns a usable loop when no clip is found; it logs the reason and stays
    // silent when enabled.
    std::shared_ptr<SoundLooperSource> hollow = Loop("Hollow", Type::Sfx);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SubGroup (Main) of Group (Hollow) has no clip names."));
    std::shared_ptr<SoundLooperSource> unknown = Loop("NoSuchLoop", Type::Music);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no NoSuchLoop group in dictionary."));
    hollow->SetEnabled(true);
    unknown->SetEnabled(true);
    EXPECT_FALSE(hollow->isPlaying());
    EXPECT_TRUE(backend().plays().empty());
    // The missing clips are errors. The warning belongs to missing options, and the profile still
    // has its options at this point.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Without an active profile there are no options to bind, so the playback switch stays off and
    // enabling the loop starts nothing.
    GameContext::State<ProfileManager::State>().mActiveProfile.reset();
    std::shared_ptr<SoundLooperSource> orphan = Loop("MainMenuMusic", Type::Music);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SoundSystem: no audio options for the loop of MainMenuMusic"));
    orphan->SetEnabled(true);
    EXPECT_FALSE(orphan->isPlaying());
    EXPECT_FALSE(orphan->playbackEnabled());
}

TEST_F(SoundLooperSourceTest, LoopsUnderTheSoundObjectFallSilentWhenTheSystemShutsDown) {
    std::shared_ptr<SoundLooperSource> music = Loop("MainMenuMusic", Type::Music);
    music->SetEnabled(true);
    // The loop was created without a root of its own, so it sits under the SoundSystem object and
    // its scene object goes with that one.
    SoundSystem::Shutdown();
    EXPECT_FALSE(music->root());
    EXPECT_FALSE(music->isPlaying());
    // The test still owns the loop, so its setters and the flag changes must cope with the scene
    // object being gone.
    music->SetEnabled(true);
    music->SetVolume(0.5f);
    mOptions->SetMusicEnabled(false);
    mOptions->SetMusicEnabled(true);
    // The one play is from the first SetEnabled; nothing after the shutdown started another.
    EXPECT_EQ(backend().plays().size(), 1u);
}

}  // namespace
}  // namespace grim
