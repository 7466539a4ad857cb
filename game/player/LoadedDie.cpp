#include "game/player/LoadedDie.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"

namespace grim {

LoadedDie::LoadedDie(Random& iRandom, int iProbs) : random(iRandom), n(std::max(iProbs, 0)) {}

LoadedDie::LoadedDie(Random& iRandom, const std::vector<int>& iProbs) : random(iRandom), n(static_cast<int>(iProbs.size())) {
    std::vector<int64_t> weights(iProbs.begin(), iProbs.end());
    if (std::any_of(weights.begin(), weights.end(), [](int64_t w) { return w < 0; }))
        throw std::invalid_argument("probs contains a negative probability.");
    if (weights.empty()) return;
    for (int64_t w : weights) total += w;
    const auto [smallest, largest] = std::minmax_element(weights.begin(), weights.end());
    if (*smallest == *largest) return;
    even = false;

    // Every weight scaled by n, so a column holds exactly total and the split stays in whole numbers.
    for (int64_t& w : weights) w *= n;
    prob.assign(n, 0);
    alias.assign(n, 0);
    std::vector<int32_t> small;
    std::vector<int32_t> large;
    for (int32_t i = 0; i < n; ++i) (weights[i] < total ? small : large).push_back(i);
    while (!small.empty() && !large.empty()) {
        const int32_t s = small.back();
        small.pop_back();
        const int32_t l = large.back();
        large.pop_back();
        prob[s] = weights[s];
        alias[s] = l;
        // The scaled weights on both sides: mixing in an unscaled one would drain the large faces.
        weights[l] = weights[l] + weights[s] - total;
        (weights[l] < total ? small : large).push_back(l);
    }
    for (int32_t l : large) prob[l] = total;
    for (int32_t s : small) prob[s] = total;
}

int LoadedDie::NextValue() {
    const int column = random.Range(0, n);
    if (even) return column;
    // Drawn over the whole 64-bit total: narrowing it would wrap for large weights.
    const auto toss = static_cast<int64_t>(random.NextBits() % static_cast<uint64_t>(total));
    return toss < prob[column] ? column : alias[column];
}

}  // namespace grim
