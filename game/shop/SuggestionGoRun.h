// A suggested way to get a missing resource: going for a run, with the reason the row names. The
// menu windows carry it out (a run from the main window); elsewhere it does nothing.
#pragma once

#include <string>

#include "game/shop/SuggestionAction.h"

namespace grim {

class SuggestionGoRun : public SuggestionAction {
public:
    enum class Reason { GatherResources = 0, GatherPotions = 1, GatherGems = 2, CompleteChallenges = 3 };

    // A reason outside the enumeration leaves the row without a description.
    SuggestionGoRun(Reason iReason, int iPriority);

    Kind kind() const override { return Kind::GoRun; }
    int priority() const override { return mPriority; }
    int DisplayOrder() const override { return 0; }

    // The localization key of a reason's description; empty outside the enumeration.
    static std::string ReasonTextKey(Reason iReason);

private:
    int mPriority;
};

}  // namespace grim
