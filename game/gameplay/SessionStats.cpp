#include "game/gameplay/SessionStats.h"

namespace grim {

SessionStats::SessionStats(int iScoreMultilayer, int iProfileScoreRecord, const SessionConfig&)
    : scoreMultilayer(iScoreMultilayer), profileScoreRecord(iProfileScoreRecord) {
    // [placeholder] the head start of the run's abilities is not added yet
}

void SessionStats::SaveResources(const std::vector<CastleManager::PriceConstructor>&) {
    // [placeholder] rewards are not added to the run's resources and resource score yet
}

void SessionStats::ValidateStatsArePossible(int) {
    // [placeholder] collected coins are not checked against the coins spawned yet
}

}  // namespace grim
