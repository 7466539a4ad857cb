/*
 * Checks the component that listens to the log, keeps errors and exceptions as text entries and
 * turns them into one report on its next update. The fixture puts a tracker in a scene and a
 * scripted device network in the platform, so the address in the report's header is known. Log
 * calls fill the message list at once; Engine::Step runs the update that builds the report and
 * empties the list. Counting host name lookups shows whether a report was built.
 */
#include "game/framework/ExceptionTracker.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

class CountingDeviceNetwork : public IDeviceNetwork {
public:
    bool IsInternetReachable() const override { return reachable; }
    std::string HostName() const override {
        ++lookups;
        return "phone";
    }
    std::vector<std::string> ResolveIPv4(const std::string& iHost) const override {
        // Only the name given by HostName resolves, so an address in a report proves that the
        // device's own name was looked up.
        return iHost == "phone" ? addresses : std::vector<std::string>{};
    }

    bool reachable = true;
    std::vector<std::string> addresses{"10.0.0.7", "10.0.0.8"};
    mutable int lookups = 0;
};

class ThrowingComponent : public ComponentOf<ThrowingComponent> {
public:
    // The exception leaves the hook, and the engine's step is expected to catch it and log it.
    void Update() override { throw GameError("Obstacle: no collider"); }
};

class ExceptionTrackerTest : public testing::Test {
protected:
    ExceptionTrackerTest() {
        DataFolder::SetRoot(test::MakeTempFolder("tracker"));
        auto device = std::make_unique<CountingDeviceNetwork>();
        // Taken before the move: the platform parts own the device from then on, and the tests
        // reach it through this pointer.
        mDevice = device.get();
        Platform::Parts parts;
        parts.device = std::move(device);
        mPlatform = std::make_unique<Platform>(mEngine.time(), true, std::move(parts));
        mTracker = mEngine.scene().CreateObject(ExceptionTracker::ObjectName)->AddComponent<ExceptionTracker>();
    }

    Engine mEngine;
    CountingDeviceNetwork* mDevice = nullptr;
    std::unique_ptr<Platform> mPlatform;
    Ref<ExceptionTracker> mTracker;
};

TEST_F(ExceptionTrackerTest, OnlyErrorsAndExceptionsLeaveAnEntry) {
    Log::Info("Menu: opened");
    Log::Warning("SoundSystem: group is empty");
    Log::Error("RoadBuilder: no tile");
    Log::Exception("Obsticle: bad index", "at Obsticle::Update\nat Scene::Run\n");
    // An entry is kind, message, trace and two line breaks. An error has an empty trace, hence
    // three breaks in a row at its end; a trace that ends in a break gives three as well.
    EXPECT_EQ(mTracker->messageList(), (std::vector<std::string>{
                                           "Error\nRoadBuilder: no tile\n\n\n",
                                           "Exception\nObsticle: bad index\nat Obsticle::Update\nat Scene::Run\n\n\n",
                                       }));
}

TEST_F(ExceptionTrackerTest, AFrameWithEntriesComposesOneReportAndClearsThem) {
    mEngine.Step(0.5f);
    Log::Error("first");
    Log::Exception("second", "trace");
    mEngine.Step(0.5f);
    // Two steps of 0.5 s make the startup time 1. The first of the two addresses is used, and the
    // entries follow in the order they were logged.
    EXPECT_EQ(mTracker->lastReport(),
              "Recived from IP: 10.0.0.7\nTime since startup: 1\n\nError\nfirst\n\n\nException\nsecond\ntrace\n\n");
    EXPECT_TRUE(mTracker->messageList().empty());
    EXPECT_EQ(mDevice->lookups, 1);
}

TEST_F(ExceptionTrackerTest, AFrameWithoutNewEntriesComposesNothing) {
    mEngine.Step(0.25f);
    mEngine.Step(0.25f);
    EXPECT_EQ(mDevice->lookups, 0);
    EXPECT_EQ(mTracker->lastReport(), "");

    Log::Error("once");
    mEngine.Step(0.25f);
    // A copy, so a report rebuilt by the next step could not change both sides of the comparison.
    const std::string report = mTracker->lastReport();
    mEngine.Step(0.25f);
    EXPECT_EQ(mDevice->lookups, 1);
    EXPECT_EQ(mTracker->lastReport(), report);
}

TEST_F(ExceptionTrackerTest, TheAddressHeaderFallsBackWhenNoIPv4AddressIsKnown) {
    struct Case {
        bool reachable;
        std::vector<std::string> addresses;
        const char* header;
    };
    for (const Case& c : {Case{true, {"192.168.1.20"}, "Recived from IP: 192.168.1.20\n"},
                          Case{false, {"192.168.1.20"}, "Unable to determine IP.\n"},
                          Case{true, {}, "Unable to determine IP.\n"}}) {
        CountingDeviceNetwork device;
        device.reachable = c.reachable;
        device.addresses = c.addresses;
        EXPECT_EQ(ExceptionTracker::AddressHeader(&device), c.header);
    }
    EXPECT_EQ(ExceptionTracker::AddressHeader(nullptr), "Unable to determine IP.\n");
}

TEST_F(ExceptionTrackerTest, AnExceptionThrownByAHookArrivesWithTheStackTraceOfItsThrow) {
    mEngine.scene().CreateObject("Broken")->AddComponent<ThrowingComponent>();
    mEngine.Step(1.0f / 60.0f);
    // The tracker's own update ran before the throw in that frame, so the entry is still kept.
    ASSERT_EQ(mTracker->messageList().size(), 1u);
    const std::string& entry = mTracker->messageList().front();
    const std::string head = "Exception\nObstacle: no collider\n";
    ASSERT_EQ(entry.compare(0, head.size(), head), 0) << entry;
    // The 2 stands for the closing line breaks; anything beyond that is trace text, whose content
    // can differ between builds.
    EXPECT_GT(entry.size(), head.size() + 2) << "no stack trace in " << entry;
    EXPECT_EQ(entry.substr(entry.size() - 2), "\n\n");
}

TEST_F(ExceptionTrackerTest, ADisabledOrDestroyedTrackerNoLongerListens) {
    mTracker->SetEnabled(false);
    Log::Error("while disabled");
    EXPECT_TRUE(mTracker->messageList().empty());
    mTracker->SetEnabled(true);
    Log::Error("while enabled");
    EXPECT_EQ(mTracker->messageList().size(), 1u);

    mEngine.scene().Destroy(mTracker->sceneObject());
    // After this step the Ref tests false, so the tracker is gone before the last two messages are
    // logged.
    mEngine.Step(1.0f / 60.0f);
    EXPECT_FALSE(mTracker);
    // The freed tracker's handler would write into freed memory here.
    Log::Error("after destroy");
    Log::Exception("after destroy", "trace");
}

}  // namespace
}  // namespace grim
