/*
 * Checks which clips the static sound system hands to a recording backend, at what volume and
 * pitch, and what it logs when a clip cannot be found. The fixture sets up a few clips and a small
 * manifest for each test, and the names used in the tests refer to that data. A sound needs two
 * things at once: the scene object built by Initialize, and an active profile with audio options.
 * Several tests take one of these away and expect silence.
 */
#include <optional>
#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/states/RootGameScript.h"
#include "tests/game/framework/SoundFixture.h"

namespace grim {
namespace {

class SoundSystemTest : public test::SoundTest {
protected:
    // The data is shaped for the cases below. GUI_Button_Open has one subgroup with two clips, so
    // a varying pick can be seen. Hollow has no subgroups at all, for the empty group error. The
    // coin1 clip belongs to no group and is played by its own name.
    SoundSystemTest() {
        for (const char* clip : {"click1", "click2", "wood1", "car1", "woman-jump1", "coin1"}) AddClip(clip);
        SetManifest({{"GUI_Button_Open", {{"Main", {"click1", "click2"}}}},
                     {"Enviroment_ObstacleBreak", {{"Wood", {"wood1"}}, {"Car", {"car1"}}}},
                     {"CharacterPack_Woman", {{"Jump_Start", {"woman-jump1"}}}},
                     {"Hollow", {}}});
        LoadDatabase();
    }
    // Live root objects of that name.
    size_t RootsNamed(const std::string& iName) {
        size_t count = 0;
        for (SceneObject* root : mEngine.scene().roots()) {
            // Skipping roots that are not alive keeps a destroyed object from counting if the
            // scene still lists it.
            if (root->IsAlive() && root->name() == iName) ++count;
        }
        return count;
    }
};

TEST_F(SoundSystemTest, InitializeBuildsTheSoundObjectOnceAndSaysWhenNoProfileIsActive) {
    LogCapture log;
    SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    // The missing profile is reported, yet the object is still built, as the checks below show.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SoundSystem: Unable to subscribe to audioOptions. profile is null."));
    Ref<SceneObject> sound = mEngine.scene().FindRoot("SoundSystem");
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->GetComponent<AudioListener>());
    EXPECT_TRUE(sound->GetComponent<AudioSource>());
    ASSERT_EQ(sound->transform().childCount(), 1u);
    EXPECT_EQ(sound->transform().GetChild(0).sceneObject().name(), "Music Source");

    // With a profile in place a second Initialize has nothing to complain about. The log is
    // cleared first because it still holds the error from the first call.
    GiveProfile();
    log.Clear();
    SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    EXPECT_EQ(RootsNamed("SoundSystem"), 1u);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(SoundSystemTest, NothingPlaysBeforeInitializeOrWithoutAProfile) {
    std::shared_ptr<AudioOptions> options = GiveProfile();
    // Here the profile exists but Initialize has not run.
    SoundSystem::PlayAudioClip("coin1", 1.0f);
    EXPECT_TRUE(backend().plays().empty());

    // Now the reverse: the sound object exists and the profile is gone. Both the single clip and
    // the group call must stay silent.
    GameContext::State<ProfileManager::State>().mActiveProfile.reset();
    SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    SoundSystem::PlayAudioClip("coin1", 1.0f);
    SoundSystem::PlayAudioClipGroup("GUI_Button_Open", 1.0f);
    EXPECT_TRUE(backend().plays().empty());

    // A profile without options (a cloud copy lacking them) plays nothing and does not fail.
    ProfileManager::Initialize({});
    // The options vanish after Initialize has run, so the play call itself has to cope with a
    // profile whose options are null.
    ProfileManager::profile()->audioOptions.reset();
    SoundSystem::PlayAudioClip("coin1", 1.0f);
    EXPECT_TRUE(backend().plays().empty());
}

TEST_F(SoundSystemTest, AOneShotFollowsTheSoundFlagAndVolume) {
    struct Case {
        bool sfxEnabled;
        float sfxVolume;
        float volumeScale;
        // Empty means that no play reaches the backend. That differs from 0.0, where a play is
        // recorded with zero volume.
        std::optional<float> played;
    };
    // The played volume is the product of the two factors, capped at 1: 0.5 x 0.5 gives 0.25,
    // while 0.7 x 2.0 would be 1.4 and gives 1.0. The cutoff looks at the profile's volume and not
    // at the product: 0.0009 plays nothing, but 0.8 x 0.0 is still played at 0.
    const Case cases[] = {
        {true, 1.0f, 0.5f, 0.5f},      {true, 0.7f, 2.0f, 1.0f},     {true, 0.5f, 0.5f, 0.25f},
        {true, 0.001f, 1.0f, 0.001f},  {true, 0.0009f, 1.0f, {}},    {false, 1.0f, 1.0f, {}},
        {true, 0.8f, 0.0f, 0.0f},
    };
    std::shared_ptr<AudioOptions> options = GiveProfile();
    SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sfxEnabled << " " << c.sfxVolume << " x " << c.volumeScale);
        // The options change after Initialize, so each play has to use the values current at that
        // moment.
        options->SetSfxEnabled(c.sfxEnabled);
        options->SetSfxVolume(c.sfxVolume);
        // Without this, index 0 below would be the play of an earlier case.
        backend().ClearPlays();
        SoundSystem::PlayAudioClip("coin1", c.volumeScale);
        if (!c.played) {
            EXPECT_TRUE(backend().plays().empty());
            continue;
        }
        ASSERT_EQ(backend().plays().size(), 1u);
        const AudioPlayRecord& play = backend().plays()[0];
        EXPECT_EQ(play.clip, "coin1");
        EXPECT_TRUE(play.oneShot);
        EXPECT_FALSE(play.loop);
        EXPECT_FLOAT_EQ(play.volume, *c.played);
        EXPECT_FLOAT_EQ(play.pitch, 1.0f);
    }
}

TEST_F(SoundSystemTest, GroupsSubgroupsAndVoicesPlayOneOfTheirClipsOverlappingOnTheSharedSource) {
    GiveProfile();
    SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    std::set<std::string> buttons;
    // The clip varies from call to call, so the test collects names over many calls. With an even
    // pick between two clips, 40 calls miss one of them with a chance of 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        SoundSystem::PlayAudioClipGroup("GUI_Button_Open", 0.5f);
        buttons.insert(backend().plays().back().clip);
    }
    EXPECT_EQ(buttons, (std::set<std::string>{"click1", "click2"}));
    // This drops the records so that the indices below start at 0. The sounds go on, which is why
    // the last check expects 40 + 3.
    backend().ClearPlays();
    SoundSystem::PlayAudioClipGroup("Enviroment_ObstacleBreak", "Car", 1.0f);
    // The enum value stands for the manifest group CharacterPack_Woman, which holds the clip
    // expected at index 1.
    SoundSystem::PlayAudioCharacterGroup(CharacterData::SoundGroup::Woman, "Jump_Start", 1.0f);
    SoundSystem::PlayAudioClip("coin1", 1.0f);
    ASSERT_EQ(backend().plays().size(), 3u);
    EXPECT_EQ(backend().plays()[0].clip, "car1");
    EXPECT_EQ(backend().plays()[1].clip, "woman-jump1");
    // An equal voice on the first and third play shows that a group clip and a single clip go
    // through the same source.
    EXPECT_EQ(backend().plays()[0].voice, backend().plays()[2].voice);
    // Nothing limits the one-shots: the 40 clicks still sound with the last three.
    EXPECT_EQ(backend().SoundingCount(), 43u);
}

TEST_F(SoundSystemTest, AFailedPlayLogsWhyAndPlaysNothing) {
    struct Case {
        const char* what;
        std::function<void()> play;
        std::vector<std::string> lines;
    };
    // Most failures log twice: first the lookup says what it did not find, then the play call says
    // what it could not play. For a voice the two lines differ in the name, CharacterPack_Woman in
    // the lookup and Woman in the play call. A value outside the enumeration has no group to look
    // up, so it logs a single line.
    const std::vector<Case> cases = {
        {"unknown clip", [] { SoundSystem::PlayAudioClip("nope", 1.0f); },
         {"Unable to provide AudioClip: no nope key in dictionary.", "Unable to play AudioClip nope Unable to get audioclip."}},
        {"unknown group", [] { SoundSystem::PlayAudioClipGroup("Nope", 1.0f); },
         {"Unable to provide AudioClip: no Nope group in dictionary.",
          "Unable to play AudioClip.  Unable to get audioclip in Group (Nope)."}},
        {"empty group", [] { SoundSystem::PlayAudioClipGroup("Hollow", 1.0f); },
         {"Unable to provide AudioClip: Group (Hollow) has no SubGroups.",
          "Unable to play AudioClip.  Unable to get audioclip in Group (Hollow)."}},
        {"unknown subgroup", [] { SoundSystem::PlayAudioClipGroup("Enviroment_ObstacleBreak", "Glass", 1.0f); },
         {"Unable to provide AudioClip: Unable to get SubGroup (Glass) from Group (Enviroment_ObstacleBreak)",
          "Unable to play AudioClip.  Unable to get audioclip in Group (Enviroment_ObstacleBreak) and SubGroup (Glass)."}},
        {"voice without that subgroup", [] { SoundSystem::PlayAudioCharacterGroup(CharacterData::SoundGroup::Woman, "Death", 1.0f); },
         {"Unable to provide AudioClip: Unable to get SubGroup (Death) from Group (CharacterPack_Woman)",
          "Unable to play AudioClip.  Unable to get audioclip in Group (Woman) and SubGroup (Death)."}},
        {"voice not in the manifest", [] { SoundSystem::PlayAudioCharacterGroup(CharacterData::SoundGroup::ManHeavy, "Death", 1.0f); },
         {"Unable to provide AudioClip: no CharacterPack_ManHeavy group in dictionary.",
          "Unable to play AudioClip.  Unable to get audioclip in Group (ManHeavy) and SubGroup (Death)."}},
        {"voice out of range",
         [] { SoundSystem::PlayAudioCharacterGroup(static_cast<CharacterData::SoundGroup>(7), "Death", 1.0f); },
         {"SoundSystem: no character sound group 7."}},
    };
    // Profile and sound object are both present, so the silence in each case comes from the failed
    // lookup.
    GiveProfile();
    SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    for (const Case& c : cases) {
        LogCapture log;
        c.play();
        EXPECT_TRUE(backend().plays().empty()) << c.what;
        // The exact count also catches an extra error line, which the search for the expected
        // texts would miss.
        EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(c.lines.size())) << c.what;
        for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << c.what << ": " << line;
    }
}

TEST_F(SoundSystemTest, ThePitchFollowsTheRootsTimeScaleAndRisesSlowlyAboveOne) {
    // Up to 1 the pitch equals the time scale. Above 1 it grows by a fifth of the excess, so 3.5
    // gives 1 + 2.5 / 5 = 1.5, and it stops at 2, which is reached at 6.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.2f}, {3.5f, 1.5f}, {6.0f, 2.0f}, {20.0f, 2.0f}};
    for (const auto& [timeScale, pitch] : cases) EXPECT_FLOAT_EQ(SoundSystem::OneShotPitch(timeScale), pitch) << timeScale;
}

TEST_F(SoundSystemTest, ShutdownRemovesTheSoundObjectAndSilencesOneShotsUntilInitializedAgain) {
    GiveProfile();
    SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    SoundSystem::Shutdown();
    EXPECT_FALSE(SoundSystem::initialized());
    // No engine step runs in between, so the object must stop counting as alive within Shutdown
    // itself.
    EXPECT_EQ(RootsNamed("SoundSystem"), 0u);
    // The profile is still active, so the silence is due to the shutdown alone.
    SoundSystem::PlayAudioClip("coin1", 1.0f);
    EXPECT_TRUE(backend().plays().empty());

    SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
    EXPECT_EQ(RootsNamed("SoundSystem"), 1u);
    SoundSystem::PlayAudioClip("coin1", 1.0f);
    EXPECT_EQ(backend().plays().size(), 1u);
}

}  // namespace
}  // namespace grim
