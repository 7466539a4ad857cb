// What the two placeholder popups' tests share: the popup fixture with the OK button's picture, a
// GUI camera, a tap through the popup manager and a check of the layout both popups have.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/PopupManager.h"
#include "game/tutorial/ShopPlaceholderPopup.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim::test {

class PlaceholderPopupFixture : public PopupFixture {
protected:
    void SetUp() override {
        WriteTexture(ShopPlaceholderPopup::OkButtonTextureLocation, 128, 64);
        PopupManager::Initialize(nullptr, nullptr);
        mCamera = MakeGuiCamera();
    }
    void Tap(const glm::vec3& iWorld) {
        const glm::vec2 screen(mCamera->WorldToScreenPoint(iWorld));
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled}) {
            PopupManager::ProcessInput(Touch{0, screen, phase}, InterpretedAction::None, 0.0f);
        }
    }
    // A frame across the view and 0.45 of its height, centred, with the header, message, OK button
    // and its label on it and the close button pulled into its upper right corner.
    void ExpectLayout(const ShopPlaceholderPopup& iPopup) {
        const glm::vec3 low = mCamera->ViewportToWorldPoint({0, 0, 0});
        const glm::vec3 high = mCamera->ViewportToWorldPoint({1, 1, 0});
        const glm::vec2 size(std::abs(high.x - low.x), 0.45f * std::abs(high.y - low.y));
        const Bounds frame = iPopup.backplate()->GetComponent<MeshRenderer>()->bounds();
        ExpectNear(frame.size(), {size.x, size.y, 0.0f}, 1e-4f);
        ExpectNear(frame.center, {0.0f, 0.0f, -0.5f}, 1e-4f);
        const glm::vec3 closeHalf = iPopup.closeButton()->bounds().extents;
        ExpectNear(iPopup.closeButton()->position(), {size.x / 2 - closeHalf.x - 0.02f, size.y / 2 - closeHalf.y - 0.03f, -0.6f});
        ExpectNear(iPopup.headerText()->transform().position(), {0.0f, size.y / 2 - 0.05f, -0.6f});
        ExpectNear(iPopup.okButton()->position(), {0.0f, -size.y / 2, -0.6f});
        ExpectNear(iPopup.buttonText()->transform().position(), {0.0f, -size.y / 2 + 0.005f, -0.61f});
        ExpectNear(iPopup.messageText()->transform().position(), {0.0f, 0.055f, -0.6f});
    }

    Ref<Camera> mCamera;
};

}  // namespace grim::test
