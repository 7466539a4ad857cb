// A test fixture that plays the built game headless, each run on a copy of a data folder written once,
// so a later run can start again on the files an earlier one saved. Scenario tests derive from it and
// read the runs' reports and saved profiles back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace grim::test {

class GameRuns : public testing::Test {
protected:
    // Runs under a temporary folder named after iName, on the road of iSeed (none: a road of the
    // game's own drawing).
    explicit GameRuns(const std::string& iName, std::optional<int> iSeed = 1);

    // The profile file of the data folder "data" that runs start from; without one a run starts as a
    // new player.
    void WriteProfile(const std::string& iText);
    // iFrames frames on a copy of the data folder iFrom ("data", or the name of an earlier run) named
    // iName, replaying iInput; the run's report, not an object when the run failed.
    nlohmann::json Run(int iFrames, const std::string& iName, const std::string& iInput = {}, const std::string& iFrom = "data");
    // The profile file the run iName left in its data folder.
    std::string SavedProfile(const std::string& iName) const;

    // A tap on the button iName of a report's button centres; a failure and no tap when it is missing.
    static std::string Tap(const nlohmann::json& iButtons, const std::string& iName, int64_t iFrame);
    static bool Has(const nlohmann::json& iButtons, const std::string& iName);

    std::filesystem::path mFolder;
    std::optional<int> mSeed;
};

}  // namespace grim::test
