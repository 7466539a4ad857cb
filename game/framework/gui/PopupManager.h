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

class JsonWriter;
struct Touch;

class PopupManager {
public:
    // iOnPopupActivated runs when a popup becomes current, iOnNoPopupActive when the last one closes.
    static void Initialize(std::function<void()> iOnPopupActivated, std::function<void()> iOnNoPopupActive);
    static void Update(float iDeltaTime);
    static void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro);

    // Opens a popup in two steps, so the base's building sees the subclass's names: the object is
    // made, the base builds its root and frame, the popup becomes current (closing the one shown
    // before), then the subclass builds the rest and lays it out.
    template <typename T, typename... Args>
    static T& Open(Args&&... iArgs) {
        auto popup = std::make_unique<T>(std::forward<Args>(iArgs)...);
        T& opened = *popup;
        GuiPopup& base = opened;
        base.CreateBase();
        EnablePopup(std::move(popup));
        base.Build();
        return opened;
    }
    // Makes the popup current; every popup shown before is closed first, also one that a closing
    // popup opened from its Destroy, so only the newest is ever left on screen.
    static void EnablePopup(std::unique_ptr<GuiPopup> iPopup);
    // Closes the current popup: the slot is emptied, then its Destroy runs, and the game-mode
    // callback runs only if that Destroy opened no other. Its memory goes at the end of the frame.
    static void DisablePopup();
    static bool isEnabled();
    static GuiPopup* currentPopup();
    // The report's "popup" (the current popup's class name, or null) and "popupButtons" (its named
    // buttons' pixel centres as name: [x, y], or null), written into the open report object.
    static void WriteReport(JsonWriter& ioWriter);

    struct State {
        std::function<void()> OnPopupEnableHandler;
        std::function<void()> OnPopupDisableHandler;
        std::unique_ptr<GuiPopup> mGuiPopup;
        // Without a running engine closed popups wait here (they may still be on the stack) and are
        // freed at the next manager step.
        std::vector<std::unique_ptr<GuiPopup>> mClosedPopups;
    };
};

}  // namespace grim
