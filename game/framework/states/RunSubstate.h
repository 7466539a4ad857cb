// The base of the run's three substates (run, pause, resurrection). RunSuperState suspends the old
// one and awakens the new one in the same frame; each keeps the convention that Initialize and
// AwakeAfterSuspension end at Initialized, Update begins at Running and Suspend ends at Suspended.
#pragma once

#include "game/framework/InterpretedAction.h"

namespace grim {

class GuiScreen;
class RunSuperState;
struct Touch;

class RunSubstate {
public:
    enum class State { None = 0, Initialized = 1, Running = 2, Suspended = 3, StatesCount = 4 };

    explicit RunSubstate(RunSuperState& iStateManager) : mStateManager(iStateManager) {}
    virtual ~RunSubstate() = default;
    RunSubstate(const RunSubstate&) = delete;
    RunSubstate& operator=(const RunSubstate&) = delete;

    virtual void Initialize() = 0;
    virtual void Update(float iDeltaTime) = 0;
    virtual void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) = 0;
    virtual void AwakeAfterSuspension() = 0;
    virtual void Suspend() = 0;
    // The screen the substate shows, which writes its own report keys; none in the base.
    virtual const GuiScreen* screen() const { return nullptr; }

    State state() const { return mState; }
    void SetState(State iState) { mState = iState; }

protected:
    RunSuperState& mStateManager;
    State mState = State::None;
};

}  // namespace grim
