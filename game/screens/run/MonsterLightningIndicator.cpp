/*
 * Spreads five ChargeElement lights along x under one root and switches them by comparing a
 * light's index with the charge count.
 */
#include "game/screens/run/MonsterLightningIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

MonsterLightningIndicator::MonsterLightningIndicator(const Ref<SceneObject>& iRoot)
    : mRoot(GuiBuilders::CreateObject(iRoot, "Lightning Charge Indicator")) {
    mRoot->SetLayer(Layer);
    for (int i = 0; i < MaxCharges; ++i) {
        auto& element = mCharges[static_cast<size_t>(i)];
        element = std::make_unique<ChargeElement>(mRoot.get());
        // The row runs from about -0.256 to 0.264, since the fifth light sits four steps of 0.13
        // from the first.
        element->SetLocalPosition({FirstX + Step * static_cast<float>(i), 0.0f, 0.0f});
    }
}

void MonsterLightningIndicator::SetDisplayedCharges(int iCharges) {
    if (iCharges == mDisplayedCharges) return;
    mDisplayedCharges = iCharges;
    // With 3 charges lights 0 to 2 go on and 3 and 4 go off; a negative count darkens the whole
    // row.
    for (int i = 0; i < MaxCharges; ++i) mCharges[static_cast<size_t>(i)]->SetLightOn(i < iCharges);
}

glm::vec3 MonsterLightningIndicator::localPosition() const { return mRoot->transform().localPosition(); }

void MonsterLightningIndicator::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

}  // namespace grim
