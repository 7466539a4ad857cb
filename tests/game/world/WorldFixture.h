// What the road tests share: an engine with the game's registration lists over the built pack, a
// fresh game context, inert tile templates built in code, and a point that moves along the road as
// the runner will.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/world/BezierCurve.h"
#include "game/world/IRunnerFrame.h"
#include "game/world/Tile.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class WorldFixture : public testing::Test {
protected:
    WorldFixture() {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        Random::Shared().Seed(7);
    }

    // An inert template "iName" with a main rail through iPoints (no handles), kept by the fixture.
    Tile& MakeTemplate(const std::string& iName, const std::vector<glm::vec3>& iMainRail) {
        mTemplates.push_back(std::make_unique<SceneObject>(iName));
        SceneObject& root = *mTemplates.back();
        Tile& tile = *root.AddComponent<Tile>();
        if (!iMainRail.empty()) tile.mainRail = &MakeRail(root, "MainRail", iMainRail);
        return tile;
    }
    static BezierCurve& MakeRail(SceneObject& ioRoot, const std::string& iName, const std::vector<glm::vec3>& iPoints) {
        SceneObject& object = ioRoot.CreateInertChild(iName);
        BezierCurve& curve = *object.AddComponent<BezierCurve>();
        for (const glm::vec3& point : iPoints) curve.AddPointAt(point);
        curve.BakeCurve();
        return curve;
    }

    Engine mEngine;
    EngineSystems mSystems{mEngine, AssetsRoot()};
    GameContext mContext;
    std::vector<std::unique_ptr<SceneObject>> mTemplates;
};

// The runner as the road builder sees it: a live object placed at a point with a heading.
class MovingPoint : public IRunnerFrame {
public:
    explicit MovingPoint(Scene& ioScene) : mObject(ioScene.CreateObject("Moving Point")) {}
    void Place(const glm::vec3& iPosition, float iHeading) {
        mObject->transform().SetPosition(iPosition);
        mObject->transform().SetEulerAngles(glm::vec3(0.0f, iHeading, 0.0f));
    }
    glm::vec3 avatarPosition() const override { return mObject->transform().position(); }
    glm::vec3 InverseTransformPoint(const glm::vec3& iWorldPoint) const override {
        return mObject->transform().InverseTransformPoint(iWorldPoint);
    }

private:
    Ref<SceneObject> mObject;
};

}  // namespace grim::test
