/*
 * Gives a tutorial step one random trigger id the first time it needs one; later setter calls keep
 * that id.
 */
#include "game/tutorial/OverrideInstruction.h"

#include <limits>

#include "engine/core/Random.h"

namespace grim {

void TutorialController::OverrideInstruction::SetTimeFreeze(TimeFreezeType iTimeFreeze) {
    mTimeFreeze = iTimeFreeze;
    if (iTimeFreeze != TimeFreezeType::None) DrawTrigger();
}

void TutorialController::OverrideInstruction::SetOverlays(OverlayArray iOverlays) {
    mOverlays = std::move(iOverlays);
    if (mOverlays) DrawTrigger();
}

void TutorialController::OverrideInstruction::DrawTrigger() {
    // The flag is the once-only guard; going back to no freeze or null overlays leaves it set.
    if (mImbedTileTrigger) return;
    mImbedTileTrigger = true;
    // The whole int range but its largest value.
    mTileTriggerId = Random::Shared().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

}  // namespace grim
