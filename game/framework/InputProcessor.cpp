#include "game/framework/InputProcessor.h"

#include "engine/core/Log.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/InputProcessorKeyboard.h"
#include "game/framework/InputProcessorTouch.h"

namespace grim {

std::unique_ptr<InputProcessor> InputProcessor::Create() {
    if (ApplicationUtils::isEditor()) return std::make_unique<InputProcessorKeyboard>();
    if (ApplicationUtils::isMobilePlatform()) return std::make_unique<InputProcessorTouch>();
    Log::Error("InputProcessor: Unable to decide InputProcessor type! Returning InputProcessorKeyboard as default.");
    return std::make_unique<InputProcessorKeyboard>();
}

}  // namespace grim
