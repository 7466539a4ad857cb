/*
 * Looks up children by slash-separated paths, as objects or as components on them, and checks both
 * the handle that comes back and the error logged when nothing fits. A handle stays tied to its
 * target's life: it reads as empty once the target is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"

namespace grim {
namespace {

class Label : public ComponentOf<Label> {
public:
    std::string text;
};

struct FindCase {
    const char* path;
    const char* found;  // the name of the object found, or null
    // Null when the lookup must log no error.
    const char* logged;
};

TEST(SceneObjectTest, FindChildGivesAHandleOrLogsWhatIsMissing) {
    Engine engine;
    auto frame = engine.scene().CreateObject("Frame");
    auto panel = engine.scene().CreateObject("Panel", &frame->transform());
    auto title = engine.scene().CreateObject("Title", &panel->transform());
    title->AddComponent<Label>()->text = "hello";
    // Has no Label, so its path resolves but asking for the component fails, with a message of its
    // own.
    engine.scene().CreateObject("Empty", &panel->transform());

    // Paths start at the frame's direct children and aren't searched deeper: "Title" alone fails
    // although "Panel/Title" exists.
    const FindCase objects[] = {
        {"Panel", "Panel", nullptr},
        {"Panel/Title", "Title", nullptr},
        {"Title", nullptr, "child \"Title\" of 'Frame' is missing"},
        {"Panel/Nothing", nullptr, "child \"Panel/Nothing\" of 'Frame' is missing"},
    };
    for (const FindCase& c : objects) {
        SCOPED_TRACE(c.path);
        // One capture per case, so that the count covers this lookup alone.
        LogCapture log;
        Ref<SceneObject> found = frame->FindChild(c.path);
        EXPECT_EQ(found ? found->name() : std::string(), c.found ? c.found : "");
        EXPECT_EQ(log.Count(LogLevel::Error), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        }
    }

    LogCapture log;
    EXPECT_EQ(frame->FindChild<Label>("Panel/Title")->text, "hello");
    EXPECT_FALSE(frame->FindChild<Label>("Panel/Empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "child \"Panel/Empty\" of 'Frame' has no component of the type asked for"));
}

TEST(SceneObjectTest, AFoundChildReadsAsGoneOnceDestroyed) {
    Engine engine;
    auto frame = engine.scene().CreateObject("Frame");
    engine.scene().CreateObject("Title", &frame->transform())->AddComponent<Label>();
    Ref<Label> label = frame->FindChild<Label>("Title");
    Ref<SceneObject> title = frame->FindChild("Title");
    // Both handles must be live first, or their being empty later would prove nothing.
    ASSERT_TRUE(label && title);
    title->Destroy();
    engine.Step(0.016f);
    EXPECT_FALSE(label);
    EXPECT_FALSE(title);
    LogCapture log;
    EXPECT_FALSE(frame->FindChild("Title"));
}

}  // namespace
}  // namespace grim
