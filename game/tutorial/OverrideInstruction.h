// One step of a tutorial instruction list: the scripted block the path designer lays next and the
// rules that hold while the step is active. The tutorial controller builds the lists and works
// through them; a step given overlays or a time freeze marks its block's first tile with a trigger.
#pragma once

#include <memory>
#include <vector>

#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialOverlayGui.h"

namespace grim {

class TutorialController::OverrideInstruction {
public:
    enum class EndTriggerType { PathSequenceGenerated = 0, Time = 1 };
    using OverlayArray = std::shared_ptr<const std::vector<std::shared_ptr<TutorialOverlayGui::Overlay>>>;

    explicit OverrideInstruction(EndTriggerType iEndTriggerType) : mEndTriggerType(iEndTriggerType) {}

    EndTriggerType endTriggerType() const { return mEndTriggerType; }

    // Setting a freeze other than None, or any overlays, draws the trigger once.
    TimeFreezeType timeFreeze() const { return mTimeFreeze; }
    void SetTimeFreeze(TimeFreezeType iTimeFreeze);
    const OverlayArray& overlays() const { return mOverlays; }
    void SetOverlays(OverlayArray iOverlays);
    bool imbedTileTrigger() const { return mImbedTileTrigger; }
    void SetImbedTileTrigger(bool iImbedTileTrigger) { mImbedTileTrigger = iImbedTileTrigger; }
    int tileTriggerId() const { return mTileTriggerId; }
    void SetTileTriggerId(int iTileTriggerId) { mTileTriggerId = iTileTriggerId; }

    PathDesignerOverride pathDesignerOverride = PathDesignerOverride::None;
    ResurrectionOverride resurrectionOverride = ResurrectionOverride::None;
    bool catchSeparationOverride = false;
    float catchSeparationOverrideDistance = 0.0f;
    bool isRestorePoint = false;
    // Seconds of scaled time; only read with the end trigger Time.
    float endTime = 0.0f;
    bool unendingMonsterTimeOverride = false;
    bool forceEndMonsterOverride = false;

private:
    void DrawTrigger();

    EndTriggerType mEndTriggerType;
    OverlayArray mOverlays;
    TimeFreezeType mTimeFreeze = TimeFreezeType::None;
    bool mImbedTileTrigger = false;
    int mTileTriggerId = 0;
};

}  // namespace grim
