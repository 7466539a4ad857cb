// The one dispatch over the suggestion kinds: what a tapped suggestion does. The economy's charge
// popup, the resurrection offer and the menu windows hand the chosen action here, with the
// routes only a menu has (starting a run, opening the shop's chest).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace grim {

class Camera;
class SuggestionAction;

struct SuggestionRoutes {
    // Go for a run; empty where no run can start from the caller.
    std::function<void()> goRun;
    // Open a chest in the shop with the action; empty where there is no shop.
    std::function<void(const std::shared_ptr<SuggestionAction>&)> openChest;
};

// Runs the action of iAction's kind: a video, the social page or the rating with iGuiCamera and
// iOnComplete (which may be empty); a run or a chest through iRoutes. False when nothing handled
// it (no action, another kind, or a route the caller has not).
bool ProcessSuggestion(const Ref<Camera>& iGuiCamera, const std::shared_ptr<SuggestionAction>& iAction,
                       const std::function<void()>& iOnComplete, const SuggestionRoutes& iRoutes = {});

}  // namespace grim
