/*
 * Looks the settings up through the running engine, keeping none here.
 */
#include "engine/core/RenderSettings.h"

#include "engine/core/Engine.h"

namespace grim {

RenderSettings& RenderSettings::Shared() { return Engine::Current().renderSettings(); }

}  // namespace grim
