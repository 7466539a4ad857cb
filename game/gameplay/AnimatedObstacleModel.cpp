#include "game/gameplay/AnimatedObstacleModel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

bool ContainsMain(const std::string& iName, bool iIgnoreCase) {
    if (!iIgnoreCase) return iName.find("Main") != std::string::npos;
    constexpr const char* Main = "main";
    const auto found = std::search(iName.begin(), iName.end(), Main, Main + 4,
                                   [](char iLeft, char iRight) { return std::tolower(static_cast<unsigned char>(iLeft)) == iRight; });
    return found != iName.end();
}

void FindLast(const Transform& iTransform, bool iIgnoreCase, SceneObject*& ioFound) {
    if (ContainsMain(iTransform.sceneObject().name(), iIgnoreCase)) ioFound = &iTransform.sceneObject();
    for (const Transform* child : iTransform.children()) FindLast(*child, iIgnoreCase, ioFound);
}

}  // namespace

SceneObject* AnimatedObstacleModel::FindMainPart(SceneObject& iModel, bool iIgnoreCase) {
    SceneObject* found = nullptr;
    FindLast(iModel.transform(), iIgnoreCase, found);
    return found;
}

void AnimatedObstacleModel::PoseClip(Animation& ioAnimation, AnimationState& ioState, float iTime) {
    ioState.SetTime(iTime);
    ioState.SetEnabled(true);
    ioState.SetWeight(1.0f);
    ioAnimation.Sample();
    ioState.SetEnabled(false);
}

}  // namespace grim
