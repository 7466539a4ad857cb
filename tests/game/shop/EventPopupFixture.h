// What the timed-event popup tests share on top of the shop fixture: the event's pictures, the
// buttons' backplates, and a text table whose description is short or as long as a test asks, so
// its fitting into the view can be seen.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"
#include "tests/game/shop/ShopFixture.h"

namespace grim::test {

class EventPopupFixture : public ShopFixture {
protected:
    EventPopupFixture() {
        for (const char* picture : {"Winter/CookeReward", "Winter/ZantaReward", "Winter/MonsterZantaReward", "DestroyIndicatorBackplate"}) {
            WriteTexture(std::string("Gui/Prorotype/Event Gui/") + picture, 64, 64);
        }
        for (ButtonTexture texture : {ButtonTexture::OrangeExtraWide, ButtonTexture::Green, ButtonTexture::Blue}) {
            WriteTexture(GuiComplexButton::GetTextureLocation(texture), 128, 64);
        }
        WriteTexts("A winter event");
    }

    // The table with every description set to iDescription.
    void WriteTexts(const std::string& iDescription) {
        std::string table = "Key,English\n";
        for (const char* key : {"EventWindow_EventDescription", "PopUp_Event_Contribution", "PopUp_Event_End"}) {
            table.append(key).append(",").append(iDescription).append("\n");
        }
        table.append("EventWindow_Header,WINTER EVENT\nButton_EVENT,EVENT\nButton_LATER,LATER\nButton_FINISH,FINISH\n");
        table.append("PopUp_Event_Contribution_Prefix,YOUR SHARE:\nPopUp_Event_End_Congratulations,CONGRATULATIONS!\n");
        WriteText("Localization/Localization.csv", table);
        // The table read before is cached.
        mDatabase.Clear();
        TextManager::Initialize();
    }

    float ViewWidth() const { return GuiBuilders::ViewSize(*mCamera).x; }
    Ray RayAt(const glm::vec3& iWorld) const { return TapAt(*mCamera, iWorld); }
    static glm::vec3 LocalScale(const Ref<SceneObject>& iObject) { return iObject->transform().localScale(); }
    static Bounds FrameBounds(const GuiPopup& iPopup) { return iPopup.backplate()->GetComponent<MeshRenderer>()->bounds(); }
    static float RenderedWidth(const Ref<TextMesh>& iText) { return iText->GetComponent<MeshRenderer>()->bounds().size().x; }
    // The text's own label (of the button's row), its shadow left out.
    static std::string Label(const GuiComplexButton& iButton) {
        for (const Ref<TextMesh>& text : iButton.root()->GetComponentsInChildren<TextMesh>(true)) {
            if (text->color().r != 0.0f || text->color().g != 0.0f || text->color().b != 0.0f) return text->text();
        }
        return {};
    }
};

}  // namespace grim::test
