#include "engine/assets/AnimationClip.h"

#include <algorithm>
#include <array>
#include <utility>

namespace grim {

namespace {
constexpr std::array<std::pair<AnimationClip::Channel, const char*>, 11> ChannelNames = {{
    {AnimationClip::Channel::PositionX, "localPosition.x"},
    {AnimationClip::Channel::PositionY, "localPosition.y"},
    {AnimationClip::Channel::PositionZ, "localPosition.z"},
    {AnimationClip::Channel::EulerX, "localEulerAngles.x"},
    {AnimationClip::Channel::EulerY, "localEulerAngles.y"},
    {AnimationClip::Channel::EulerZ, "localEulerAngles.z"},
    {AnimationClip::Channel::ScaleX, "localScale.x"},
    {AnimationClip::Channel::ScaleY, "localScale.y"},
    {AnimationClip::Channel::ScaleZ, "localScale.z"},
    {AnimationClip::Channel::MaterialFloat, "material"},
    {AnimationClip::Channel::Active, "active"},
}};

constexpr std::array<std::pair<WrapMode, const char*>, 5> WrapModeNames = {{
    {WrapMode::Default, "Default"},
    {WrapMode::Once, "Once"},
    {WrapMode::Loop, "Loop"},
    {WrapMode::PingPong, "PingPong"},
    {WrapMode::ClampForever, "ClampForever"},
}};
}  // namespace

const char* AnimationClip::ChannelName(Channel iChannel) {
    for (const auto& [channel, name] : ChannelNames) {
        if (channel == iChannel) return name;
    }
    return "";
}

bool AnimationClip::TryParseChannel(const std::string& iName, Channel& outChannel) {
    for (const auto& [channel, name] : ChannelNames) {
        if (iName == name) {
            outChannel = channel;
            return true;
        }
    }
    return false;
}

bool AnimationClip::TryParseWrapMode(const std::string& iName, WrapMode& outMode) {
    for (const auto& [mode, name] : WrapModeNames) {
        if (iName == name) {
            outMode = mode;
            return true;
        }
    }
    return false;
}

float AnimationClip::CurvesEnd() const {
    float end = 0.0f;
    for (const Binding& binding : bindings) end = std::max(end, binding.curve.lastKeyTime());
    return end;
}

}  // namespace grim
