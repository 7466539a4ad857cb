/*
 * Feeds character statuses to the main button of the character window and checks which button it
 * builds, in what colour, with what texts and icon, and when it is rebuilt. The button asks for
 * the shown character through a callback that returns mShown, so a test sets that pointer and the
 * player's coins before it calls Update. An update without force acts on a change of status; a
 * forced one rebuilds for the same status too. Results are read from the built button's scene
 * objects and textures.
 */
#include "game/screens/menu/MainInteractionButton.h"

#include <gtest/gtest.h>

#include "engine/core/ArgumentNullError.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::MainInteractionButton;
using Status = CharacterManagementFacade::CharacterStatus;
using ButtonStatus = MainInteractionButton::ButtonStatus;

class MainInteractionButtonTest : public test::CharacterWindowFixture {
protected:
    MainInteractionButton Make() {
        // The callback captures the fixture and reads mShown when it is called, so a test can
        // change the character after the button is made. The button must not outlive the fixture.
        return MainInteractionButton(mRoot, [this] { return mShown; });
    }
    static bool Shows(const GuiComplexButton& iButton, ButtonTexture iTexture) {
        // Compares with the texture loaded from the location for that kind, so the check needs no
        // file names of its own.
        return iButton.button().texture() == ResourceUtils::LoadTexture(GuiComplexButton::GetTextureLocation(iTexture));
    }
    static Ref<SceneObject> ResourceIcon(const GuiComplexButton& iButton) {
        // Searches direct children and takes the first with this name. An empty reference means
        // that the button has no such icon, so callers assert it before they read its texture.
        for (Transform* child : iButton.root()->transform().children()) {
            if (child->sceneObject().name() == "Resource Icon") return child->sceneObject().ref();
        }
        return {};
    }

    // Null stands for no character, the state in which a purchase button is refused.
    const CharacterData* mShown = nullptr;
};

TEST_F(MainInteractionButtonTest, EachCharacterStatusGivesItsButton) {
    mShown = &Data("Drake");
    const struct {
        Status status;
        ButtonStatus button;
        const char* text;
        ButtonTexture backplate;
    } cases[] = {
        {Status::Purchased, ButtonStatus::Activate, "SELECT", ButtonTexture::GreenWide},
        {Status::Active, ButtonStatus::Run, "RUN", ButtonTexture::GreenWide},
        {Status::RequireEventUnlock, ButtonStatus::RequireEventUnlock, "EVENT", ButtonTexture::OrangeWide},
    };
    // One button goes through all the cases, so each pass also checks that the former status's
    // button was replaced.
    MainInteractionButton button = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MainInteractionButton::GetButtonMode(c.status), c.button);
        button.Update(c.status, false);
        EXPECT_EQ(button.buttonStatus(), c.button);
        ASSERT_NE(button.button(), nullptr);
        EXPECT_EQ(TextsOf(button.button()->root()), std::vector<std::string>{c.text});
        EXPECT_TRUE(Shows(*button.button(), c.backplate));
        EXPECT_NEAR(button.button()->bounds().size().y, GuiComplexButton::DefaultSize, 1e-4f);
        // Its right edge lies on the root's origin.
        EXPECT_NEAR(button.bounds().max().x, 0.0f, 1e-4f);
        EXPECT_TRUE(button.Raycast(TapAt(button.bounds().center)));
    }
    EXPECT_EQ(MainInteractionButton::GetButtonMode(Status::None), ButtonStatus::None);
    // Without force, the change to None removes the button. Taps then miss, and the bounds shrink
    // to a point at the root.
    button.Update(Status::None, false);
    EXPECT_EQ(button.button(), nullptr);
    EXPECT_FALSE(button.Raycast(TapAt(glm::vec3(-0.1f, 0.0f, 0.0f))));
    test::ExpectVec(button.bounds().center, button.root()->transform().position());
    EXPECT_EQ(button.bounds().size(), glm::vec3(0.0f));
}

TEST_F(MainInteractionButtonTest, ABuyButtonKeepsItsColourUntilTheStatusChangesOrAnUpdateIsForced) {
    // Marla costs 15000 coins.
    mShown = &Data("Marla");
    // 300 coins do not cover the price, which makes the button orange.
    Profile().coins = 300;
    MainInteractionButton button = Make();
    button.Update(Status::AvailableForPurchase, false);
    ASSERT_NE(button.button(), nullptr);
    EXPECT_EQ(TextsOf(button.button()->root()), (std::vector<std::string>{"UNLOCK", "15000"}));
    EXPECT_TRUE(Shows(*button.button(), ButtonTexture::OrangeExtraSuperWide));
    ASSERT_TRUE(ResourceIcon(*button.button()));
    EXPECT_EQ(MainTexture(ResourceIcon(*button.button())),
              ResourceUtils::LoadTexture(IconElement::GetTextureLocation(IconElement::IconType::Potion)));

    // Exactly the price counts as enough, so the forced update below turns the button green.
    Profile().coins = 15000;
    // Kept to compare identity: the same pointer after the next update proves that nothing was
    // rebuilt, beyond the colour staying the same.
    const GuiComplexButton* orange = button.button();
    button.Update(Status::AvailableForPurchase, false);
    EXPECT_EQ(button.button(), orange) << "the colour does not follow the resources";
    EXPECT_TRUE(Shows(*button.button(), ButtonTexture::OrangeExtraSuperWide));
    button.Update(Status::AvailableForPurchase, true);
    EXPECT_TRUE(Shows(*button.button(), ButtonTexture::GreenExtraSuperWide));

    // A forced update to None keeps the button it has.
    const GuiComplexButton* green = button.button();
    button.Update(Status::None, true);
    EXPECT_EQ(button.button(), green);

    // Gems and brains show their own icons.
    for (const auto& [name, icon] : {std::pair{"Brock", IconElement::IconType::Gem}, std::pair{"Pell", IconElement::IconType::Brain}}) {
        mShown = &Data(name);
        // The status stays the same from one character to the next, so only the forced update
        // picks up the new price and icon.
        button.Update(Status::AvailableForPurchase, true);
        ASSERT_TRUE(ResourceIcon(*button.button()));
        EXPECT_EQ(MainTexture(ResourceIcon(*button.button())), ResourceUtils::LoadTexture(IconElement::GetTextureLocation(icon))) << name;
    }
}

TEST_F(MainInteractionButtonTest, BuyingWithoutACharacterIsRefusedNamingTheArgument) {
    MainInteractionButton button = Make();
    // Caught by hand because the test also reads which argument the error names. If nothing is
    // thrown, ADD_FAILURE keeps the test from passing silently.
    try {
        button.Update(Status::AvailableForPurchase, false);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.parameter(), "iCharacterData");
    }
    // A button for None needs no character, so a null one is accepted here and the result is null,
    // where the purchase above throws.
    EXPECT_EQ(MainInteractionButton::BuildButton(ButtonStatus::None, mRoot, nullptr), nullptr);
}

TEST_F(MainInteractionButtonTest, TheGlowRaysAreBuiltThenSwitchedOffAndTheRootShowsAndHides) {
    MainInteractionButton button = Make();
    EXPECT_EQ(button.root()->name(), "Main Button Root");
    ASSERT_TRUE(button.glowRays());
    EXPECT_FALSE(button.glowEnable());
    EXPECT_FALSE(button.glowRays()->activeSelf());
    EXPECT_EQ(button.glowRays()->layer(), 5);
    EXPECT_FLOAT_EQ(Alpha(button.glowRays()), 1.6f);
    // The offset is to the left of the root because the button's right edge lies on the root's
    // origin and its body extends to negative x.
    test::ExpectVec(button.glowRays()->transform().localPosition(), {-0.1648f, -0.0031f, 0.0f});
    test::ExpectVec(button.glowRays()->transform().localScale(), {1.218864f, 0.5619634f, 1.311072f});
    button.SetGlowEnable(true);
    EXPECT_TRUE(button.glowRays()->activeSelf());

    // Hiding acts on the root object itself, not on the status, so no Update is needed to bring it
    // back.
    button.SetEnable(false);
    EXPECT_FALSE(button.root()->activeSelf());
    button.SetEnable(true);
    EXPECT_TRUE(button.root()->activeSelf());
    button.SetLocalPosition({0.5f, -0.8f, 0.0f});
    test::ExpectVec(button.localPosition(), {0.5f, -0.8f, 0.0f});
}

}  // namespace
}  // namespace grim
