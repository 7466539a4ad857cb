/*
 * Builds the effect for a type and keeps the state common to all effects: the live time and the
 * release flag, both restarted at each enabling.
 */
#include "game/gameplay/FxBase.h"

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/gameplay/FxMagnetBoost.h"
#include "game/gameplay/FxMonsterTransformationWave.h"
#include "game/gameplay/FxShieldBoost.h"
#include "game/gameplay/ShieldExplosionWave.h"
#include "game/gameplay/VezoBag.h"

namespace grim {

std::unique_ptr<FxBase> FxBase::Create(const Ref<SceneObject>& iRoot, FxType iType) {
    switch (iType) {
        case FxType::VezoBag: return std::make_unique<VezoBag>(iRoot);
        case FxType::TransformationWave: return std::make_unique<FxMonsterTransformationWave>(iRoot);
        case FxType::ShieldBoost: return std::make_unique<FxShieldBoost>(iRoot);
        case FxType::MagnetBoost: return std::make_unique<FxMagnetBoost>(iRoot);
        case FxType::ShieldExplosionWave: return std::make_unique<ShieldExplosionWave>(iRoot);
        case FxType::TypeCount: break;
    }
    // TypeCount and values outside the enumeration end here; the message carries the number, such
    // as 5 for TypeCount.
    throw ArgumentOutOfRangeError("iType", std::to_string(static_cast<int>(iType)));
}

void FxBase::Update(float iDeltaTime, const FxWorkParameters&) { mLiveTime += iDeltaTime; }

void FxBase::OnDisable() {}

// Effects are reused, so the release flag of the previous use must be cleared, or the new one
// would count as finished at once. Overrides call this first.
void FxBase::OnEnable(const FxWorkParameters&, std::span<const CustomParameter>) {
    mLiveTime = 0.0f;
    isReadyForRelease = false;
}

}  // namespace grim
