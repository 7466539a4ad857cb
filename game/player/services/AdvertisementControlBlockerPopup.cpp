#include "game/player/services/AdvertisementControlBlockerPopup.h"

#include <utility>

#include "engine/core/Log.h"

namespace grim {

AdvertisementControlBlockerPopup::AdvertisementControlBlockerPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnCompleted)
    : GuiPopup(std::move(iGuiCamera)), mOnCompleted(std::move(iOnCompleted)) {
    Log::Info("Blocked created");
}

void AdvertisementControlBlockerPopup::Update(float iDeltaTime) {
    GuiPopup::Update(iDeltaTime);
    if (!mEnd) return;
    // The manager frees a closed popup only at the end of the frame, so this one outlives Disable.
    Disable();
    if (mOnCompleted) mOnCompleted();
    mEnd = false;
    Log::Info("Blocked disabled");
}

}  // namespace grim
