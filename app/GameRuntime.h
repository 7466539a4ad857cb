// Everything the game runs on besides the window, the input and the platform services: the engine's
// systems with the game's own asset types on top, the game's context of static services, and the
// root game script. Built by the app after the display and the platform, torn down before them: the
// root script goes first, then the game's services, then the systems.
#pragma once

#include <memory>

#include "app/AppOptions.h"

namespace grim {

class Engine;
class EngineSystems;
class GameContext;
class GameManager;
class RootGameScript;

class GameRuntime {
public:
    GameRuntime(Engine& iEngine, const AppOptions& iOptions);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // Makes the game's root script the engine's; its creation hook starts the framework.
    void Start();
    // Null before Start.
    const GameManager* gameManager() const;

private:
    Engine& mEngine;
    std::unique_ptr<EngineSystems> mSystems;
    std::unique_ptr<GameContext> mContext;
    RootGameScript* mRoot = nullptr;
};

}  // namespace grim
