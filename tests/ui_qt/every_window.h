// Opens every window and every page of the program, for both games, as a
// player would, and calls `visit` after each step: the tests that check
// something of every control (its text's fit, its accessible name) walk
// the program this one way.
#pragma once

#include <functional>

#include "ledger/ledger.h"
#include "real_program.h"
#include "support/controls.h"
#include "windows/analysis_window.h"
#include "windows/main_window.h"
#include "windows/menu_window.h"
#include "windows/payout_window.h"

namespace kav34::testing {

inline void VisitEveryWindow(RealProgram& p, const std::function<void()>& visit) {
  visit();  // the main window
  // Three purchases of each game win on the next draw: the menu's ledger
  // notice shows its longest kind of text, 99 units and two more hits.
  WriteBytes(p.program->state.Folder.DataDir + kLedgerFile,
             Sjis("\"P\",1,3,7055,7055,\"123\",\"set\",99\r\n"
                  "\"P\",2,3,7055,7055,\"123\",\"straight\",99\r\n"
                  "\"P\",3,3,7055,7055,\"321\",\"box\",99\r\n"
                  "\"P\",4,4,7055,7055,\"1234\",\"box\",99\r\n"
                  "\"P\",5,4,7055,7055,\"1234\",\"set\",99\r\n"
                  "\"P\",6,4,7055,7055,\"1234\",\"straight\",99\r\n"));
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    MainWindow& main = p.program->Main();
    p.Press(game == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button);
    GameMenu& menu = p.program->Menu(game);
    p.TypeInto(Ui(menu).number_box, game == GameKind::Numbers3 ? "123" : "1234");
    p.TypeInto(Ui(menu).payout_box, "9999");
    p.EnterInto(Ui(menu).payout_box);
    EXPECT_TRUE(Ui(menu).ledger_notice.Visible());
    EXPECT_NE(Ui(menu).ledger_notice.Caption().find("ほか 2 件"), std::string::npos);
    visit();
    // Two at a time: each button closes some of the others' windows.
    for (auto pick : {+[](GameMenu& m) -> forms::Control& { return Ui(m).appearance_button; },
                      +[](GameMenu& m) -> forms::Control& { return Ui(m).digit_count_button; },
                      +[](GameMenu& m) -> forms::Control& { return Ui(m).pair_button; },
                      +[](GameMenu& m) -> forms::Control& { return Ui(m).payout_button; },
                      +[](GameMenu& m) -> forms::Control& { return Ui(m).search_button; },
                      +[](GameMenu& m) -> forms::Control& { return Ui(m).prediction_button; }}) {
      p.Press(pick(menu));
      p.Wait(100);
      visit();
    }
    if (PayoutList* list = FindPayoutList(p.program->windows, game)) {
      p.Press(Ui(*list).check_button);
      visit();
    }
    // Every page of the analysis window, for the game of this menu.
    p.Press(Ui(p.program->Main()).analysis_button);
    AnalysisWindow& analysis = *p.program->windows.Find<AnalysisWindow>();
    for (forms::OptionButton* page :
         {&Ui(analysis).backtest_option, &Ui(analysis).strategies_option,
          &Ui(analysis).blanks_option, &Ui(analysis).box_option, &Ui(analysis).fairness_option,
          &Ui(analysis).ledger_option, &Ui(analysis).results_option}) {
      if (page == &Ui(analysis).box_option) {
        p.Press(Ui(analysis).blanks_option);
      }
      p.Press(*page);
      for (int k = 0; k < 10000 && analysis.Busy(); ++k) p.Wait(1);
      visit();
    }
    // The fairness tests of a few draws: each verdict says how rough it is.
    p.Press(Ui(analysis).fairness_option);
    Ui(analysis).fairness_from.UserReplaceAll("7000");
    p.Press(Ui(analysis).fairness_run);
    visit();
    p.Press(Ui(p.program->Main()).analysis_button);
    p.Press(Ui(menu).enter_button);  // entry mode
    visit();
  }
  p.Press(Ui(p.program->Main()).help_button);
  visit();
}

}  // namespace kav34::testing
