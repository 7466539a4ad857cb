#include "game/shop/SuggestionRateGame.h"

namespace grim {

void SuggestionRateGame::ProcessAction(const Ref<Camera>&, SuggestionRateGame&, const std::function<void()>&) {
    // [placeholder] the store page, its reward and the no-internet notice are not offered yet
}

}  // namespace grim
