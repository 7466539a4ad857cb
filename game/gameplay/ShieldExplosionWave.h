// The shield explosion wave: the transformation wave smaller, fainter, 1.75 times as fast and tinted
// blue-white, shown when a shield or a protection charge is used up on a destroyed obstacle and when
// a monster's fall is negated. Spawned by the runner's collision results; it ends by itself.
#pragma once

#include "game/gameplay/FxMonsterTransformationWave.h"

namespace grim {

class ShieldExplosionWave : public FxMonsterTransformationWave {
public:
    static constexpr float SpeedMultiplier = 1.75f;

    explicit ShieldExplosionWave(const Ref<SceneObject>& iFxRoot);

    FxType type() const override { return FxType::ShieldExplosionWave; }
    void Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) override;
    float maxScale() const override { return 0.9f; }
    float maxAlpha() const override { return 0.7f; }
};

}  // namespace grim
