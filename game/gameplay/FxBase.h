// The base of the run's pooled effects (reward bag, waves, boost effects): the effects manager
// enables one on spawn, updates it each frame until it reports itself ready for release, then runs
// its end callback once and puts it back into its pool. Effects are plain objects, never destroyed.
#pragma once

#include <functional>
#include <span>
#include <variant>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/FxWorkParameters.h"

namespace grim {

class FxBase {
public:
    enum class FxType { VezoBag = 0, TransformationWave = 1, ShieldBoost = 2, MagnetBoost = 3, ShieldExplosionWave = 4, TypeCount = 5 };
    using EndCallback = std::function<void()>;
    // What a spawner may hand an effect; the reward bag reads a point as its drop point.
    using CustomParameter = std::variant<glm::vec3, float, int>;

    virtual ~FxBase() = default;
    FxBase(const FxBase&) = delete;
    FxBase& operator=(const FxBase&) = delete;

    // The kind for the type, built under iRoot; throws ArgumentOutOfRangeError naming "iType" for a
    // value outside the enumeration.
    static std::unique_ptr<FxBase> Create(const Ref<SceneObject>& iRoot, FxType iType);

    virtual FxType type() const = 0;
    virtual void Update(float iDeltaTime, const FxWorkParameters& iWorkParameters);
    virtual void OnDisable();
    virtual void OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters);

    // Seconds since the effect was enabled.
    float liveTime() const { return mLiveTime; }
    bool isReadyForRelease = false;
    // Runs once, when the manager releases the effect.
    EndCallback endCallback;

protected:
    FxBase() = default;

    float mLiveTime = 0.0f;
};

}  // namespace grim
