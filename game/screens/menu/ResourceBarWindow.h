// A menu window topped by the resource bar: its camera, the bar on it shown while the window is,
// counted every frame, and its close button (and the back key) running the window's cancel, which
// returns to the main window unless the window says otherwise. The windows other than the main one
// stand on it; the window switcher builds them once.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Rect.h"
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
    // After the bar's layout, for a window with a list under the bar: iUpper covers the band from
    // the screen top to 0.04 below the bar's icons, iMiddle the rest at iBackgroundDepth (both
    // mirrored in x, as the opaque picture wants). Returns the list's area: its top centre on the
    // band's lower edge, the screen's width up to iMaxWidth, down to the screen's bottom.
    Rect LayoutBelowBar(const Ref<SceneObject>& iUpper, const Ref<SceneObject>& iMiddle, float iBackgroundDepth, float iMaxWidth) const;

    std::unique_ptr<MenuResourceIndicator> mResourceBar;
};

}  // namespace grim
