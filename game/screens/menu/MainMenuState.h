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

// The member's name, as the profile stores it and the app's report shows it.
inline const char* MainMenuStateName(MainMenuState iState) {
    switch (iState) {
        case MainMenuState::None: return "None";
        case MainMenuState::Main: return "Main";
        case MainMenuState::Challenges: return "Challenges";
        case MainMenuState::Network: return "Network";
        case MainMenuState::Avatars: return "Avatars";
        case MainMenuState::ProfileEditor: return "ProfileEditor";
        case MainMenuState::Shop: return "Shop";
        case MainMenuState::EndGameMenu: return "EndGameMenu";
        case MainMenuState::Options: return "Options";
        case MainMenuState::Stats: return "Stats";
        case MainMenuState::Monsters: return "Monsters";
        case MainMenuState::StateCount: return "StateCount";
    }
    return "";
}

}  // namespace grim
