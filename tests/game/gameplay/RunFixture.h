// A run on a fresh road of the pack's tiles, started as the run state starts one after a
// resurrection (no slow start, no menu blend); a frame steps the runner, the chased character, the
// road, the pick-ups and the effects in the run's order.
#pragma once

#include "game/gameplay/CatchRunner.h"
#include "game/world/PathDesigner.h"
#include "game/world/RoadBuilder.h"
#include "game/world/Tile.h"
#include "tests/game/gameplay/PickUpFixture.h"

namespace grim::test {

class RunFixture : public PickUpFixture {
protected:
    RunFixture() {
        CommonObjects::pathDesigner()->InitializeSession(mConfig, mStats);
        Road().InitializePath(nullptr);
        Runner().StartRun(mStats, mConfig, false, false);
        // The road's obstacles never end these runs.
        Runner().SetDebugUnkillable(true);
        Runner().SetDebugAutoTurn(true);
        Chased().StartRun(mStats, false);
    }

    CatchRunner& Chased() { return *CommonObjects::catchRunner(); }
    RoadBuilder& Road() { return *CommonObjects::pathController(); }
    PickUpManager& Pickups() { return Manager(); }

    void Frame(float iDeltaTime = Dt) override {
        mTime += iDeltaTime;
        Runner().Update(iDeltaTime);
        Chased().Update(iDeltaTime);
        Road().UpdatePath(iDeltaTime);
        Pickups().Update(iDeltaTime);
        CommonObjects::fxManager()->Update(iDeltaTime);
    }
    // The point of the road iDistance ahead of the runner, as the road builder samples it.
    glm::vec3 RoadPointAhead(float iDistance) {
        Tile* tile = nullptr;
        BezierCurve* rail = nullptr;
        float length = 0.0f;
        int index = 0;
        bool outOfBounds = false;
        Road().GetTileAtDistanceFrom(Runner().tileIndex(), Runner().activeRail(), Runner().tileLength(), iDistance, tile, rail, length, index,
                                     outOfBounds);
        return tile && rail ? tile->TransformRail(*rail, length) : glm::vec3(0.0f);
    }
};

}  // namespace grim::test
