// The situation in which a suggestion popup is asked for; it shapes which suggestions are offered.
// The economy, the shop window and the resurrection offer name it when they open the popup.
#pragma once

namespace grim {

enum class SuggestionContext { Generic = 0, InRun = 1, ChestGold = 2, Resurrection = 3 };

}  // namespace grim
