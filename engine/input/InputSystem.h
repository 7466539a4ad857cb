// The input of one running game: the backend (SDL or scripted) and the snapshot it fills once per
// frame in the engine's input phase, after the window has handed over its events. Game code reads
// the snapshot through Current(), never the backend or SDL.
#pragma once

#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/input/InputSnapshot.h"

namespace grim {

class Engine;

class InputSystem {
public:
    explicit InputSystem(std::unique_ptr<InputBackend> iBackend);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The live system (the latest made), or null.
    static InputSystem* Current();
    // The engine's input: a system the engine owns, sampled in its input phase.
    static InputSystem& Install(Engine& iEngine, std::unique_ptr<InputBackend> iBackend);

    const InputSnapshot& snapshot() const { return mSnapshot; }
    // One frame's sample.
    void Sample();

private:
    std::unique_ptr<InputBackend> mBackend;
    InputSnapshot mSnapshot;
};

}  // namespace grim
