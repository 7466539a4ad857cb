/*
 * Runs the built game as a child process and hands its exit status, output and report back to the
 * scenario tests. PlayFacts parses what PlayReport returns, which in turn writes the input script
 * and profile to a temporary folder and starts the game through RunGame. The remaining functions
 * build the text for those two inputs: tap lines for the script and XML for the profile.
 */
#include "tests/scenario/GameProcess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "tests/support/TestEnvironment.h"

namespace grim::test {

ProcessResult RunGame(const std::string& iArguments) {
    // Every run gets its own data folder, never the player's.
    const std::string data = MakeTempFolder("data").string();
    // The pipe carries only standard output, so the error stream goes to a file that is read once
    // the process has ended.
    const std::string errors = (MakeTempFolder("stderr") / "stderr.txt").string();
    // iArguments comes after the default data folder; PlayReport relies on this when it passes a
    // --data of its own.
    const std::string command = std::string(GRIMSTRIDE_EXECUTABLE) + " --data " + data + " " + iArguments + " 2>" + errors;
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
    // pclose waits for the game to end. An exit code of 3 is returned as 3, while a game ended by
    // a signal gives -1.
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ReadFile(errors);
    return result;
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& iPath) {
    std::ifstream file(iPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string PlayReport(const std::string& iProfile, const std::string& iInput, int iFrames) {
    const std::filesystem::path folder = MakeTempFolder("play");
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the game starts.
    std::ofstream(folder / "in.txt") << iInput;
    const std::string report = (folder / "r.json").string();
    // Joined piece by piece: a chain of + on temporaries trips a false array-bounds warning of g++ 12.
    std::string arguments = "--headless --seed 1 --frames ";
    for (const std::string& piece : {std::to_string(iFrames), std::string(" --input "), (folder / "in.txt").string(), std::string(" --report "), report}) {
        arguments += piece;
    }
    // Without a profile, the new player's data folder that RunGame gives every run.
    if (!iProfile.empty()) {
        std::filesystem::create_directories(folder / "data" / "Profile");
        std::ofstream(folder / "data" / "Profile" / "PlayerProfile.qvs") << iProfile;
        arguments.append(" --data ").append((folder / "data").string());
    }
    // A run that does not exit with 0 gives an empty report.
    if (RunGame(arguments).status != 0) return {};
    return ReadFile(report);
}

nlohmann::json PlayFacts(const std::string& iProfile, const std::string& iInput, int iFrames) {
    // Parsing with exceptions off turns an empty or broken report into a discarded value, for
    // which is_object() is false.
    return nlohmann::json::parse(PlayReport(iProfile, iInput, iFrames), nullptr, false);
}

// TapInput(50, 270, 700) gives "50 touch-began 270 700" and "51 touch-ended 270 700", each on its
// own line.
std::string TapInput(int64_t iFrame, int iX, int iY) {
    std::string input;
    const std::string at = std::to_string(iX).append(" ").append(std::to_string(iY)).append("\n");
    input.append(std::to_string(iFrame)).append(" touch-began ").append(at);
    input.append(std::to_string(iFrame + 1)).append(" touch-ended ").append(at);
    return input;
}

// iCentre must be an array holding x and then y, as the report gives for buttons; at() throws if
// either is absent.
std::string TapInput(int64_t iFrame, const nlohmann::json& iCentre) {
    return TapInput(iFrame, iCentre.at(0).get<int>(), iCentre.at(1).get<int>());
}

// iFields is inserted as raw XML, so it must be complete elements.
std::string AvatarOwnerProfile(const std::string& iFields) {
    std::string profile = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
                          "<PlayerProfile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
                          "  <guid>5a1c7d3e-2b4f-4c6a-9e8d-1f2a3b4c5d6e</guid>\n  ";
    profile.append(iFields).append(
        "\n  <activeCharacterAvatar>Drake</activeCharacterAvatar>\n  <activeMonsterAvatar>Mutant_01</activeMonsterAvatar>\n"
        "  <characterProgressions>\n"
        "    <CharacterProgression><Name>Drake</Name><Type>Player</Type></CharacterProgression>\n"
        "    <CharacterProgression><Name>Mutant_01</Name><Type>Mutant</Type></CharacterProgression>\n"
        "  </characterProgressions>\n</PlayerProfile>\n");
    return profile;
}

std::string FinishedTutorialProfile(int iGems, const std::string& iTutorialState, const std::string& iFields) {
    std::string fields = "<coins>100</coins>\n  <gems>";
    fields.append(std::to_string(iGems)).append("</gems>\n  <tutorialState>").append(iTutorialState).append("</tutorialState>");
    return AvatarOwnerProfile(fields.append(iFields));
}

}  // namespace grim::test
