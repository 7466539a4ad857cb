/*
 * Picks the handler for a suggestion by its kind. Runs and chests go through the caller's routes,
 * while videos, the social page and the rating go to static handlers that also take the completion
 * callback. True means the action was handed on, not that it has finished; iOnComplete is not used
 * for the two routes.
 */
#include "game/shop/ProcessSuggestion.h"

#include "game/shop/SuggestionAction.h"
#include "game/shop/SuggestionLikeSocial.h"
#include "game/shop/SuggestionRateGame.h"
#include "game/shop/SuggestionWatchRV.h"

namespace grim {

bool ProcessSuggestion(const Ref<Camera>& iGuiCamera, const std::shared_ptr<SuggestionAction>& iAction,
                       const std::function<void()>& iOnComplete, const SuggestionRoutes& iRoutes) {
    if (!iAction) return false;
    switch (iAction->kind()) {
        case SuggestionAction::Kind::GoRun:
            if (!iRoutes.goRun) return false;
            iRoutes.goRun();
            return true;
        case SuggestionAction::Kind::OpenChest:
            if (!iRoutes.openChest) return false;
            iRoutes.openChest(iAction);
            return true;
        case SuggestionAction::Kind::WatchRV:
            // The unchecked casts here and below rely on kind() matching the object's real class.
            SuggestionWatchRV::ProcessAction(iGuiCamera, static_cast<SuggestionWatchRV&>(*iAction), iOnComplete);
            return true;
        case SuggestionAction::Kind::LikeSocial:
            SuggestionLikeSocial::ProcessAction(iGuiCamera, static_cast<SuggestionLikeSocial&>(*iAction), iOnComplete);
            return true;
        case SuggestionAction::Kind::RateGame:
            SuggestionRateGame::ProcessAction(iGuiCamera, static_cast<SuggestionRateGame&>(*iAction), iOnComplete);
            return true;
        case SuggestionAction::Kind::DebugResource:
        case SuggestionAction::Kind::Other: return false;
    }
    // Reached only by a value outside the listed kinds.
    return false;
}

}  // namespace grim
