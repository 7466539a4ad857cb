// The base of the three game states (start-up, menu, run). GameManager switches between them by
// shutting the old one down before initializing the new one; each state keeps the convention that
// Initialize ends at Initialized, Update begins at Running and Shutdown ends at ShutDown.
#pragma once

#include <any>

#include "game/framework/InterpretedAction.h"

namespace grim {

class GameManager;
class JsonWriter;
struct Touch;

class BaseGameSuperState {
public:
    enum class State { None = 0, Initialized = 1, Running = 2, ShutDown = 3, StatesCount = 4 };

    explicit BaseGameSuperState(GameManager& iGameManager) : mGameManager(iGameManager) {}
    virtual ~BaseGameSuperState() = default;
    BaseGameSuperState(const BaseGameSuperState&) = delete;
    BaseGameSuperState& operator=(const BaseGameSuperState&) = delete;

    virtual void Initialize() = 0;
    virtual void Update(float iDeltaTime) = 0;
    virtual void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) = 0;
    virtual void Shutdown() = 0;
    // States hand objects to each other through this; the base ignores them.
    virtual void SetParameters(const std::any& iParameters) { (void)iParameters; }
    // The state's keys of the app's report, written into the open report object; iCurrent tells
    // whether it is the current state (a state writes its keys either way, null where they need it
    // current). The base writes none.
    virtual void WriteReport(JsonWriter& ioWriter, bool iCurrent) const {
        (void)ioWriter;
        (void)iCurrent;
    }

    State state() const { return mState; }
    void SetState(State iState) { mState = iState; }

protected:
    GameManager& mGameManager;
    State mState = State::None;
};

}  // namespace grim
