/*
 * Localizes a chest suggestion's texts once, when it is constructed; the description depends on
 * the chest type, the button label does not.
 */
#include "game/shop/SuggestionOpenChest.h"

#include "game/framework/TextManager.h"

namespace grim {

SuggestionOpenChest::SuggestionOpenChest(ChestType iType) : type(iType) {
    switch (iType) {
        case ChestType::Wood: text = TextManager::GetText("Popup_Suggestion_Action_OpenChest_Wood"); break;
        case ChestType::Silver: text = TextManager::GetText("Popup_Suggestion_Action_OpenChest_Silver"); break;
        case ChestType::Gold: break;
    }
    actionText = TextManager::GetText("Button_OPEN");
}

}  // namespace grim
