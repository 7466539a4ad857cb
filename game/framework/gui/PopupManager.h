// Holds the one current popup. While it holds one the root script is in popup mode: the game
// states get neither updates nor input, and the popup is updated and fed the frame's input
// instead. Reached statically; its state lives in the game context.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/framework/InterpretedAction.h"
#include "game/framework/gui/GuiPopup.h"

namespace grim {

struct Touch;

class PopupManager {
public:
    // iOnPopupActivated runs when a popup becomes current, iOnNoPopupActive when the last one closes.
    static void Initialize(std::function<void()> iOnPopupActivated, std::function<void()> iOnNoPopupActive);
    static void Update(float iDeltaTime);
    static void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro);

    // Opens a popup: builds it and makes it current, closing the one shown before.
    template <typename T, typename... Args>
    static T& Open(Args&&... iArgs) {
        auto popup = std::make_unique<T>(std::forward<Args>(iArgs)...);
        T& opened = *popup;
        EnablePopup(std::move(popup));
        return opened;
    }
    static void EnablePopup(std::unique_ptr<GuiPopup> iPopup);
    // Closes the current popup; the game-mode callback runs only if its Destroy opened no other.
    static void DisablePopup();
    static bool isEnabled();
    static GuiPopup* currentPopup();

    struct State {
        std::function<void()> OnPopupEnableHandler;
        std::function<void()> OnPopupDisableHandler;
        std::unique_ptr<GuiPopup> mGuiPopup;
        // Closed popups may still be on the stack (closed from their own update or tap), so they are
        // freed at the next manager step.
        std::vector<std::unique_ptr<GuiPopup>> mClosedPopups;
    };
};

}  // namespace grim
