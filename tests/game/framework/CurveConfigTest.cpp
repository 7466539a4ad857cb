/*
 * Checks loading a curve from a template asset on disk. The tests write small JSON files through
 * the resource fixture and load them by path without the extension. A good template yields a curve
 * that can be evaluated; the other cases yield nothing and log one error that names the path.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/framework/CurveConfig.h"
#include "tests/game/framework/ResourceFixture.h"

namespace grim {
namespace {

class CurveConfigTest : public test::ResourceFixture {};

TEST_F(CurveConfigTest, ACurveTemplateGivesItsCurve) {
    WriteText("Configs/Ramp.json", R"({"kind": "Template", "root": {"components": [{"type": "CurveConfig",
        "fields": {"curve": {"keys": [[0, 0, 0, 0], [1, 2, 0, 0], [3, 2, 0, 0]]}}}]}})");
    const std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig("Configs/Ramp");
    ASSERT_TRUE(curve);
    ASSERT_EQ(curve->length(), 3u);
    EXPECT_FLOAT_EQ(curve->lastKeyTime(), 3.0f);
    // The keys rise from 0 at time 0 to 2 at time 1 with flat tangents, so half way gives 1. Past
    // the last key the end value 2 holds.
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(2.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(10.0f), 2.0f);
}

TEST_F(CurveConfigTest, WithoutACurveConfigTheErrorEndsWithThePathAndNothingIsReturned) {
    WriteText("Configs/Plain.json", R"({"kind": "Template", "root": {"name": "Plain"}})");
    WriteText("Configs/Deep.json", R"({"kind": "Template", "root": {"children": [{"name": "Inner",
        "components": [{"type": "CurveConfig", "fields": {"curve": [[0, 1]]}}]}]}})");
    WriteText("Configs/Material.json", R"({"kind": "Material", "shader": "Gui/Plane"})");
    for (const std::string path : {"Configs/Missing", "Configs/Plain", "Configs/Deep", "Configs/Material"}) {
        // A new capture for each path ties the count of one error to this load.
        LogCapture capture;
        EXPECT_FALSE(CurveConfig::LoadCurveConfig(path)) << path;
        ASSERT_EQ(capture.Count(LogLevel::Error), 1) << path;
        const std::string& message = capture.entries().back().message;
        EXPECT_TRUE(message.starts_with("CurveConfig: ")) << message;
        EXPECT_TRUE(message.ends_with(" at " + path)) << message;
    }
}

}  // namespace
}  // namespace grim
