// What the two reward popup tests share: the shop fixture, a popup opened on its camera, and a tap
// at a world point.
#pragma once

#include "game/shop/RewardPopup.h"
#include "tests/game/shop/ShopFixture.h"

namespace grim::test {

class RewardPopupFixture : public ShopFixture {
protected:
    void Tap(RewardPopup& ioPopup, const glm::vec3& iWorld) { ioPopup.OnInputClick(TapAt(*mCamera, iWorld)); }
    static float PictureScale(const RewardPopup& iPopup) {
        return iPopup.chestPicture()->transform().localScale().y / iPopup.chestPictureOriginalScale().y;
    }
};

}  // namespace grim::test
