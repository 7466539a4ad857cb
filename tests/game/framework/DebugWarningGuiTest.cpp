/*
 * Checks the on-screen warning that is shown while the path designer runs in a debug mode.
 * UseOptions writes an options file into a temporary asset root and opens a database on it; a
 * DebugWarningGui built afterwards takes its state from those options, so the order of the two
 * matters. The tests then read the state, the two text meshes under the camera and their places
 * relative to the camera's lower left corner.
 */
#include "game/framework/debug/DebugWarningGui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/screens/run/NewRunGui.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using State = DebugWarningGui::WarningState;

// An asset root with the HUD's font and path designer options of the given mode.
class DebugWarningGuiTest : public testing::Test {
protected:
    DebugWarningGuiTest() { Screen::SetSize(540, 960); }

    void UseOptions(int iMode, bool iSequenceGenerator) {
        const std::filesystem::path root = test::MakeTempFolder("warning");
        std::filesystem::create_directories(root / "Environment");
        std::filesystem::create_directories(root / "Gui/Font");
        // The new database looks in this root, so the font for the warning has to be copied into
        // it.
        std::filesystem::copy_file(test::AssetsRoot() / "Gui/Font/GOTHICB.ttf", root / "Gui/Font/GOTHICB.ttf");
        std::ofstream(root / "Environment/PathDesignerOptions.json")
            << R"({"kind": "PathDesignerOptions", "mMode": )" << iMode << R"(, "mEnableSequenceGenerator": )"
            << (iSequenceGenerator ? "true" : "false") << "}";
        // Each call replaces the database of the call before, which lets one test go through
        // several option sets.
        mDatabase = std::make_unique<AssetDatabase>(root, &mEngine.components());
        GameAssetTypes::RegisterDataKinds(*mDatabase);
    }

    Engine mEngine;
    GameContext mContext;
    std::unique_ptr<AssetDatabase> mDatabase;
    // Member initializers run before the constructor body, so the camera is created before the
    // screen size is set to 540 by 960.
    Ref<Camera> mCamera = InitializationSuperState::CreateCamera("Run Gui");
};

TEST_F(DebugWarningGuiTest, InReleaseModeNothingIsBuilt) {
    // The sequence generator is switched on here to show that mode 0 wins over it.
    UseOptions(0, true);
    const size_t children = mCamera->transform().childCount();
    DebugWarningGui warning(mCamera, NewRunGui::DesignerWarning());
    EXPECT_EQ(warning.state(), State::None);
    EXPECT_FALSE(warning.warningText());
    EXPECT_FALSE(warning.warningShadow());
    EXPECT_EQ(mCamera->transform().childCount(), children);
    // With no text meshes built, a layout call has nothing to move and must simply return.
    warning.UpdateGuiPositions();
}

TEST_F(DebugWarningGuiTest, ADebugModeShowsItsOrangeWarningAtTheLowerLeftOverItsShadow) {
    const struct {
        bool sequenceGenerator;
        State state;
        const char* text;
    } cases[] = {{false, State::Dubug, "Warning:\nPath designer in Debug Mode."},
                 {true, State::Debug_PredefinedSequenceGeneration, "Warning:\nPath designer running predefined sequence."}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.text);
        UseOptions(1, entry.sequenceGenerator);
        DebugWarningGui warning(mCamera, NewRunGui::DesignerWarning());
        EXPECT_EQ(warning.state(), entry.state);
        ASSERT_TRUE(warning.warningText() && warning.warningShadow());
        const TextMesh& text = *warning.warningText();
        const TextMesh& shadow = *warning.warningShadow();
        EXPECT_EQ(text.text(), entry.text);
        EXPECT_EQ(shadow.text(), entry.text);
        EXPECT_EQ(text.sceneObject().name(), "Debug Warning Gui");
        EXPECT_EQ(shadow.sceneObject().name(), "Debug Warning Gui Shadow");
        EXPECT_EQ(text.transform().parent(), &mCamera->transform());
        EXPECT_EQ(text.sceneObject().layer(), DebugWarningGui::Layer);
        EXPECT_EQ(text.anchor(), TextAnchor::LowerLeft);
        EXPECT_EQ(text.color(), Color::FromBytes(255, 153, 0));
        EXPECT_EQ(shadow.color(), (Color{0.0f, 0.0f, 0.0f, 0.5f}));
        // Viewport (0, 0) is the lower left corner. The shadow takes the text's offset less 0.002
        // in x and y, and 0.01 more in z: 0.01 - 0.002 = 0.008 and 0.03 - 0.002 = 0.028.
        const glm::vec3 corner = mCamera->ViewportToWorldPoint(glm::vec3(0.0f));
        EXPECT_LT(glm::distance(text.transform().position(), corner + glm::vec3(0.01f, 0.03f, 0.0f)), 1e-5f);
        EXPECT_LT(glm::distance(shadow.transform().position(), corner + glm::vec3(0.008f, 0.028f, 0.01f)), 1e-5f);
        // A narrower screen moves the corner, and the next layout follows it.
        Screen::SetSize(400, 960);
        warning.UpdateGuiPositions();
        EXPECT_LT(glm::distance(text.transform().position(), mCamera->ViewportToWorldPoint(glm::vec3(0.0f)) + glm::vec3(0.01f, 0.03f, 0.0f)), 1e-5f);
        // The screen size is static state, so it is put back before the next case builds its
        // warning.
        Screen::SetSize(540, 960);
    }
}

TEST_F(DebugWarningGuiTest, AStateOutsideTheEnumerationIsRefused) {
    EXPECT_EQ(DebugWarningGui::GetWarningText(State::None), "");
    // The values 3 and -1 lie on either side of the enumeration, so both bounds are checked.
    EXPECT_THROW(DebugWarningGui::GetWarningText(static_cast<State>(3)), ArgumentOutOfRangeError);
    EXPECT_THROW(DebugWarningGui::GetWarningText(static_cast<State>(-1)), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace grim
