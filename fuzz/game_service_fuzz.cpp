// The game-service stand-in's files: the first byte chooses which of "cloud/QV2_Profile.slot",
// "cloud/QV2_Profile.meta.json" and "cloud/leaderboards.json" the rest of the input becomes. A slot
// reads back as it stands and as committed; a report that is stored is what a restart reads, and
// the memory agrees with the file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextEncoding.h"
#include "fuzz/FuzzSetup.h"

namespace {

// Every request with a callback is followed by one such frame, and the checks count on the
// callback having run by the time Update returns.
void Frame(grim::Time& ioTime, grim::LocalGameService& ioService) {
    ioTime.Advance(1.0f / 60.0f);
    ioService.Update();
}

// Empty when the status is not Success or no answer came within the frame. An empty slot read with
// success gives an empty vector instead, so callers can tell the two apart.
std::optional<std::vector<uint8_t>> ReadSlot(grim::Time& ioTime, grim::LocalGameService& ioService) {
    std::optional<std::vector<uint8_t>> read;
    ioService.ReadSlot("QV2_Profile", [&read](grim::SavedGameStatus iStatus, const std::vector<uint8_t>& iBytes) {
        if (iStatus == grim::SavedGameStatus::Success) read = iBytes;
    });
    Frame(ioTime, ioService);
    return read;
}

// Boards are compared by position, so a different order counts as a difference.
bool SameBoards(const std::vector<grim::LocalGameService::LeaderboardEntry>& iLeft,
                const std::vector<grim::LocalGameService::LeaderboardEntry>& iRight) {
    if (iLeft.size() != iRight.size()) return false;
    for (size_t index = 0; index < iLeft.size(); ++index) {
        if (iLeft[index].id != iRight[index].id || iLeft[index].best != iRight[index].best ||
            iLeft[index].reports != iRight[index].reports) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    if (iSize == 0) return 0;
    const std::filesystem::path folder = grim::FuzzSetup::Scratch() / "cloud";
    std::error_code ignored;
    // Files left by the previous input would otherwise leak into this run, and a crash could not
    // be repeated from its input alone. The error code keeps a failed removal from throwing.
    std::filesystem::remove_all(folder, ignored);
    static const char* const sNames[] = {"QV2_Profile.slot", "QV2_Profile.meta.json", "leaderboards.json"};
    // A first byte of 7 gives 7 % 3 = 1, the meta file.
    const int chosen = iData[0] % 3;
    grim::FuzzSetup::WriteFile(std::string("cloud/") + sNames[chosen], iData + 1, iSize - 1);
    const std::vector<uint8_t> content(iData + 1, iData + iSize);

    const grim::Settings settings;
    grim::Time time;
    grim::LocalGameService service(settings, time, folder);
    service.Authenticate([](bool, const std::string&) {});
    Frame(time, service);
    service.OpenSlot("QV2_Profile", [](grim::SavedGameStatus) {});
    Frame(time, service);
    const std::optional<std::vector<uint8_t>> standing = ReadSlot(time, service);
    // The read must succeed whichever file was written, but the bytes are compared only when the
    // input became the slot itself.
    if (!standing || (chosen == 0 && *standing != content)) std::abort();
    // The text is dropped; the call only runs arbitrary bytes through the decoder.
    grim::TextEncoding::Utf16LeToUtf8(*standing);

    service.Leaderboards();
    std::optional<bool> stored;
    service.ReportScore("best-score", 42, [&stored](bool iStored) { stored = iStored; });
    Frame(time, service);
    // No answer at all is a failure, while an answer of false is accepted and skips the restart
    // check.
    if (!stored) std::abort();
    if (*stored) {
        // A second service over the same folder knows only what the first one left on disk.
        const grim::LocalGameService restarted(settings, time, folder);
        const auto boards = restarted.Leaderboards();
        if (!SameBoards(boards, service.Leaderboards())) std::abort();
        bool found = false;
        // A best above 42 passes too, since the input may itself be a leaderboards file holding a
        // higher score.
        for (const auto& board : boards) found = found || (board.id == "best-score" && board.best >= 42 && board.reports >= 1);
        if (!found) std::abort();
    }

    std::optional<grim::SavedGameStatus> committed;
    service.CommitSlot("QV2_Profile", content, {}, [&committed](grim::SavedGameStatus iStatus) { committed = iStatus; });
    Frame(time, service);
    // An optional that was never set is unequal to Success, so a missing callback aborts as well.
    if (committed != grim::SavedGameStatus::Success) std::abort();
    const std::optional<std::vector<uint8_t>> again = ReadSlot(time, service);
    if (!again || *again != content) std::abort();
    return 0;
}
