/*
 * Maps each status to its enumerator's spelling as a static string, which the caller need not
 * free.
 */
#include "engine/platform/SavedGameStatus.h"

namespace grim {

const char* SavedGameStatusName(SavedGameStatus iStatus) {
    switch (iStatus) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::NotAuthenticated: return "NotAuthenticated";
        case SavedGameStatus::NotOpened: return "NotOpened";
        case SavedGameStatus::BadName: return "BadName";
        case SavedGameStatus::IoError: return "IoError";
    }
    // Reached only by a value cast from outside the enumeration.
    return "Unknown";
}

}  // namespace grim
