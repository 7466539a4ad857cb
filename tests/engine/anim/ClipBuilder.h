// Clips built in code for the animation tests: straight-line curves on chosen channels.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/AnimationClip.h"

namespace grim::test {

class ClipBuilder {
public:
    explicit ClipBuilder(const std::string& iName, float iLength = 1.0f) : mClip(std::make_shared<AnimationClip>()) {
        mClip->SetName(iName);
        mClip->length = iLength;
    }
    // A line from iFrom at 0 to iTo at the clip's length.
    ClipBuilder& Line(const std::string& iPath, AnimationClip::Channel iChannel, float iFrom, float iTo) {
        AnimationClip::Binding binding;
        binding.path = iPath;
        binding.channel = iChannel;
        binding.curve = AnimationCurve::Linear(0.0f, iFrom, mClip->length, iTo);
        mClip->bindings.push_back(binding);
        return *this;
    }
    ClipBuilder& Material(const std::string& iPath, int iPropertyId, float iFrom, float iTo) {
        Line(iPath, AnimationClip::Channel::MaterialFloat, iFrom, iTo);
        mClip->bindings.back().materialPropertyId = iPropertyId;
        return *this;
    }
    ClipBuilder& Wrap(WrapMode iMode) {
        mClip->wrapMode = iMode;
        return *this;
    }
    std::shared_ptr<AnimationClip> Build() const { return mClip; }

private:
    std::shared_ptr<AnimationClip> mClip;
};

}  // namespace grim::test
