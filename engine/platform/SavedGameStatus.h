// The outcome of a saved-game operation of the game service, handed to the operation's callback;
// the game logs its name.
#pragma once

namespace grim {

enum class SavedGameStatus {
    Success,
    NotAuthenticated,  // no player is signed in
    NotOpened,         // the slot was not opened since the sign-in
    BadName,           // a slot name other than letters, digits, '_', '-' and '.'
    IoError,           // the service could not store or read the slot
};

const char* SavedGameStatusName(SavedGameStatus iStatus);

}  // namespace grim
