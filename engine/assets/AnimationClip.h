// A recorded motion: curves on the transforms of named descendants and on float properties of their
// materials, with a length and a wrap mode. Loaded from JSON ("kind": "AnimationClip"); clip
// animation and animator controllers (engine/anim) sample it onto a hierarchy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/WrapMode.h"
#include "engine/core/Asset.h"

namespace grim {

class DataNode;

class AnimationClip : public Asset {
public:
    // What a curve drives. Transform channels are local; Euler channels are degrees.
    enum class Channel {
        PositionX, PositionY, PositionZ,
        EulerX, EulerY, EulerZ,
        ScaleX, ScaleY, ScaleZ,
        // A float property of the renderer's material (its own copy), named by materialProperty.
        MaterialFloat,
        // The object's active flag: on while the curve is above 0.5.
        Active,
    };

    struct Binding {
        // Path of the animated object below the animated root ("" is the root, "a/b" walks down).
        std::string path;
        Channel channel = Channel::PositionX;
        // For MaterialFloat: the property name ("_Alpha") and its interned id.
        std::string materialProperty;
        int materialPropertyId = -1;
        AnimationCurve curve;
    };

    // Seconds; when 0 at load, the last key time of all curves.
    float length = 0.0f;
    float frameRate = 30.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<Binding> bindings;

    // The JSON name of a channel ("localPosition.x", "localEulerAngles.y", "localScale.z",
    // "material", "active") and back; false for an unknown name.
    static const char* ChannelName(Channel iChannel);
    static bool TryParseChannel(const std::string& iName, Channel& outChannel);
    static bool TryParseWrapMode(const std::string& iName, WrapMode& outMode);
    // The largest last key time of the bindings.
    float CurvesEnd() const;

    // {"length", "frameRate", "wrapMode", "curves": [{"path", "property", "keys"}]} where property is
    // a channel name or "material.<property>" (a float of the material).
    static std::shared_ptr<AnimationClip> FromData(const DataNode& iNode);
};

}  // namespace grim
