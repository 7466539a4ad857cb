/*
 * Localizes a run suggestion's texts once, when it is constructed: the description by the reason's
 * key, the button label by a fixed one.
 */
#include "game/shop/SuggestionGoRun.h"

#include "game/framework/TextManager.h"

namespace grim {

SuggestionGoRun::SuggestionGoRun(Reason iReason, int iPriority) : mPriority(iPriority) {
    if (const std::string key = ReasonTextKey(iReason); !key.empty()) text = TextManager::GetText(key);
    actionText = TextManager::GetText("Popup_Suggestion_Action_Run_Button");
}

std::string SuggestionGoRun::ReasonTextKey(Reason iReason) {
    switch (iReason) {
        case Reason::GatherResources: return "Popup_Suggestion_Action_Run_GatherResources";
        case Reason::GatherPotions: return "Popup_Suggestion_Action_Run_GatherPotions";
        case Reason::GatherGems: return "Popup_Suggestion_Action_Run_GatherGems";
        case Reason::CompleteChallenges: return "Popup_Suggestion_Action_Run_CompleteChallenges";
    }
    // A reason cast from an unlisted number ends here, and the constructor then leaves text empty.
    return {};
}

}  // namespace grim
