/*
 * Keeps one process-wide settings object, constructed on the first call.
 */
#include "engine/render/RenderSettings.h"

namespace grim {

RenderSettings& RenderSettings::Shared() {
    static RenderSettings sSettings;
    return sSettings;
}

}  // namespace grim
