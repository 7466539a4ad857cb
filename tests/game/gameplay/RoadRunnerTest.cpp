#include <gtest/gtest.h>

#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "tests/game/player/CharacterFixture.h"

namespace grim {
namespace {

class RoadRunnerTest : public test::CharacterFixture {
protected:
    RoadRunnerTest() {
        WriteRoster({Character("Drake", 0), Character("Ilsa", 0), Character("Mutant_01", 1), Character("Mutant_02", 1)});
        ProfileManager::Initialize({});
    }
};

TEST_F(RoadRunnerTest, AvatarNamesComeFromTheProfileAndFallBackToTheDefaults) {
    Profile().activeCharacterAvatar = "Ilsa";
    Profile().activeMonsterAvatar = "Mutant_02";
    SceneCamera camera;
    RoadRunner runner(camera);
    EXPECT_EQ(runner.characterAvatar(), "Ilsa");
    EXPECT_EQ(runner.monsterAvatar(), "Mutant_02");

    const struct {
        const char* character;
        const char* monster;
        const char* wornCharacter;
        const char* wornMonster;
    } cases[] = {{"", "", "Drake", "Mutant_01"}, {"Ilsa", "Ilsa", "Ilsa", "Mutant_01"}, {"Stranger", "Mutant_02", "Stranger", "Mutant_02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        runner.SetCharacterAvatar(c.character);
        runner.SetMonsterAvatar(c.monster);
        EXPECT_EQ(runner.characterAvatar(), c.wornCharacter);
        EXPECT_EQ(runner.monsterAvatar(), c.wornMonster);
        EXPECT_EQ(Profile().activeCharacterAvatar, c.wornCharacter);
        EXPECT_EQ(Profile().activeMonsterAvatar, c.wornMonster);
    }

    // A new profile names nothing: the runner wears the defaults and writes them.
    Profile().activeCharacterAvatar.reset();
    Profile().activeMonsterAvatar.reset();
    RoadRunner fresh(camera);
    EXPECT_EQ(Profile().activeCharacterAvatar, "Drake");
    EXPECT_EQ(Profile().activeMonsterAvatar, "Mutant_01");
}

}  // namespace
}  // namespace grim
