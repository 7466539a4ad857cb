/*
 * Keeps a pool of challenge displays built ahead and shows at most one of them. Prepare binds the
 * displays to the challenges in list order, and Show picks the matching one or rebinds another.
 * Challenges are matched by address, not content. The pool grows on demand and is emptied only on
 * destruction.
 */
#include "game/screens/menu/PreparedChallengeDisplays.h"

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "game/player/Challenge.h"

namespace grim {

PreparedChallengeDisplays::~PreparedChallengeDisplays() {
    for (std::unique_ptr<GuiChallengeDisplay>& display : mDisplays) display->Destroy();
}

GuiChallengeDisplay& PreparedChallengeDisplays::Make(const Challenge& iChallenge) {
    auto display = std::make_unique<GuiChallengeDisplay>(mRoot, iChallenge, true, false);
    display->ReserveCharacters(DescriptionRoom, ProgressRoom);
    display->SetLocalPosition(glm::vec3(0.0f));
    display->SetEnable(false);
    // The list holds pointers, so the returned reference and mShown stay valid when it grows.
    mDisplays.push_back(std::move(display));
    return *mDisplays.back();
}

void PreparedChallengeDisplays::Prepare(const std::vector<std::shared_ptr<Challenge>>& iChallenges) {
    Hide();
    size_t kept = 0;
    for (const std::shared_ptr<Challenge>& challenge : iChallenges) {
        // A null entry takes no display, so the next challenge gets its place. Displays beyond the
        // last challenge keep their old binding.
        if (!challenge) continue;
        if (kept < mDisplays.size()) {
            GuiChallengeDisplay& display = *mDisplays[kept];
            if (&display.challenge() != challenge.get()) display.Rebind(*challenge, true);
        } else {
            Make(*challenge);
        }
        ++kept;
    }
}

GuiChallengeDisplay& PreparedChallengeDisplays::Show(const Challenge& iChallenge, bool iAnimateAppearance) {
    Hide();
    GuiChallengeDisplay* display = nullptr;
    for (std::unique_ptr<GuiChallengeDisplay>& prepared : mDisplays) {
        if (&prepared->challenge() == &iChallenge) display = prepared.get();
    }
    if (display) {
        display->Restart(iAnimateAppearance);
    } else if (!mDisplays.empty()) {
        // With no match, the first display gives up its own challenge, which avoids building
        // another.
        display = mDisplays.front().get();
        display->Rebind(iChallenge, iAnimateAppearance);
    } else {
        display = &Make(iChallenge);
        display->Restart(iAnimateAppearance);
    }
    display->SetEnable(true);
    mShown = display;
    return *display;
}

void PreparedChallengeDisplays::Hide() {
    if (!mShown) return;
    mShown->SetEnable(false);
    mShown = nullptr;
}

}  // namespace grim
