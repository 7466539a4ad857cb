// The plain data of a character animation graph: parameters, states with their clips and speeds,
// and transitions with conditions and cross-fade durations. Loaded from JSON ("kind":
// "AnimatorController"); the Animator of engine/anim runs it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Asset.h"

namespace grim {

class DataNode;

class AnimatorController : public Asset {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        // The start value (a bool or trigger: 0 or 1).
        float defaultValue = 0.0f;
    };

    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };

    struct State {
        std::string name;
        // Full-path hash of the name as state queries use it (StateHash).
        int nameHash = 0;
        std::string tag;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1.0f;
        // A float parameter that multiplies the speed; empty for none.
        std::string speedParameter;
        // Whether the state loops its clip (its clip's wrap mode when not given).
        bool loop = false;
    };

    struct Transition {
        // Index of the source state; -1 for "any state".
        int from = -1;
        int to = 0;
        // Cross-fade length in seconds (or in the source's normalized time with fixedDuration false).
        float duration = 0.25f;
        bool fixedDuration = true;
        // Normalized time of the source at which the transition may fire; only with hasExitTime.
        bool hasExitTime = false;
        float exitTime = 1.0f;
        // Where the destination starts, in its normalized time.
        float offset = 0.0f;
        // All must hold; a transition with none and no exit time never fires.
        std::vector<Condition> conditions;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    // -1 when missing.
    int FindState(const std::string& iName) const;
    int FindParameter(const std::string& iName) const;
    // The hash of a state name as the game's state queries compare it (stable 32-bit FNV-1a).
    static int StateHash(const std::string& iName);

    // {"parameters": [{"name", "type", "default"}], "defaultState", "states": [{"name", "clip",
    // "speed", "speedParameter", "loop", "tag"}], "transitions": [{"from" (a state or "Any"), "to",
    // "duration", "fixedDuration", "exitTime", "offset", "conditions": [{"parameter", "mode",
    // "threshold"}]}]}. Unknown states, parameters and clips fail the read.
    static std::shared_ptr<AnimatorController> FromData(const DataNode& iNode);
};

}  // namespace grim
