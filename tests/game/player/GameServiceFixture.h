// A platform over a scripted time server (every request answered with a date header in the next
// update) and a device that is online as the test says, the game-service stand-in in a fresh data
// folder, and a game context; Frame steps the clocks and the per-frame updates once.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/Platform.h"
#include "game/framework/GameContext.h"
#include "game/player/services/NetworkController.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/player/ScriptedHttpClient.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class GameServiceFixture : public ::testing::Test {
protected:
    static constexpr const char* Date = "Tue, 15 Nov 1994 08:12:31 GMT";

    GameServiceFixture() { DataFolder::SetRoot(MakeTempFolder("service")); }

    // Writes the settings (extra JSON members in iExtra), builds the platform and initializes the
    // network controller.
    void StartPlatform(const std::string& iExtra = {}) {
        std::string settings = R"({"timeAddress": "http://time.test/", "leaderboardBestScore": "best-score",)"
                               R"( "leaderboardBestDistance": "best-distance")";
        if (!iExtra.empty()) settings += ", " + iExtra;
        ASSERT_TRUE(Files::WriteText(DataFolder::Path("settings.json"), settings + "}"));
        Platform::Parts parts;
        auto http = std::make_unique<ScriptedHttpClient>();
        http->autoDate = Date;
        mHttp = http.get();
        parts.http = std::move(http);
        auto device = std::make_unique<ScriptedDeviceNetwork>();
        mDevice = device.get();
        parts.device = std::move(device);
        mPlatform = std::make_unique<Platform>(mTime, true, std::move(parts));
        NetworkController::Initialize();
    }

    void Frame() {
        mTime.Advance(1.0f / 60.0f);
        mPlatform->Update();
        NetworkController::Update();
    }
    void Frames(int iCount) {
        for (int i = 0; i < iCount; ++i) Frame();
    }
    LocalGameService& Service() { return dynamic_cast<LocalGameService&>(mPlatform->gameService()); }

    Engine mEngine;
    GameContext mContext;
    Time mTime;
    std::unique_ptr<Platform> mPlatform;
    ScriptedHttpClient* mHttp = nullptr;
    ScriptedDeviceNetwork* mDevice = nullptr;
};

}  // namespace grim::test
