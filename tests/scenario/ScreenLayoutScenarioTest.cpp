// The menu windows laid out at the phone's upright shape and at a wide window: what a player reads
// must not lie on top of what sits beside it. With GRIMSTRIDE_DUMP_PNG set (a path prefix), each case
// also writes its frame as a picture to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/BoostElement.h"
#include "game/screens/menu/CharacterAbilityDisplay.h"
#include "game/screens/menu/CharacterWindow.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/tutorial/TutorialController.h"
#include "tests/scenario/InProcessGame.h"

namespace grim {
namespace {

using State = MainMenuGui::State;

struct WindowShape {
    const char* name;
    int width, height;
};
void PrintTo(const WindowShape& iShape, std::ostream* ioStream) { *ioStream << iShape.name; }
constexpr WindowShape Shapes[] = {{"upright", 540, 960}, {"wide", 1280, 720}};

// The box around every renderer drawn under iRoot; false when nothing under it is drawn.
bool DrawnBounds(const SceneObject& iRoot, Bounds& outBounds) {
    bool any = false;
    for (const Ref<Renderer>& renderer : iRoot.GetComponentsInChildren<Renderer>()) {
        if (!renderer->enabled() || !renderer->sceneObject().activeInHierarchy()) continue;
        const Bounds bounds = renderer->bounds();
        if (any) {
            outBounds.Encapsulate(bounds);
        } else {
            outBounds = bounds;
            any = true;
        }
    }
    return any;
}

// Overlap on the screen's plane only: depth sets the drawing order, not the place.
bool OverlapOnScreen(const Bounds& iA, const Bounds& iB) {
    return iA.min().x < iB.max().x && iB.min().x < iA.max().x && iA.min().y < iB.max().y && iB.min().y < iA.max().y;
}

class ScreenLayoutTest : public testing::TestWithParam<WindowShape> {
protected:
    void SetUp() override {
        AppOptions options;
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        if (const char* dump = std::getenv("GRIMSTRIDE_DUMP_PNG")) {
            std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
            for (char& c : name) c = c == '/' ? '-' : c;
            mPicture = std::string(dump).append("-").append(name).append(".png");
            options.screenshots = {{mPicture, ShotFrame}};
        }
        mGame = std::make_unique<test::InProcessGame>("", options);
        ASSERT_TRUE(mGame->StepUntilMenu());
        for (int i = 0; i < 10; ++i) mGame->Step();
        ProfileManager::SetTutorialState(TutorialController::TutorialState::Completed);
        while (PopupManager::currentPopup()) PopupManager::DisablePopup();
    }
    void TearDown() override {
        mGame.reset();
        Screen::SetSize(540, 960);
    }
    MainMenuGui& menu() const {
        auto& state = dynamic_cast<MenuSuperState&>(
            *const_cast<GameManager*>(mGame->runtime().gameManager())->GameStatesProcessors(GameManager::GameState::Menu));
        return state.mainMenuGui();
    }
    // Steps past the frame of the picture.
    void Settle() {
        while (mGame->frame() < ShotFrame + 1) mGame->Step();
    }

    static constexpr int ShotFrame = 120;
    std::unique_ptr<test::InProcessGame> mGame;
    std::string mPicture;
};

TEST_P(ScreenLayoutTest, TheCharacterWindowsAbilityLineClearsTheBoostRows) {
    auto& window = dynamic_cast<CharacterWindowUI::CharacterWindow&>(*menu().window(State::Avatars));
    menu().SetState(State::Avatars);
    const CharacterWindowUI::CharacterAbilityDisplay& ability = window.abilityDisplay();
    int withAbility = 0;
    for (const CharacterData* character : window.characterDataArray()) {
        SCOPED_TRACE(character->characterName);
        window.SetDisplayedCharacterData(character);
        mGame->Step();
        Bounds line;
        if (!DrawnBounds(*ability.root(), line)) continue;
        ++withAbility;
        for (const std::unique_ptr<CharacterWindowUI::BoostElement>& row : window.boostElements()) {
            Bounds drawn;
            ASSERT_TRUE(DrawnBounds(*row->root(), drawn));
            EXPECT_FALSE(OverlapOnScreen(line, drawn))
                << "row " << static_cast<int>(row->type()) << " over y " << drawn.min().y << " to " << drawn.max().y << ", x "
                << drawn.min().x << " to " << drawn.max().x << "; the line over y " << line.min().y << " to " << line.max().y << ", x "
                << line.min().x << " to " << line.max().x;
        }
    }
    EXPECT_GE(withAbility, 5) << "the roster's characters with an ability were looked at";
    // The picture shows the longest ability name.
    const CharacterData* longest = nullptr;
    for (const CharacterData* character : window.characterDataArray()) {
        const size_t length = CharacterWindowUI::CharacterAbilityDisplay::AbilityText(character->defaultStats().ability).size();
        if (!longest || length > CharacterWindowUI::CharacterAbilityDisplay::AbilityText(longest->defaultStats().ability).size()) {
            longest = character;
        }
    }
    window.SetDisplayedCharacterData(longest);
    Settle();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<WindowShape>& iInfo) { return std::string(iInfo.param.name); });

}  // namespace
}  // namespace grim
