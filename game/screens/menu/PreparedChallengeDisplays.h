// Hidden challenge rows made ahead under one root, one for each challenge a screen may show, so that
// showing one of them builds nothing. The run notifications and the resurrection offer each keep one
// set, prepare it when a run starts and show at most one row at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/screens/menu/GuiChallengeDisplay.h"

namespace grim {

class Challenge;
class SceneObject;

class PreparedChallengeDisplays {
public:
    // Room the kept rows reserve for their texts.
    static constexpr size_t DescriptionRoom = 96;
    static constexpr size_t ProgressRoom = 24;

    explicit PreparedChallengeDisplays(const Ref<SceneObject>& iRoot) : mRoot(iRoot) {}
    ~PreparedChallengeDisplays();
    PreparedChallengeDisplays(const PreparedChallengeDisplays&) = delete;
    PreparedChallengeDisplays& operator=(const PreparedChallengeDisplays&) = delete;

    // Hides the shown row, then makes or re-binds one hidden row for each challenge.
    void Prepare(const std::vector<std::shared_ptr<Challenge>>& iChallenges);
    // Shows the row prepared for iChallenge, restarted as a new row; a challenge without one
    // re-binds a kept row (or makes the first), which allocates.
    GuiChallengeDisplay& Show(const Challenge& iChallenge, bool iAnimateAppearance);
    void Hide();
    // The row shown; null while none is.
    GuiChallengeDisplay* shown() const { return mShown; }
    const std::vector<std::unique_ptr<GuiChallengeDisplay>>& displays() const { return mDisplays; }

private:
    GuiChallengeDisplay& Make(const Challenge& iChallenge);

    Ref<SceneObject> mRoot;
    // Hidden unless shown; a row's challenge is read only while it is shown or re-bound.
    std::vector<std::unique_ptr<GuiChallengeDisplay>> mDisplays;
    GuiChallengeDisplay* mShown = nullptr;
};

}  // namespace grim
