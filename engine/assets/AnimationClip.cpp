/*
 * Builds animation clips from JSON data and translates channel and wrap mode names through two
 * tables. FromData reads the clip's own values, then turns each entry of the curves array into a
 * binding whose property text selects either a transform channel, the active flag or a named
 * material float. Problems are reported with Fail on the node concerned, and the result is null if
 * the clip's node has failed by the end.
 */
#include "engine/assets/AnimationClip.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/assets/DataNode.h"
#include "engine/assets/ShaderProperty.h"

namespace grim {

namespace {
// Both directions of the translation search this table, so a channel left out has an empty name
// and cannot be parsed. The array size must grow with a new entry.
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

// outChannel is written only on a match, so the caller's value survives an unknown name.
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
    // Starting from 0 means a clip with no curves, or with keys only before 0, ends at 0.
    float end = 0.0f;
    for (const Binding& binding : bindings) end = std::max(end, binding.curve.lastKeyTime());
    return end;
}

std::shared_ptr<AnimationClip> AnimationClip::FromData(const DataNode& iNode) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = iNode["length"].AsFloat(0.0f);
    clip->frameRate = iNode["frameRate"].AsFloat(30.0f);
    const std::string wrapMode = iNode["wrapMode"].AsString("Default");
    if (!TryParseWrapMode(wrapMode, clip->wrapMode)) iNode.Fail("unknown wrap mode \"" + wrapMode + "\"");
    if (clip->length < 0.0f || clip->frameRate <= 0.0f) iNode.Fail("the length or frame rate is out of range");
    const DataNode curves = iNode["curves"];
    if (!curves.IsArray()) iNode.Fail("a clip needs a \"curves\" array");
    for (size_t i = 0; i < curves.Size() && !iNode.failed(); ++i) {
        const DataNode entry = curves.At(i);
        Binding binding;
        binding.path = entry["path"].AsString();
        const std::string property = entry["property"].AsString();
        const std::string materialPrefix = "material.";
        // Something must follow the prefix: "material._Alpha" yields the property "_Alpha", while
        // "material." alone falls through to the table and is rejected as unknown.
        if (property.compare(0, materialPrefix.size(), materialPrefix) == 0 && property.size() > materialPrefix.size()) {
            binding.channel = Channel::MaterialFloat;
            binding.materialProperty = property.substr(materialPrefix.size());
            binding.materialPropertyId = ShaderProperty::ToId(binding.materialProperty);
        } else if (!TryParseChannel(property, binding.channel) || binding.channel == Channel::MaterialFloat) {
            entry.Fail("unknown property \"" + property + "\"");
        }
        if (!entry["keys"].IsArray()) entry.Fail("a curve needs \"keys\"");
        binding.curve = entry["keys"].AsCurve();
        if (entry.failed()) entry.Locate("curve " + std::to_string(i));
        clip->bindings.push_back(std::move(binding));
    }
    if (iNode.failed()) return nullptr;
    // This must follow the loop, as it needs the bindings: curves ending at 1.5 and 2 give a
    // length of 2. A length given in the data stands, even if the curves run longer or shorter.
    if (clip->length == 0.0f) clip->length = clip->CurvesEnd();
    return clip;
}

}  // namespace grim
