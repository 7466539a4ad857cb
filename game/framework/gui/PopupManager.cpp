#include "game/framework/gui/PopupManager.h"

#include "engine/core/Engine.h"
#include "game/framework/GameContext.h"
#include "game/framework/JsonWriter.h"

namespace grim {

namespace {
PopupManager::State& Self() { return GameContext::State<PopupManager::State>(); }

void FreeClosedPopups(PopupManager::State& ioSelf) {
    // Moved out first: a popup's destructor must not see a list that is being cleared.
    std::vector<std::unique_ptr<GuiPopup>> closed = std::move(ioSelf.mClosedPopups);
    ioSelf.mClosedPopups.clear();
}
}  // namespace

void PopupManager::Initialize(std::function<void()> iOnPopupActivated, std::function<void()> iOnNoPopupActive) {
    State& self = Self();
    self.OnPopupEnableHandler = std::move(iOnPopupActivated);
    self.OnPopupDisableHandler = std::move(iOnNoPopupActive);
}

void PopupManager::Update(float iDeltaTime) {
    State& self = Self();
    FreeClosedPopups(self);
    if (self.mGuiPopup) self.mGuiPopup->Update(iDeltaTime);
}

void PopupManager::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) {
    State& self = Self();
    FreeClosedPopups(self);
    if (self.mGuiPopup) self.mGuiPopup->ProcessInput(iTouch, iInterpretedAction, iGyro);
}

void PopupManager::EnablePopup(std::unique_ptr<GuiPopup> iPopup) {
    if (!iPopup) return;
    State& self = Self();
    // A loop, not a test: the Destroy of the popup closed here may open another one, which the new
    // popup must replace too, or it would stay on screen with nothing holding it.
    while (self.mGuiPopup) DisablePopup();
    self.mGuiPopup = std::move(iPopup);
    if (self.OnPopupEnableHandler) self.OnPopupEnableHandler();
}

void PopupManager::DisablePopup() {
    State& self = Self();
    if (!self.mGuiPopup) return;
    std::unique_ptr<GuiPopup> closed = std::move(self.mGuiPopup);
    GuiPopup& popup = *closed;
    // Handed over before Destroy runs, so a Destroy that throws still leaves nothing dangling.
    if (Engine::Exists()) {
        Engine::Current().scene().DeleteLater(std::move(closed));
    } else {
        self.mClosedPopups.push_back(std::move(closed));
    }
    popup.Destroy();
    if (!self.mGuiPopup && self.OnPopupDisableHandler) self.OnPopupDisableHandler();
}

bool PopupManager::isEnabled() { return Self().mGuiPopup != nullptr; }

GuiPopup* PopupManager::currentPopup() { return Self().mGuiPopup.get(); }

void PopupManager::WriteReport(JsonWriter& ioWriter) {
    const GuiPopup* popup = currentPopup();
    ioWriter.Key("popup");
    if (!popup) {
        ioWriter.Null();
        ioWriter.Key("popupButtons").Null();
        return;
    }
    ioWriter.Value(popup->className());
    ioWriter.Key("popupButtons");
    popup->WriteButtonCentres(ioWriter);
}

}  // namespace grim
