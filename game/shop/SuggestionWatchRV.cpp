#include "game/shop/SuggestionWatchRV.h"

namespace grim {

void SuggestionWatchRV::ProcessAction(const Ref<Camera>&, SuggestionWatchRV&, const std::function<void()>&) {
    // [placeholder] the rewarded video, its reward and the no-internet notice are not offered yet
}

}  // namespace grim
