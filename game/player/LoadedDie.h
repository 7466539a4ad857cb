// A weighted die (Vose's alias method): one uniform column and one toss per roll, whatever the
// number of faces. The capture reward draws from it; rolls go through the injected generator.
#pragma once

#include <cstdint>
#include <vector>

namespace grim {

class Random;

class LoadedDie {
public:
    // A fair die of iProbs faces.
    LoadedDie(Random& iRandom, int iProbs);
    // Face i is drawn with weight iProbs[i]; a negative weight throws std::invalid_argument
    // "probs contains a negative probability.".
    LoadedDie(Random& iRandom, const std::vector<int>& iProbs);

    int Count() const { return n; }
    // A face in 0..Count()-1 (0 for a die without faces).
    int NextValue();

private:
    Random& random;
    // Thresholds compared with a toss in 0..total-1; scaled by n like the weights they come from.
    std::vector<int64_t> prob;
    std::vector<int32_t> alias;
    int64_t total = 0;
    int n = 0;
    bool even = true;
};

}  // namespace grim
