// Runs the built game as a separate process, as a player or a tool would, each run with a data
// folder of its own.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace grim::test {

struct ProcessResult {
    int status = -1;
    std::string output;
    // Standard error: the log, unless --log sends it elsewhere.
    std::string errors;
};

// The arguments must hold no shell metacharacters; standard output and standard error are captured.
ProcessResult RunGame(const std::string& iArguments);

std::string ReadFile(const std::string& iPath);

// The game headless with --seed 1 for iFrames frames on a data folder of its own, holding iProfile as
// its profile file (none for an empty text: a new player), with iInput as its input file; the
// report's text, empty when the run failed.
std::string PlayReport(const std::string& iProfile, const std::string& iInput, int iFrames);
// The same report parsed: not an object when the run failed.
nlohmann::json PlayFacts(const std::string& iProfile, const std::string& iInput, int iFrames);
// A tap for an input file: began on iFrame, ended on the next, at pixel (iX, iY).
std::string TapInput(int64_t iFrame, int iX, int iY);
// The same on a centre [x, y] that a report gives.
std::string TapInput(int64_t iFrame, const nlohmann::json& iCentre);
// A player with a character and a monster of their own, Drake and Mutant_01, neither with an ability
// (a run holds no free resurrection), and iFields (coins, gems, tutorial state...) as the profile's elements.
std::string AvatarOwnerProfile(const std::string& iFields);
// Such a player past the tutorial (or at iTutorialState) with 100 coins, iGems gems and iFields.
std::string FinishedTutorialProfile(int iGems, const std::string& iTutorialState = "Completed", const std::string& iFields = {});

}  // namespace grim::test
