/*
 * Fetches a tuning curve from the root of a loaded scene template, reporting each way that can
 * fail through the log and an empty optional.
 */
#include "game/framework/CurveConfig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Log.h"

namespace grim {

std::optional<AnimationCurve> CurveConfig::LoadCurveConfig(const std::string& iLocation) {
    const std::shared_ptr<SceneTemplate> curveTemplate = AssetDatabase::Current().Load<SceneTemplate>(iLocation);
    if (!curveTemplate) {
        Log::Error("CurveConfig: Unable to load curve prefab at " + iLocation);
        return std::nullopt;
    }
    const Ref<CurveConfig> config = curveTemplate->root().GetComponent<CurveConfig>();
    if (!config) {
        Log::Error("CurveConfig: Prefab lacking CurveConfig at " + iLocation);
        return std::nullopt;
    }
    // Returned by value, so the caller's curve does not depend on curveTemplate, which is released
    // here.
    return config->curve;
}

void CurveConfig::VisitFields(FieldVisitor& ioVisitor) { ioVisitor.Field("curve", curve); }

}  // namespace grim
