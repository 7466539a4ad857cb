/*
 * Runs each loader's fuzz program as a child process and fails when it does not exit with code 0.
 * A case first gathers seeds from the pack, from its own seed folder and from generated files. It
 * then starts the program with time and memory limits, sends its output to a log and waits for it.
 * On failure, the message carries the end of that log and the small findings as hex. Environment
 * variables can lengthen the run and keep the corpus between runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/engine/assets/TinyTrueType.h"
#include "tests/engine/audio/ToneOgg.h"
#include "tests/support/HostileProfiles.h"
#include "tests/support/TestEnvironment.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace grim {
namespace {

// Each loader's fuzz program and the pack files that seed it (besides fuzz/seeds/<name>/).
struct FuzzTarget {
    // Forms the program name (json gives json_fuzz), the corpus, findings and seed folder names,
    // and the test case name, so it may hold only letters, digits and underscores.
    const char* name;
    // Compared exactly with the file's extension, so the dot and the letter case count. An empty
    // list takes nothing from the pack.
    std::vector<std::string> packExtensions;
    // The longest one input may take: the profile reader must stay linear in the file.
    int timeoutSeconds = 20;
};

// Names the case by its program in test listings.
void PrintTo(const FuzzTarget& iTarget, std::ostream* ioStream) { *ioStream << iTarget.name; }

const std::vector<FuzzTarget>& Targets() {
    // A row without extensions needs files in its own seed folder or a generated seed in the test,
    // or the seed count check fails. The profile row replaces the default limit of 20 seconds with
    // 5.
    static const std::vector<FuzzTarget> sTargets = {
        {"json", {".json"}}, {"mesh", {".mesh"}},  {"png", {".png"}},        {"font", {".ttf"}}, {"audio", {".wav"}},
        {"input", {}},       {"csv", {".csv"}},    {"settings", {".json"}}, {"xml", {".xml"}},
        {"profile", {}, 5}, {"game_service", {}},
    };
    return sTargets;
}

// Seconds per program: a few in the test run, longer through scripts/fuzz.sh.
int Seconds() {
    const char* value = std::getenv("GRIMSTRIDE_FUZZ_SECONDS");
    // atoi gives 0 for text that is not a number, so an unset variable, "abc", "0" and "-3" all
    // end as 5, while "60" gives 60.
    const int seconds = value ? std::atoi(value) : 0;
    return seconds > 0 ? seconds : 5;
}

void WriteSeed(const std::filesystem::path& iFile, const std::vector<uint8_t>& iBytes) {
    std::ofstream(iFile, std::ios::binary).write(reinterpret_cast<const char*>(iBytes.data()),
                                                 static_cast<std::streamsize>(iBytes.size()));
}

std::string Tail(const std::filesystem::path& iFile, size_t iBytes) {
    std::ifstream stream(iFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // With a limit of 4000, a log of 10000 bytes gives its bytes from 6000 on. A file that cannot
    // be opened gives an empty string.
    return text.size() > iBytes ? text.substr(text.size() - iBytes) : text;
}

// The small findings as hex, so a log shows them after their folder is gone.
std::string Hex(const std::filesystem::path& iFindings) {
    std::ostringstream text;
    for (const auto& entry : std::filesystem::directory_iterator(iFindings)) {
        // The log is left out because Tail already shows it. A finding of exactly 2048 bytes is
        // still printed.
        if (entry.path().filename() == "last-run.log" || entry.file_size() > 2048) continue;
        std::ifstream stream(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        text << "\n" << entry.path().filename().string() << ":";
        for (size_t i = 0; i < bytes.size(); ++i) {
            static const char* digits = "0123456789abcdef";
            // Without the unsigned type, bytes from 0x80 up could turn negative and index outside
            // the digits. Byte 0xAF gives 10 and 15, so "af"; a new row starts every 32 bytes.
            const auto byte = static_cast<unsigned char>(bytes[i]);
            text << (i % 32 == 0 ? "\n  " : " ") << digits[byte >> 4] << digits[byte & 15];
        }
    }
    return text.str();
}

class FuzzTargetTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzTargetTest, RunsOnItsSeedsWithoutAFinding) {
    const std::string binDir = GRIMSTRIDE_FUZZ_BIN_DIR;
    if (binDir.empty()) {
        GTEST_SKIP() << "the fuzz programs are not built: no clang++ that links -fsanitize=fuzzer (packages clang and "
                        "libclang-rt-14-dev) was found when the build was configured, or GRIMSTRIDE_BUILD_FUZZERS is OFF";
    }
    const FuzzTarget& target = GetParam();
    const std::filesystem::path program = std::filesystem::path(binDir) / (std::string(target.name) + "_fuzz");
    ASSERT_TRUE(std::filesystem::is_regular_file(program)) << program << " is missing although clang was found";

    // A kept corpus (scripts/fuzz.sh) grows from run to run; otherwise each run starts from the seeds.
    const char* kept = std::getenv("GRIMSTRIDE_FUZZ_CORPUS");
    const std::filesystem::path work = kept ? std::filesystem::path(kept) : test::MakeTempFolder("fuzz");
    const std::filesystem::path corpus = work / target.name;
    // Findings outlive the run, in the build folder unless the corpus is kept.
    const std::filesystem::path findings =
        (kept ? work : std::filesystem::path(GRIMSTRIDE_FUZZ_FINDINGS_DIR)) / (std::string(target.name) + "-findings");
    const std::filesystem::path seeds = test::MakeTempFolder("seeds");
    std::filesystem::create_directories(corpus);
    std::filesystem::create_directories(findings);

    size_t seedCount = 0;
    std::error_code error;
    // The error code keeps a missing or unreadable assets folder from throwing: the loop just
    // ends, and the seed count check below decides whether enough was found.
    for (auto it = std::filesystem::recursive_directory_iterator(test::AssetsRoot(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || std::find(target.packExtensions.begin(), target.packExtensions.end(), extension) ==
                                          target.packExtensions.end()) {
            continue;
        }
        // The running number keeps files of the same name from different folders apart, as in
        // pack-0.json and pack-1.json; copy_file throws if the target exists.
        std::filesystem::copy_file(it->path(), seeds / ("pack-" + std::to_string(seedCount++) + extension));
    }
    const std::filesystem::path own = std::filesystem::path(GRIMSTRIDE_FUZZ_SEEDS_DIR) / target.name;
    if (std::filesystem::is_directory(own)) {
        for (const auto& entry : std::filesystem::directory_iterator(own)) {
            // These keep their own names, so none may be called like a numbered pack copy.
            std::filesystem::copy_file(entry.path(), seeds / entry.path().filename());
            ++seedCount;
        }
    }
    // Small whole files of the binary kinds the pack lacks or holds only large.
    if (std::string(target.name) == "audio") WriteSeed(seeds / "tone.ogg", test::ToneOggBytes()), ++seedCount;
    if (std::string(target.name) == "font") {
        WriteSeed(seeds / "tiny.ttf", test::TinyTrueType::Build({test::TinyTrueType::Box('A', 50, 0, 550, 700),
                                                                  test::TinyTrueType::Box('W', 0, -100, 900, 800, 1000)}));
        ++seedCount;
    }
    // Read in time proportional to its size, in milliseconds; resolving its prefixes anew for each
    // entry once took minutes.
    if (std::string(target.name) == "profile") {
        const std::string heavy = test::HostileProfiles::NamespaceHeavy(2000, 2000);
        WriteSeed(seeds / "namespace-heavy.qvs", std::vector<uint8_t>(heavy.begin(), heavy.end()));
        ++seedCount;
    }
    // Without seeds the program would start from nothing and could pass having hardly reached the
    // loader.
    ASSERT_GT(seedCount, 0u) << "no seeds for " << target.name;

    const std::filesystem::path log = findings / "last-run.log";
    // The corpus must come before the seeds: libFuzzer writes new inputs to the first folder and
    // only reads the others. The empty path part ends the artifact prefix with a separator, so
    // findings land inside the folder instead of beside it.
    std::vector<std::string> arguments = {program.string(),
                                          "-max_total_time=" + std::to_string(Seconds()),
                                          // One allocation may take at most 512 MB.
                                          "-timeout=" + std::to_string(target.timeoutSeconds),
                                          "-malloc_limit_mb=512",
                                          "-rss_limit_mb=2048",
                                          "-print_final_stats=1",
                                          "-artifact_prefix=" + (findings / "").string(),
                                          corpus.string(),
                                          seeds.string()};
    // These pointers reach into the strings of arguments, which must stay unchanged until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order added, so descriptor 1 is already the log when 2 is made a copy of
    // it, and errors land there too.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The program's scratch files go to a folder this test removes (libFuzzer skips exit handlers).
    std::vector<std::string> variables = {"TMPDIR=" + test::MakeTempFolder("fuzz-scratch").string()};
    for (char** variable = environ; *variable; ++variable) {
        // The inherited TMPDIR is dropped so that the child sees only the one set above.
        if (std::string(*variable).rfind("TMPDIR=", 0) != 0) variables.emplace_back(*variable);
    }
    // Filled only once variables is complete, since a growing vector moves its strings and would
    // leave these pointers dangling.
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, and child holds a process id only when it
    // returns 0.
    ASSERT_EQ(spawned, 0) << "cannot start " << program;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has meaning only after a normal exit, so a child killed by a signal fails on
    // the first half.
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(clean) << target.name << "_fuzz found a fault; the input is in " << findings << ", the end of its output:\n"
                       << Tail(log, 4000) << Hex(findings);
}

// The last argument names cases by target, so a listing ends in /json rather than /0.
INSTANTIATE_TEST_SUITE_P(Loaders, FuzzTargetTest, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& iInfo) { return std::string(iInfo.param.name); });

}  // namespace
}  // namespace grim
