// Walks a sequence with an action, for code that hands a callable around instead of writing the
// loop. An exception from the action ends the walk and propagates once the walk has unwound.
#pragma once

#include <utility>

namespace grim {

class IEnumerableExtensions {
public:
    template <typename Sequence, typename Action>
    static void ForEach(Sequence&& iSequence, Action&& iAction) {
        for (auto&& element : iSequence) iAction(element);
    }
};

}  // namespace grim
