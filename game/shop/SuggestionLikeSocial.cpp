#include "game/shop/SuggestionLikeSocial.h"

namespace grim {

void SuggestionLikeSocial::ProcessAction(const Ref<Camera>&, SuggestionLikeSocial&, const std::function<void()>&) {
    // [placeholder] the social page, its reward and the no-internet notice are not offered yet
}

}  // namespace grim
