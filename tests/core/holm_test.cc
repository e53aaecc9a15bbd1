/*
 * Checks Holm's step-down test: the k-th smallest of m p-values is compared with alpha / (m - k +
 * 1), and rejection stops at the first that fails. Results come back in input order.
 */
#include "core/holm.h"

#include <gtest/gtest.h>

#include <vector>

namespace kav34 {
namespace {

TEST(HolmTest, StepsDownUntilTheFirstTestItKeeps) {
  struct Case {
    std::vector<double> p;
    std::vector<bool> rejected;
  } cases[] = {
      {{0.01, 0.04, 0.03, 0.005}, {true, false, false, true}},  // 0.03 > 0.05 / 2
      {{0.012, 0.013, 0.020, 0.049}, {true, true, true, true}},
      {{0.0126, 0.001}, {true, true}},
      {{0.03, 0.03}, {false, false}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Holm(c.p, 0.05), c.rejected);
}

}  // namespace
}  // namespace kav34
