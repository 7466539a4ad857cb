// A menu window topped by the resource bar: its camera, the bar on it shown while the window is,
// counted every frame, and its close button (and the back key) running the window's cancel, which
// returns to the main window unless the window says otherwise. The windows other than the main one
// stand on it; the window switcher builds them once.
#pragma once

#include <memory>
#include <string>

#include "game/screens/menu/MenuResourceIndicator.h"
#include "game/screens/menu/MenuWindow.h"

namespace grim {

class ResourceBarWindow : public MenuWindow {
public:
    // The bar's close button is the window's button "close".
    ResourceBarWindow(SceneObject& iRoot, const std::string& iCameraName, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);
    ~ResourceBarWindow() override;

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    MenuResourceIndicator& resourceBar() const { return *mResourceBar; }

protected:
    void OnDisable() override;
    void OnEnable() override;
    // The bar's close button or the back key.
    virtual void OnCancel();

    std::unique_ptr<MenuResourceIndicator> mResourceBar;
};

}  // namespace grim
