// The windows of the menu's switcher, one per state. Player data stores them (the first visit of each
// menu) without needing the switcher itself.
#pragma once

namespace grim {

// The profile's list of first menu visits stores the member names.
enum class MainMenuState {
    None = 0,
    Main = 1,
    Challenges = 2,
    Network = 3,
    Avatars = 4,
    ProfileEditor = 5,
    Shop = 6,
    EndGameMenu = 7,
    Options = 8,
    Stats = 9,
    Monsters = 10,
    StateCount = 11
};

}  // namespace grim
