// The base of a suggested way to get a missing resource (go for a run, open a chest, watch a
// rewarded video, visit the social page, rate the game). The suggestion strategy builds them, the
// suggestion popup shows one row per action and hands the tapped one to its caller's handler.
#pragma once

#include <string>

namespace grim {

class SuggestionAction {
public:
    // Which suggestion this is, so the one dispatch (ProcessSuggestion) and the popup's rows ask no
    // type questions.
    enum class Kind { Other, GoRun, OpenChest, WatchRV, LikeSocial, RateGame, DebugResource };

    virtual ~SuggestionAction() = default;
    virtual Kind kind() const { return Kind::Other; }
    // Lower is kept first when a strategy has more actions than it may show.
    virtual int priority() const { return 10; }
    // Lower is shown higher.
    virtual int DisplayOrder() const { return 10; }

    // The row's description and its button's label, localized.
    std::string text;
    std::string actionText;
};

}  // namespace grim
