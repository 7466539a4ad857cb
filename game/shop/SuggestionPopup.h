// The popup that lists at most three ways to get what a price lacks and hands the tapped one to its
// caller's handler; closing it calls nothing. Opened by the economy, the shop window and the
// resurrection offer through PopupManager::Open.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/framework/gui/GuiPopup.h"
#include "game/player/CastleManager.h"

namespace grim {

class SuggestionAction;

class SuggestionPopup : public GuiPopup {
public:
    // The situation that asks; it shapes the suggestions.
    enum class Context { Generic = 0, InRun = 1, ChestGold = 2, Resurrection = 3 };
    // Receives the tapped row's action; never called without one.
    using ProcessActionHandler = std::function<void(const std::shared_ptr<SuggestionAction>& iAction)>;

    SuggestionPopup(Ref<Camera> iGuiCamera, const CastleManager::Price& iPrice, ProcessActionHandler iActionHandler, Context iContext);

    std::string popupName() const override { return "Suggestions"; }
    void Update(float iDeltaTime) override;

    const CastleManager::Price& price() const { return mPrice; }
    Context context() const { return mContext; }
    const ProcessActionHandler& actionHandler() const { return mActionHandler; }

private:
    CastleManager::Price mPrice;
    ProcessActionHandler mActionHandler;
    Context mContext;
};

}  // namespace grim
