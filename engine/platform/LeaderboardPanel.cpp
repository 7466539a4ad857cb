#include "engine/platform/LeaderboardPanel.h"

#include <algorithm>
#include <string>

#include "engine/gui/DebugGui.h"
#include "engine/platform/LocalGameService.h"

namespace grim {

void LeaderboardPanel::OnGui(DebugGui& ioGui) {
    if (!mService || !mService->leaderboardScreenOpen()) return;
    const auto boards = mService->Leaderboards();
    const float width = std::min(440.0f, static_cast<float>(ioGui.screenWidth()) - 20.0f);
    const float rowHeight = 36.0f;
    const float height = rowHeight * static_cast<float>(boards.size() + 3);
    const float left = (static_cast<float>(ioGui.screenWidth()) - width) * 0.5f;
    const float top = std::max(10.0f, (static_cast<float>(ioGui.screenHeight()) - height) * 0.5f);
    ioGui.Box({left, top, width, height}, "Leaderboards");
    float y = top + rowHeight;
    if (boards.empty()) {
        ioGui.Label({left + 12, y, width - 24, rowHeight}, "No scores reported yet");
        y += rowHeight;
    }
    for (const auto& board : boards) {
        ioGui.Label({left + 12, y, width - 24, rowHeight},
                    board.id + ": best " + std::to_string(board.best) + " (" + std::to_string(board.reports) + " scores)");
        y += rowHeight;
    }
    if (ioGui.Button({left + width * 0.5f - 60, y + 4, 120, rowHeight - 8}, "Close")) mService->CloseLeaderboard();
}

}  // namespace grim
