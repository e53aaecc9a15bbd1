/*
 * Tests the same-number search window against a made-up Numbers3 history. StartWithHistory writes
 * a 1000-draw file before the program starts, OpenSearch opens the window from the game menu, and
 * Enter replaces the pattern and presses key 13 to search. The checks cover the pattern display,
 * the result lines with their payouts, the refusal of some patterns, and the digit pad. They also
 * cover the range start box and scroll bar and the settings file the search button writes.
 */
#include "windows/search_window.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "window_fixture.h"
#include "windows/prediction_window.h"

namespace kav34 {
namespace {

using testing::MakeHistory;
using testing::WindowTest;

// A Numbers3 history of 1000 draws where 123 won only at draws 45 and 812,
// and 555 won eleven times with five-digit payouts.
std::string Numbers3History() {
  // Draws 45 and 812 are forced to 123 and draws with k % 90 == 7 below 990 (7, 97, ..., 907) to
  // 555. Every other draw is (k * 37 + 200) % 1000 zero-padded, for example k = 1 gives 237. Any
  // accidental 123 or 555 is turned into 124, so the match counts stay exact.
  return MakeHistory(
      1000,
      [](int k) {
        if (k == 45 || k == 812) return std::string("123");
        if (k % 90 == 7 && k < 990) return std::string("555");
        std::string n = std::to_string((k * 37 + 200) % 1000);
        n = std::string(3 - n.size(), '0') + n;
        return n == "123" || n == "555" ? std::string("124") : n;
      },
      [](int k) {
        // Payouts: 98500 and 101200 for the two 123 wins, 12300 for each 555 win, 45600 elsewhere.
        if (k == 45) return std::string("98500");
        if (k == 812) return std::string("101200");
        return std::string(k % 90 == 7 && k < 990 ? "12300" : "45600");
      });
}

class SearchWindowTest : public WindowTest {
 protected:
  SameNumberSearch& OpenSearch(GameKind game = GameKind::Numbers3) {
    GameMenu& menu = OpenMenu(game);
    Press(Ui(menu).search_button);
    SameNumberSearch* search = FindSearch(program->windows, game);
    EXPECT_NE(search, nullptr);
    return *search;
  }
  void StartWithHistory() {
    Start(1000, 1000, [](const std::string& dir) {
      testing::WriteBytes(dir + "WKAVD3.DAT", Numbers3History());
    });
  }
  void Enter(SameNumberSearch& w, const std::string& pattern) {
    Ui(w).pattern_box.UserReplaceAll(pattern);
    // 13 is the Enter key code, which starts the search.
    Ui(w).pattern_box.UserKey(13);
  }
};

TEST_F(SearchWindowTest, OpensFromTheMenuWithItsStartingValues) {
  StartWithHistory();
  // The start box shows SearchStartText, while the start scroll still begins at 1.
  program->state.Settings.Game(GameKind::Numbers3).SearchStartText = "77";
  program->state.Settings.Game(GameKind::Numbers3).SearchStart = " 500";
  SameNumberSearch& w = OpenSearch();
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "???");
  EXPECT_EQ(Ui(w).start_box.GetText(), "77");
  EXPECT_EQ(Ui(w).range_end.Caption(), "→1000");
  EXPECT_EQ(Ui(w).start_scroll.Max(), 1000);
  EXPECT_EQ(Ui(w).start_scroll.Value(), 1);
  EXPECT_FALSE(Ui(w).result_list.Visible());
  EXPECT_EQ(Ui(w).example_labels[1]->Caption(), " 1** - １文字");
  // The window opens at the top stored at index 6, and after 100 timer units its top is stored at
  // index 5.
  EXPECT_EQ(w.Top(), program->state.Game(GameKind::Numbers3).LayoutTop[6]);
  program->app.Timers().Advance(100);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).LayoutTop[5], w.Top());
}

TEST_F(SearchWindowTest, WholeNumberFoundByBothSearches) {
  StartWithHistory();
  SameNumberSearch& w = OpenSearch();
  Enter(w, "123");
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "123");
  EXPECT_EQ(Ui(w).count_label.Caption(), "002個");
  EXPECT_EQ(Ui(w).result_list.Items(),
            (std::vector<std::string>{"001  0045     98,500", "002  0812    101,200"}));
  EXPECT_TRUE(Ui(w).index_caption.Visible());
  EXPECT_EQ(Ui(w).yen_caption.Caption(), "円");
  // After a search the pattern box is emptied and focused for the next entry.
  EXPECT_EQ(Ui(w).pattern_box.GetText(), "");
  EXPECT_TRUE(Ui(w).pattern_box.HasFocus());

  // A start of 500 leaves out draw 45, so only 812 remains; the search button acts on a
  // mouse-down.
  Ui(w).start_box.UserReplaceAll("500");
  Ui(w).pattern_box.UserType("123");
  Ui(w).search_button.UserMouseDown();
  EXPECT_EQ(Ui(w).result_list.Items(), std::vector<std::string>{"001  0812    101,200"});
  EXPECT_EQ(Ui(w).count_label.Caption(), "001個");
}

TEST_F(SearchWindowTest, PartialPatternsShowTheDigitsThatFollow) {
  StartWithHistory();
  SameNumberSearch& w = OpenSearch();
  Enter(w, "12");
  // Missing digits are shown as asterisks.
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "12*");
  ASSERT_GT(Ui(w).result_list.ListCount(), 0);
  // The match number, three blanks, the draw, four blanks, the last digit.
  const std::string& first = Ui(w).result_list.Item(0);
  EXPECT_EQ(first.size(), 15u) << first;
  EXPECT_EQ(first.substr(0, 6), "001   ");
  EXPECT_EQ(first.substr(10, 4), "    ");
  EXPECT_EQ(Ui(w).yen_caption.Caption(), "");
  // A pattern that repeats the beginning of the one displayed is refused.
  const auto lines = Ui(w).result_list.Items();
  program->Beeps();
  // 1 repeats the beginning of the displayed 12, so it is refused with an extra beep and the list
  // is kept.
  Enter(w, "1");
  EXPECT_EQ(program->Beeps(), 2);  // the Enter and the refusal
  EXPECT_EQ(Ui(w).result_list.Items(), lines);
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "12*");
  Enter(w, "1");
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "12*");
  // 13 does not repeat the beginning of 12, so it searches.
  Enter(w, "13");
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "13*");
  Enter(w, "5");
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "5**");
}

TEST_F(SearchWindowTest, WrongAndUnmatchedPatterns) {
  StartWithHistory();
  SameNumberSearch& w = OpenSearch();
  // A pattern starting with a letter is shown as wrong and hides the example labels.
  Enter(w, "a1");
  EXPECT_EQ(Ui(w).pattern_display.Caption(), " 間違");
  EXPECT_FALSE(Ui(w).example_labels[0]->Visible());
  // A letter after a digit still searches, finds nothing and fills the list with a fixed set of
  // blank and no-match lines.
  Enter(w, "1a");
  EXPECT_EQ(Ui(w).count_label.Caption(), "000個");
  EXPECT_EQ(Ui(w).result_list.Items(),
            (std::vector<std::string>{" ", " ", "    該当無", " ", "         該当無", " ",
                                      "              該当無"}));
}

TEST_F(SearchWindowTest, ElevenMatchesNarrowThePayoutGaps) {
  StartWithHistory();
  SameNumberSearch& w = OpenSearch();
  Enter(w, "555");
  // With eleven matches the payout follows three blanks instead of the five seen with two matches.
  EXPECT_EQ(Ui(w).count_label.Caption(), "011個");
  EXPECT_EQ(Ui(w).result_list.Item(0), "001  0007   12,300");
  EXPECT_EQ(Ui(w).result_list.Item(10), "011  0907   12,300");
}

TEST_F(SearchWindowTest, DigitPadStopsAtTheNumbersLength) {
  StartWithHistory();
  SameNumberSearch& w = OpenSearch();
  // Only three digits fit, so clicking 7 adds nothing; all four clicked labels turn red.
  for (int digit : {4, 5, 6, 7}) Ui(w).digit_labels[static_cast<size_t>(digit)]->UserClick();
  EXPECT_EQ(Ui(w).pattern_box.GetText(), "456");
  for (int digit : {4, 5, 6, 7}) {
    EXPECT_EQ(Ui(w).digit_labels[static_cast<size_t>(digit)]->ForeColor(), forms::kRed);
  }
  // The unclicked digit 3 stays blue, and the search at Enter turns the clicked ones blue again.
  EXPECT_EQ(Ui(w).digit_labels[3]->ForeColor(), forms::kBlue);
  Ui(w).pattern_box.UserKey(13);
  EXPECT_EQ(Ui(w).digit_labels[4]->ForeColor(), forms::kBlue);
}

TEST_F(SearchWindowTest, TheSearchButtonWritesTheSettingsFile) {
  StartWithHistory();
  SameNumberSearch& w = OpenSearch();
  // The settings file takes the start text as typed, even when it is not a number.
  Ui(w).start_box.UserReplaceAll("0500x");
  program->Beeps();
  Ui(w).search_button.UserMouseDown();  // empty pattern: refused, settings still written
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "");
  EXPECT_NE(Data("WKAVPW.DAT").find("\"0500x\"\r\n"), std::string::npos);
  Ui(w).pattern_box.UserType("12");
  Ui(w).search_button.UserMouseDown();
  EXPECT_EQ(program->state.Settings.Game(GameKind::Numbers3).SearchStartText, "0500x");
  EXPECT_EQ(program->state.Settings.Game(GameKind::Numbers3).SearchStart, " 500");
  const std::string file = Data("WKAVPW.DAT");
  // The start text, three empty lines and the numeric start follow each other in this order in the
  // file.
  EXPECT_NE(file.find("\"0500x\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\" 500\"\r\n"), std::string::npos);
}

TEST_F(SearchWindowTest, Numbers4KeepsTheRangeTextInLineEighteen) {
  Start(1000, 1000);
  SameNumberSearch& w = OpenSearch(GameKind::Numbers4);
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "????");
  Ui(w).start_box.UserReplaceAll("300");
  Ui(w).pattern_box.UserType("12");
  program->Beeps();
  Ui(w).search_button.UserMouseDown();
  EXPECT_EQ(program->Beeps(), 1);
  EXPECT_EQ(Ui(w).pattern_display.Caption(), "12**");
  // For Numbers4 the file holds a padded start followed by two empty lines.
  EXPECT_NE(Data("WKAVPW.DAT").find("\" 300\"\r\n\"\"\r\n\"\"\r\n"), std::string::npos);
  EXPECT_EQ(program->state.Settings.Game(GameKind::Numbers4).SearchStart,
            "300");  // as typed, once the file is written
}

TEST_F(SearchWindowTest, RangeStartBoxAndScrollBar) {
  StartWithHistory();
  SameNumberSearch& w = OpenSearch();
  Ui(w).start_scroll.UserScroll(301);
  EXPECT_EQ(Ui(w).start_box.GetText(), "301");
  Ui(w).start_box.UserReplaceAll("77");
  Ui(w).start_box.UserMouseDown();
  // A mouse-down on the start box replaces the typed 77 with 1.
  EXPECT_EQ(Ui(w).start_box.GetText(), "1");
}

TEST_F(SearchWindowTest, SecondPressClosesTheSearchAndThePrediction) {
  StartWithHistory();
  GameMenu& menu = OpenMenu(GameKind::Numbers3);
  Press(Ui(menu).search_button);
  Press(Ui(menu).prediction_button);
  ASSERT_NE(FindPrediction(program->windows, GameKind::Numbers3), nullptr);
  // A second press of the search button closes the search window and also the prediction window
  // opened after it.
  Press(Ui(menu).search_button);
  EXPECT_EQ(FindSearch(program->windows, GameKind::Numbers3), nullptr);
  EXPECT_EQ(FindPrediction(program->windows, GameKind::Numbers3), nullptr);
}

}  // namespace
}  // namespace kav34
