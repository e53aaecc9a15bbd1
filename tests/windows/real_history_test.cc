// The three statistics windows over the real results a fresh install holds
// (draws 1-7054 of both games): what they show agrees with the counting
// functions.
#include <gtest/gtest.h>

#include <sstream>

#include "core/text.h"
#include "support/program.h"
#include "windows/appearance_window.h"
#include "windows/digit_count_window.h"
#include "windows/pair_window.h"

namespace kav34 {
namespace {

using testing::Program;
using testing::TempRoot;

// Draws per game in the real results the program starts with; the expected ranges below end here.
constexpr int kRealDraws = 7054;

class RealHistoryTest : public ::testing::TestWithParam<GameKind> {
 protected:
  // root is declared before program, so it is constructed first and its path exists when program
  // is built from it.
  RealHistoryTest() : program(root.path()) {
    forms::CommandButton& button = GetParam() == GameKind::Numbers3
                                       ? Ui(program.Main()).numbers3_button
                                       : Ui(program.Main()).numbers4_button;
    // Opens the parameter's game menu from the main window; Settle lets that finish before the
    // tests use Menu().
    button.UserClick();
    program.Settle();
  }
  GameKind Game() const { return GetParam(); }
  GameMenu& Menu() { return program.Menu(Game()); }
  const DrawColumn& History() { return program.state.Game(Game()).Numbers; }

  TempRoot root;
  Program program;
};

// Reads whitespace-separated integers up to the first token that is not one, giving a row's cells
// in order.
std::vector<int> NumbersIn(const std::string& row) {
  std::istringstream in(row);
  std::vector<int> values;
  for (int v; in >> v;) values.push_back(v);
  return values;
}

TEST_P(RealHistoryTest, AppearanceTableShowsTheCountsOfTheLastThousandDraws) {
  ASSERT_EQ(program.state.Game(Game()).Count, kRealDraws);
  Ui(Menu()).appearance_button.UserClick();
  AppearanceWindow& window = *FindAppearanceWindow(program.windows, Game());
  // Option 4 is compared with the last thousand draws, kRealDraws - 999 to kRealDraws.
  Ui(window).range_options[4].UserClick();
  const int d_count = Digits(Game());
  const DigitAppearanceTable expected =
      CountDigitAppearances(History(), kRealDraws - 999, kRealDraws, d_count);
  const std::vector<std::string> rows = Ui(window).table.Rows();
  ASSERT_EQ(rows.size(), 10u);
  int all = 0;
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE(rows[d]);
    std::vector<int> shown = NumbersIn(rows[d]);
    // Each row is one count per position for digit d, followed by the digit's total.
    ASSERT_EQ(static_cast<int>(shown.size()), d_count + 1);
    for (int p = 0; p < d_count; ++p) EXPECT_EQ(shown[p], expected.count[p][d]);
    EXPECT_EQ(shown[d_count], expected.total[d]);
    all += shown[d_count];
  }
  // Each of the 1000 draws adds one digit per position, so the totals sum to 1000 times the digit
  // count.
  EXPECT_EQ(all, 1000 * d_count);
}

TEST_P(RealHistoryTest, DigitCountTableListsEveryDrawUnderItsLeadingDigit) {
  Ui(Menu()).digit_count_button.UserClick();
  DigitCountWindow& window = *FindDigitCountWindow(program.windows, Game());
  // Option 5 is compared with all draws, 1 to kRealDraws.
  Ui(window).range_options[5].UserClick();
  const LeadingDigitColumns expected =
      BuildLeadingDigitColumns(History(), 1, kRealDraws, Digits(Game()));
  EXPECT_EQ(Ui(window).count_list.Items(), CountTableLines(expected));
  std::string count_line = CountLine(expected);
  // CountLine ends with one character more than the grid row holds, which pop_back drops.
  count_line.pop_back();  // the grid keeps no trailing blank
  ASSERT_EQ(Ui(window).count_line.Rows().size(), 1u);
  EXPECT_EQ(Ui(window).count_line.Rows()[0], count_line);
  int counted = 0;
  // Each draw falls under one leading digit, so the counts sum to the number of draws.
  for (int v : NumbersIn(Ui(window).count_line.Rows()[0])) counted += v;
  EXPECT_EQ(counted, kRealDraws);
  EXPECT_EQ(Ui(window).count_list.Width(), Game() == GameKind::Numbers3 ? 4990 : 6136);
}

TEST_P(RealHistoryTest, PairCountsShowEveryPairOfAllDraws) {
  Ui(Menu()).pair_button.UserClick();
  PairWindow& window = *FindPairWindow(program.windows, Game());
  Ui(window).range_options[5].UserClick();
  const int d_count = Digits(Game());
  struct Frame {
    int first_count_column;
    PairCounts counts;
  };
  // Each frame pairs the grid column where its counts begin with the expected CountPairs result,
  // using 1 and d_count - 1 as the last argument.
  std::vector<Frame> frames = {
      {2, CountPairs(History(), 1, kRealDraws, 1)},
      {22, CountPairs(History(), 1, kRealDraws, d_count - 1)},
  };
  // Numbers4 also has a middle button; once the timers have run, pressing it shows the counts for
  // 2 in the second frame.
  if (Game() == GameKind::Numbers4) {
    program.app.Timers().Advance(40);
    OwnUi(dynamic_cast<Form13&>(window)).middle_button.UserClick();
    frames[1].counts = CountPairs(History(), 1, kRealDraws, 2);
  }
  for (const Frame& frame : frames) {
    int all = 0;
    for (int j = 0; j < 10; ++j) {
      // Count columns are every other column from the frame's first, one per j; row k holds the
      // count at index 10 * j + k, shown with the pattern "0#".
      const std::vector<std::string> rows =
          Ui(window).Column(frame.first_count_column + 2 * j).Rows();
      ASSERT_EQ(rows.size(), 10u);
      for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(rows[k], FormatPattern(frame.counts.count[10 * j + k], "0#"));
        all += NumericValue(rows[k]);
      }
    }
    // The hundred cells of a frame add up to the draw count.
    EXPECT_EQ(all, kRealDraws);
  }
}

INSTANTIATE_TEST_SUITE_P(BothGames, RealHistoryTest,
                         ::testing::Values(GameKind::Numbers3, GameKind::Numbers4),
                         [](const auto& info) {
                           return info.param == GameKind::Numbers3 ? std::string("Numbers3")
                                                                   : std::string("Numbers4");
                         });

}  // namespace
}  // namespace kav34
