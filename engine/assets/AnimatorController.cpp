/*
 * Turns a data tree into an animation graph and answers name lookups over it. FromData works in a
 * fixed order, parameters, states, default state, transitions, because each stage checks the names
 * it meets against the lists filled before it. A failure noted on any entry shows up in failed()
 * of the root node, which ends the loops and makes the result null, so a half-read graph is not
 * handed out.
 */
#include "engine/assets/AnimatorController.h"

#include <cstdint>

#include "engine/assets/DataNode.h"

namespace grim {

// Linear search that returns the first match. The index is what transitions and defaultState
// store, so reordering or erasing states afterwards would make them point at the wrong entries.
int AnimatorController::FindState(const std::string& iName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == iName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(const std::string& iName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == iName) return static_cast<int>(i);
    }
    return -1;
}

// The unsigned arithmetic wraps modulo 2^32, and the cast at the end keeps the bits, so a hash
// with its top bit set comes out negative: "a" gives 0xE40C292C, returned as -468965076. Reading
// the characters as unsigned char keeps bytes above 127 from being sign-extended before the xor.
int AnimatorController::StateHash(const std::string& iName) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : iName) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

namespace {

// Matches the exact spelling, case included. On false outType keeps its earlier value, so the
// caller has to fail the read itself.
bool ParseParameterType(const std::string& iName, AnimatorController::ParameterType& outType) {
    using Type = AnimatorController::ParameterType;
    if (iName == "Float") outType = Type::Float;
    else if (iName == "Int") outType = Type::Int;
    else if (iName == "Bool") outType = Type::Bool;
    else if (iName == "Trigger") outType = Type::Trigger;
    else return false;
    return true;
}

bool ParseConditionMode(const std::string& iName, AnimatorController::ConditionMode& outMode) {
    using Mode = AnimatorController::ConditionMode;
    if (iName == "If") outMode = Mode::If;
    else if (iName == "IfNot") outMode = Mode::IfNot;
    else if (iName == "Greater") outMode = Mode::Greater;
    else if (iName == "Less") outMode = Mode::Less;
    else if (iName == "Equals") outMode = Mode::Equals;
    else if (iName == "NotEqual") outMode = Mode::NotEqual;
    else return false;
    return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromData(const DataNode& iNode) {
    auto controller = std::make_shared<AnimatorController>();
    const DataNode parameters = iNode["parameters"];
    // A failure ends the loop at the next test, so the entry that failed is still pushed; the null
    // return further down discards it with the rest.
    for (size_t i = 0; i < parameters.Size() && !iNode.failed(); ++i) {
        const DataNode entry = parameters.At(i);
        Parameter parameter;
        parameter.name = entry["name"].AsString();
        const std::string type = entry["type"].AsString("Float");
        if (parameter.name.empty()) entry.Fail("a parameter needs a name");
        if (!ParseParameterType(type, parameter.type)) entry.Fail("unknown parameter type \"" + type + "\"");
        // Both JSON forms end up as one float: true is stored as 1, false as 0, and a number such
        // as 3 as 3.0.
        parameter.defaultValue = entry["default"].IsBool() ? (entry["default"].AsBool() ? 1.0f : 0.0f)
                                                            : entry["default"].AsFloat(0.0f);
        entry.Locate("parameter " + std::to_string(i));
        controller->parameters.push_back(parameter);
    }
    const DataNode states = iNode["states"];
    // The use of states.front() for the default state below relies on this failure and the early
    // return that follows it.
    if (states.Size() == 0) iNode.Fail("a controller needs at least one state");
    for (size_t i = 0; i < states.Size() && !iNode.failed(); ++i) {
        const DataNode entry = states.At(i);
        State state;
        state.name = entry["name"].AsString();
        // The search covers the states pushed so far, so of two entries with the same name the
        // second one fails. Unique names keep FindState unambiguous.
        if (state.name.empty() || controller->FindState(state.name) >= 0) entry.Fail("a state needs a new name");
        state.nameHash = StateHash(state.name);
        state.tag = entry["tag"].AsString();
        state.clip = entry["clip"].AsAsset<AnimationClip>();
        state.speed = entry["speed"].AsFloat(1.0f);
        state.speedParameter = entry["speedParameter"].AsString();
        // Tests that the parameter exists, not that its type is Float.
        if (!state.speedParameter.empty() && controller->FindParameter(state.speedParameter) < 0) {
            entry.Fail("unknown speed parameter \"" + state.speedParameter + "\"");
        }
        // The clip is tested first because a state may have none; such a state does not loop
        // unless its entry says so.
        state.loop = entry["loop"].AsBool(state.clip && state.clip->wrapMode == WrapMode::Loop);
        entry.Locate("state " + std::to_string(i));
        controller->states.push_back(std::move(state));
    }
    if (iNode.failed()) return nullptr;
    // Without an explicit default the first listed state is used, which gives index 0.
    const std::string defaultState = iNode["defaultState"].AsString(controller->states.front().name);
    controller->defaultState = controller->FindState(defaultState);
    if (controller->defaultState < 0) iNode.Fail("unknown default state \"" + defaultState + "\"");
    const DataNode transitions = iNode["transitions"];
    for (size_t i = 0; i < transitions.Size() && !iNode.failed(); ++i) {
        const DataNode entry = transitions.At(i);
        Transition transition;
        const std::string from = entry["from"].AsString("Any");
        const std::string to = entry["to"].AsString();
        // "Any" is compared before the lookup, so a state of that name cannot be picked as a
        // source. Since -1 is also what FindState returns for a missing name, the check below
        // tests the text as well as the index.
        transition.from = from == "Any" ? -1 : controller->FindState(from);
        transition.to = controller->FindState(to);
        if (from != "Any" && transition.from < 0) entry.Fail("unknown state \"" + from + "\"");
        if (transition.to < 0) entry.Fail("unknown state \"" + to + "\"");
        transition.duration = entry["duration"].AsFloat(0.25f);
        transition.fixedDuration = entry["fixedDuration"].AsBool(true);
        // The presence of the key is what switches the exit time on. The value is read either way
        // and stays at 1 when the key is absent.
        transition.hasExitTime = entry.Has("exitTime");
        transition.exitTime = entry["exitTime"].AsFloat(1.0f);
        transition.offset = entry["offset"].AsFloat(0.0f);
        const DataNode conditions = entry["conditions"];
        for (size_t k = 0; k < conditions.Size(); ++k) {
            const DataNode item = conditions.At(k);
            Condition condition;
            condition.parameter = item["parameter"].AsString();
            const std::string mode = item["mode"].AsString("If");
            if (controller->FindParameter(condition.parameter) < 0) item.Fail("unknown parameter \"" + condition.parameter + "\"");
            if (!ParseConditionMode(mode, condition.mode)) item.Fail("unknown condition mode \"" + mode + "\"");
            condition.threshold = item["threshold"].AsFloat(0.0f);
            transition.conditions.push_back(condition);
        }
        entry.Locate("transition " + std::to_string(i));
        controller->transitions.push_back(std::move(transition));
    }
    // Covers the default state and the transitions, both read after the first check.
    if (iNode.failed()) return nullptr;
    return controller;
}

}  // namespace grim
