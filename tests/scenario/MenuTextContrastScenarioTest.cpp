// Texts a player must read at a glance against what lies behind them, on the real content pack: the
// amount the player lacks on an upgrade's orange button, the score multiplier's lime over its back
// copy, which is what sets it off from the sky of the menu scene, and the pause screen's distance on
// its dark panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/Color.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiScoreMultiplier.h"
#include "game/framework/states/RunSubstatePause.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/BoostElement.h"
#include "game/screens/menu/CharacterWindow.h"
#include "game/screens/menu/EndGameWindow.h"
#include "game/screens/menu/MainWindow.h"
#include "game/screens/menu/MenuMaxScoreIndicator.h"
#include "game/screens/menu/ScoreMultiplyButton.h"
#include "game/screens/run/PauseGui.h"
#include "tests/scenario/MenuGameFixture.h"

namespace grim {
namespace {

// The relative luminance of a colour, as screens are judged for legibility.
float Luminance(const Color& iColor) {
    const auto linear = [](float iChannel) {
        return iChannel <= 0.03928f ? iChannel / 12.92f : std::pow((iChannel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(iColor.r) + 0.7152f * linear(iColor.g) + 0.0722f * linear(iColor.b);
}

// 1 for equal colours up to 21 for black on white; 4.5 is what small text needs to be read easily.
float Contrast(const Color& iA, const Color& iB) {
    const float a = Luminance(iA) + 0.05f;
    const float b = Luminance(iB) + 0.05f;
    return std::max(a, b) / std::min(a, b);
}
constexpr float ReadableContrast = 4.5f;

using MenuTextContrastTest = test::MenuGameFixture;

TEST_F(MenuTextContrastTest, TheAmountThePlayerLacksStandsOutOnTheOrangeUpgradeButton) {
    ProfileManager::profile()->coins = 0;
    auto& menu = this->menu().mainMenuGui();
    menu.SetState(MainMenuGui::State::Avatars);
    mGame.Step();
    auto& window = dynamic_cast<CharacterWindowUI::CharacterWindow&>(*menu.window(MainMenuGui::State::Avatars));
    const std::shared_ptr<Texture> orange =
        ResourceUtils::LoadTexture(GuiComplexButton::GetTextureLocation(ButtonTexture::OrangeWide));
    ASSERT_NE(orange, nullptr);
    const Color backplate = orange->GetPixel(orange->width() / 2, orange->height() / 2);
    int lacking = 0;
    for (const std::unique_ptr<CharacterWindowUI::BoostElement>& row : window.boostElements()) {
        GuiComplexButton* button = row->button();
        if (!button || row->buttonParameters().canUpgrade) continue;
        // The amount is the button's first text; its shadow copy draws behind it, fainter.
        for (const Ref<TextMesh>& text : button->root()->GetComponentsInChildren<TextMesh>()) {
            if (text->text() != std::to_string(row->buttonParameters().currentValue) || text->color().a < 0.9f) continue;
            ++lacking;
            EXPECT_GE(Contrast(text->color(), backplate), ReadableContrast)
                << "the amount in (" << text->color().r << ", " << text->color().g << ", " << text->color().b << ")";
        }
    }
    EXPECT_GT(lacking, 0) << "a player without resources lacks some upgrade's price";
}

TEST_F(MenuTextContrastTest, EveryMenuMultiplierIsSetOffByItsBackCopy) {
    auto& menu = this->menu().mainMenuGui();
    const auto& main = dynamic_cast<MainWindow&>(*menu.window(MainMenuGui::State::Main));
    const auto& characters = dynamic_cast<CharacterWindowUI::CharacterWindow&>(*menu.window(MainMenuGui::State::Avatars));
    const auto& endGame = dynamic_cast<EndGameWindow&>(*menu.window(MainMenuGui::State::EndGameMenu));
    ASSERT_NE(main.maxScoreIndicator().multiplier(), nullptr);
    const struct {
        const char* name;
        const GuiScoreMultiplier& label;
    } labels[] = {{"main window", *main.maxScoreIndicator().multiplier()},
                  {"character window", characters.scoreMultiplyButton().multiplier()},
                  {"end-of-run window", endGame.scoreMultiplierText()}};
    for (const auto& entry : labels) {
        SCOPED_TRACE(entry.name);
        EXPECT_GE(Contrast(entry.label.color(), entry.label.colorBack()), ReadableContrast);
    }
}

TEST_F(MenuTextContrastTest, ThePauseScreensDistanceStandsOutOnItsPanel) {
    StartRun();
    const PauseGui& pause = dynamic_cast<RunSubstatePause&>(*run().substate(RunSuperState::SubState::Pause)).pauseGui();
    ASSERT_TRUE(pause.distanceText());
    const Ref<MeshRenderer> panel = pause.background()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(panel && panel->material());
    const std::shared_ptr<Texture> texture = panel->material()->mainTexture();
    ASSERT_NE(texture, nullptr);
    const Color text = pause.distanceText()->color();
    // The panel's fill, across its middle, where the distance sits.
    for (const int x : {texture->width() / 4, texture->width() / 2, texture->width() * 3 / 4}) {
        for (const int y : {texture->height() / 4, texture->height() / 2, texture->height() * 3 / 4}) {
            const Color fill = texture->GetPixel(x, y);
            EXPECT_GE(Contrast(text, fill), ReadableContrast) << "at (" << x << ", " << y << ") the panel is (" << fill.r << ", " << fill.g
                                                                << ", " << fill.b << ")";
        }
    }
    EXPECT_GT(text.b, text.g) << "still the distance's purple";
    EXPECT_GT(text.r, text.g);
}

}  // namespace
}  // namespace grim
