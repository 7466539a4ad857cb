/*
 * Reads and writes the touch flag and the frame rate target in a State obtained from GameContext
 * on each call, so this class holds no variables of its own.
 */
#include "game/framework/ApplicationUtils.h"

#include "game/framework/GameContext.h"

namespace grim {

namespace {
ApplicationUtils::State& Self() { return GameContext::State<ApplicationUtils::State>(); }
}  // namespace

bool ApplicationUtils::isMobilePlatform() { return Self().mobilePlatform; }
void ApplicationUtils::SetMobilePlatform(bool iMobile) { Self().mobilePlatform = iMobile; }
int ApplicationUtils::targetFrameRate() { return Self().targetFrameRate; }
void ApplicationUtils::SetTargetFrameRate(int iFramesPerSecond) { Self().targetFrameRate = iFramesPerSecond; }

}  // namespace grim
