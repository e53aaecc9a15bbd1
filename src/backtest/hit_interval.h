// The spread of a random player's hits: rows bought in groups, every row of
// a group winning independently with the group's chance.
#pragma once

#include <utility>
#include <vector>

namespace kav34 {

// The central 95 % interval of the number of hits of `groups` (rows,
// chance of each row): the smallest h with P(hits <= h) >= 2.5 % and the
// smallest with P(hits <= h) >= 97.5 %, from the exact (Poisson binomial)
// distribution. Mass further than 12 standard deviations (plus 20 hits)
// above the mean is left out; an end beyond it is put there.
std::pair<int, int> CentralInterval(const std::vector<std::pair<int, double>>& groups);

}  // namespace kav34
