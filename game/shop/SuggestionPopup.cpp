#include "game/shop/SuggestionPopup.h"

#include "engine/core/Log.h"

namespace grim {

SuggestionPopup::SuggestionPopup(Ref<Camera> iGuiCamera, const CastleManager::Price& iPrice, ProcessActionHandler iActionHandler,
                                 Context iContext)
    : GuiPopup(std::move(iGuiCamera)), mPrice(iPrice), mActionHandler(std::move(iActionHandler)), mContext(iContext) {
    // [placeholder] no suggestion strategy is built for the price yet
}

void SuggestionPopup::Update(float iDeltaTime) {
    // [placeholder] with no strategy the popup closes in its first update, calling nothing
    GuiPopup::Update(iDeltaTime);
    Log::Error("Unable to create suggestion");
    Disable();
}

}  // namespace grim
