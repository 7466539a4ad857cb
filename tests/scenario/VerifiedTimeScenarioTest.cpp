/*
 * Runs the game as a separate process, with or without a loopback time server, and checks the
 * network facts in the JSON report it leaves. Both tests go through RunWithSettings, which writes
 * the settings, waits for the run and parses the report.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/platform/LoopbackHttpServer.h"
#include "tests/scenario/GameProcess.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// The report of a headless run paced to the wall clock, with the settings given.
nlohmann::json RunWithSettings(const std::string& iSettings) {
    const auto data = test::MakeTempFolder("verified-time");
    // The unnamed stream closes at the end of this statement, so the settings are written out
    // before the game starts.
    std::ofstream(data / "settings.json") << iSettings;
    const std::string report = (data / "r.json").string();
    const test::ProcessResult result = test::RunGame("--headless --realtime --frames 90 --data " + data.string() +
                                                     " --log " + (data / "log.txt").string() + " --report " + report);
    EXPECT_EQ(result.status, 0) << test::ReadFile((data / "log.txt").string());
    // With exceptions off, a malformed report becomes a discarded value, which the callers'
    // is_object assertions catch.
    return nlohmann::json::parse(test::ReadFile(report), nullptr, false);
}

TEST(VerifiedTimeScenarioTest, ALoopbackTimeServerVerifiesTheConnectionAndGivesItsTime) {
    test::LoopbackHttpServer server;
    const nlohmann::json facts = RunWithSettings("{\"timeAddress\": \"" + server.Url("/time") + "\"}");
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["isNetworkVerified"], true);
    ASSERT_TRUE(facts["networkTime"].is_string()) << facts.dump();
    const std::string time = facts["networkTime"];
    // The server's date, carried by the device clock for the rest of the 1.5 s run.
    EXPECT_EQ(time.rfind("1994-11-15T08:12:3", 0), 0u) << time;
    EXPECT_EQ(time.back(), 'Z');
    // Only the length is compared, 28 characters, so the fraction needs its seven digits whatever
    // their values.
    EXPECT_EQ(time.size(), std::string("1994-11-15T08:12:31.0000000Z").size());
    EXPECT_GE(server.requests(), 2) << "the reachability check's and the time's";
}

TEST(VerifiedTimeScenarioTest, WithoutATimeAddressTheGameIsOfflineWithNoTime) {
    const nlohmann::json facts = RunWithSettings("{}");
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["isNetworkVerified"], false);
    EXPECT_TRUE(facts["networkTime"].is_null());
}

}  // namespace
}  // namespace grim
