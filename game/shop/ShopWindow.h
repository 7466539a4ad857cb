// The shop: the menu window of the switcher's state Shop, with the wood, silver and gold chests
// below the resource bar, and the chest suggestions other windows route to it. The window switcher
// builds it once.
#pragma once

#include <functional>
#include <memory>

#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

class SuggestionAction;

// [placeholder] the chest list, the chest opening and the shop's tutorial step arrive with the shop window
class ShopWindow : public ResourceBarWindow {
public:
    ShopWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
        : ResourceBarWindow(iRoot, "Shop Window", std::move(iStateSwitch), iMainMenuGui) {}

    // Opens the suggested chest; the caller has switched to the shop already and iOnComplete takes
    // the menu on. [placeholder] no chest opens yet: the suggestion and its completion are only kept.
    void ProcessShopSuggestion(const std::shared_ptr<SuggestionAction>& iAction, const std::function<void()>& iOnComplete) {
        mSuggestion = iAction;
        mSuggestionCompletion = iOnComplete;
    }
    const std::shared_ptr<SuggestionAction>& suggestion() const { return mSuggestion; }
    const std::function<void()>& suggestionCompletion() const { return mSuggestionCompletion; }

private:
    std::shared_ptr<SuggestionAction> mSuggestion;
    std::function<void()> mSuggestionCompletion;
};

}  // namespace grim
