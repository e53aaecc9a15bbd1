// The analysis window's results page driven like a user: a draw's other
// payouts typed in (the set figures proposed), and the results update from
// a data set served on the loopback address, with its report, its cancel
// and nothing written when it fails.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "check/rules.h"
#include "core/text.h"
#include "entry/entry.h"
#include "ledger/ledger.h"
#include "support/controls.h"
#include "support/dataset_fixtures.h"
#include "support/http_server.h"
#include "support/test_support.h"
#include "update/merge.h"
#include "window_fixture.h"
#include "windows/analysis_window.h"
#include "windows/appearance_window.h"
#include "windows/main_window.h"
#include "windows/menu_window.h"
#include "windows/pair_window.h"
#include "windows/payout_window.h"
#include "windows/prediction_window.h"

namespace kav34 {
namespace {

using testing::HttpRoute;
using testing::HttpServer;
using testing::WindowTest;

class AnalysisResultsTest : public WindowTest {
 protected:
  // Numbers4 with 300 draws, the update reading from the test's server.
  AnalysisWindow& Open() {
    Start(200, 300, [&](const std::string& data_dir) {
      testing::WriteBytes(data_dir + "update.conf",
                          "# the test's server\nnumbers4 = " + server.Url("/n4/") + "\n");
    });
    OpenMenu(GameKind::Numbers4);
    Press(Ui(program->Main()).analysis_button);
    AnalysisWindow& window = *program->windows.Find<AnalysisWindow>();
    Press(Ui(window).results_option);
    return window;
  }
  // The stored draws and `more` new ones after them, every payout known.
  std::vector<SourceDraw> Source(int more) {
    const GameData& g = program->state.Game(GameKind::Numbers4);
    std::vector<SourceDraw> draws = StoredDataSet(g, 1, g.Count);
    for (int k = 0; k < more; ++k) {
      SourceDraw d = draws[static_cast<size_t>(k)];
      d.draw = g.Count + 1 + k;
      draws.push_back(d);
    }
    for (SourceDraw& d : draws) {
      d.date = "2026-10-01";
      if (d.number.find_first_not_of(d.number[0]) == std::string::npos) continue;
      d.box = 50000;
      d.set_straight = SetStraightFrom(*d.straight, 50000);
      d.set_box = SetBoxFrom(50000);
    }
    return draws;
  }
  // Lets the window's timer run until the download is done (real time for
  // the download's thread, bounded).
  void Finish(AnalysisWindow& window) {
    for (int k = 0; k < 500 && window.Updating(); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      program->app.Timers().Advance(100);
    }
    ASSERT_FALSE(window.Updating());
  }
  std::string Status(AnalysisWindow& window) { return Ui(window).status_label.Caption(); }
  // The update's progress or report, under its buttons.
  std::string Message(AnalysisWindow& window) { return Ui(window).update_message.Caption(); }

  HttpServer server;
};

TEST_F(AnalysisResultsTest, TypedPayoutsAreProposedCheckedAndStored) {
  AnalysisWindow& window = Open();
  auto& ui = Ui(window);
  EXPECT_TRUE(ui.results_page.Visible());
  EXPECT_FALSE(ui.mini_box.Enabled());  // Numbers4 has no mini
  EXPECT_NE(Status(window).find("ボックス・セットの配当が分かる回"), std::string::npos);

  const GameData& g = program->state.Game(GameKind::Numbers4);
  int draw = g.Count;
  while (!Sellable(BetType::Box, g.Numbers[static_cast<size_t>(draw)])) --draw;
  const long long straight = NumericValue(g.Payouts[static_cast<size_t>(draw)]);
  ui.draw_box.UserType(DecimalText(draw));
  ui.draw_box.UserKey(13);
  EXPECT_EQ(ui.box_box.GetText(), "");  // not known yet

  ui.box_box.UserType("61,400");
  Press(ui.propose_button);
  EXPECT_EQ(ui.set_straight_box.GetText(), Yen(SetStraightFrom(straight, 61400)));
  EXPECT_EQ(ui.set_box_box.GetText(), "30,700");
  ui.date_box.UserType("2026-08-19");
  // A set figure that breaks the identity is refused with the reason.
  ui.set_box_box.SetText("");
  ui.set_box_box.UserType("30800");
  Press(ui.save_button);
  EXPECT_NE(Status(window).find("30,700 円のはずです"), std::string::npos) << Status(window);
  EXPECT_EQ(DetailsOf(g, draw).box, DrawDetails::kUnknown);

  ui.set_box_box.SetText("");
  ui.set_box_box.UserType("30700");
  Press(ui.save_button);
  EXPECT_NE(Status(window).find("WKAVP4.DAT に保存)"), std::string::npos) << Status(window);
  EXPECT_EQ(DetailsOf(g, draw).box, 61400);
  EXPECT_EQ(DetailsOf(g, draw).set_box, 30700);
  EXPECT_EQ(DetailsOf(g, draw).date, 20260819);
  EXPECT_NE(Data("WKAVP4.DAT").find("\"2026-08-19\""), std::string::npos);
  // The table's line of the draw shows them.
  EXPECT_EQ(ui.results_table.Rows().at(static_cast<size_t>(g.Count - draw)).at(4), "61,400");
}

TEST_F(AnalysisResultsTest, UpdateAddsTheNewDrawsAndReports) {
  AnalysisWindow& window = Open();
  auto& ui = Ui(window);
  server.Serve("/n4/version.json", "{\"latest_draw_no\":305}");
  std::vector<SourceDraw> source = Source(5);
  source[9].straight = *source[9].straight + 100;  // draw 10, stored otherwise
  server.Serve("/n4/draws.full.json", testing::DataSetJson(GameKind::Numbers4, source));
  EXPECT_NE(ui.source_label.Caption().find(server.Url("/n4/")), std::string::npos);

  Press(ui.update_button);
  EXPECT_TRUE(window.Updating());
  EXPECT_FALSE(ui.update_button.Enabled());
  EXPECT_TRUE(ui.cancel_button.Enabled());
  // The other game shown meanwhile: the draws still go to Numbers4.
  Press(ui.numbers3_option);
  Finish(window);
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Count, 305);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 200);
  const std::string report = Message(window);
  Press(ui.numbers4_option);
  EXPECT_NE(report.find("Numbers4: 第301回から第305回まで 5 回追加"), std::string::npos) << report;
  EXPECT_NE(report.find("元データと食い違う 1 件 (保存した値のまま): 第10回"), std::string::npos)
      << report;
  EXPECT_EQ(ui.results_table.Rows().at(0).at(0), "305");
  EXPECT_EQ(ui.results_table.Rows().at(0).at(4), "50,000");
  EXPECT_TRUE(ui.update_button.Enabled());
}

TEST_F(AnalysisResultsTest, AFailedOrCancelledUpdateWritesNothing) {
  AnalysisWindow& window = Open();
  auto& ui = Ui(window);
  const std::string before = Data("WKAVD4.DAT") + Data("WKAVPW.DAT");
  server.Serve("/n4/version.json", "{\"latest_draw_no\":305}");
  server.Serve("/n4/draws.full.json", "<html>Service Unavailable</html>", 503);
  Press(ui.update_button);
  Finish(window);
  EXPECT_NE(Message(window).find("503"), std::string::npos) << Message(window);
  EXPECT_NE(Message(window).find("何も書き込んでいません"), std::string::npos);
  EXPECT_NE(Ui(window).update_message.ForeColor(), forms::kBlack);

  // A server slower than the user's patience: the size against the total
  // and a bar, the focus on 中止, and Esc ends the download.
  HttpRoute slow;
  slow.body = testing::DataSetJson(GameKind::Numbers4, Source(5));
  slow.trickle_bytes = 1000;
  slow.trickle_ms = 100;  // about five seconds in all: time enough to press Esc
  server.Route("/n4/draws.full.json", slow);
  Press(ui.update_button);
  EXPECT_EQ(program->app.Focused(), &ui.cancel_button);
  for (int k = 0; k < 100 && ui.update_progress.Value() == 0; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    program->app.Timers().Advance(100);
  }
  EXPECT_TRUE(ui.update_progress.Visible());
  EXPECT_GT(ui.update_progress.Value(), 0);
  EXPECT_EQ(ui.update_progress.Max(), static_cast<int>((slow.body.size() + 1023) / 1024));
  EXPECT_NE(Message(window).find(" KB / " + Yen(ui.update_progress.Max()) + " KB"),
            std::string::npos)
      << Message(window);
  EXPECT_TRUE(window.UserEscape());
  Finish(window);
  EXPECT_EQ(Message(window), "更新を中止しました (何も書き込んでいません)");
  EXPECT_FALSE(ui.update_progress.Visible());
  EXPECT_EQ(program->app.Focused(), &ui.update_button);
  EXPECT_FALSE(window.UserEscape());  // nothing to stop now
  EXPECT_EQ(Data("WKAVD4.DAT") + Data("WKAVPW.DAT"), before);
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Count, 300);

  // Closing the window while it downloads waits for nothing long.
  Press(ui.update_button);
  program->windows.Unload(window.Name());
  program->Settle();
  EXPECT_EQ(Data("WKAVD4.DAT") + Data("WKAVPW.DAT"), before);
}

// After an update the desktop is as after typed draws: the menu proposes
// the draw after the new last one and shows the new count, its notice names
// every added draw a purchase won on, every open window counts the new
// draws, and tonight's number typed afterwards is a new draw (unsaved until
// 入力終), never a correction of an updated one.
TEST_F(AnalysisResultsTest, AfterAnUpdateTheDesktopIsAsAfterTypedDraws) {
  AnalysisWindow& window = Open();
  GameMenu& menu = program->Menu(GameKind::Numbers4);
  const GameData& g = program->state.Game(GameKind::Numbers4);
  // Draws 301-305 take the numbers of draws 1-5: purchases win on 302 and 304.
  testing::WriteBytes(
      root.DataDir() + kLedgerFile,
      testing::Sjis("\"P\",1,4,301,305,\"" + std::string(g.Numbers[2]) + "\",\"straight\",1\r\n" +
                    "\"P\",2,4,304,304,\"" + std::string(g.Numbers[4]) + "\",\"straight\",2\r\n"));
  for (forms::Control* button : {static_cast<forms::Control*>(&Ui(menu).appearance_button),
                                 static_cast<forms::Control*>(&Ui(menu).pair_button),
                                 static_cast<forms::Control*>(&Ui(menu).payout_button),
                                 static_cast<forms::Control*>(&Ui(menu).prediction_button)}) {
    Press(*button);
  }
  auto* appearance = program->windows.Find<Form9>();
  auto* pairs = program->windows.Find<Form13>();
  auto* prediction = program->windows.Find<Form11>();
  auto* payouts = program->windows.Find<Form10>();
  ASSERT_TRUE(appearance && pairs && prediction && payouts)
      << !!appearance << !!pairs << !!prediction << !!payouts;
  ASSERT_TRUE(appearance->Visible() && pairs->Visible() && prediction->Visible() &&
              payouts->Visible());
  Press(Ui(*prediction).predict_button);
  program->app.Timers().Advance(10000);  // the blinking ends
  const std::string predicted = Ui(*prediction).digit_box(0, 0).Caption();
  ASSERT_FALSE(predicted.empty());

  server.Serve("/n4/version.json", "{\"latest_draw_no\":305}");
  server.Serve("/n4/draws.full.json", testing::DataSetJson(GameKind::Numbers4, Source(5)));
  Press(Ui(window).update_button);
  Finish(window);
  ASSERT_EQ(g.Count, 305);

  EXPECT_EQ(Ui(menu).draw_box.GetText(), "306");
  EXPECT_NE(Ui(menu).draw_range.GetText().find("305"), std::string::npos)
      << Ui(menu).draw_range.GetText();
  EXPECT_EQ(Ui(menu).last_draw.Caption(), "305");
  const std::string notice = Ui(menu).ledger_notice.Caption();
  // Draw 302 pays purchase 1, draw 304 purchase 2 twice over.
  const long long won = NumericValue(g.Payouts[2]) + 2 * NumericValue(g.Payouts[4]);
  EXPECT_EQ(notice, "第302回・第304回 当選 計 " + Yen(won) + "円 (2 件)");
  EXPECT_EQ(Ui(menu).ledger_notice.ForeColor(), forms::kRed);

  EXPECT_EQ(OwnUi(*appearance).range_box.GetText(), " 296 - 305");
  EXPECT_NE(Ui(*pairs).range_box.GetText().find("～ 305"), std::string::npos)
      << Ui(*pairs).range_box.GetText();
  EXPECT_EQ(Ui(*prediction).last_draw_label.Caption(), "0305");
  EXPECT_FALSE(Ui(*prediction).digit_box(0, 0).Caption().empty());
  EXPECT_EQ(Ui(*payouts).payout_lines.ListCount(), 305);
  EXPECT_EQ(Ui(window).backtest_to.GetText(), "305");

  // Tonight's draw typed in the menu: draw 306, new and unsaved.
  Ui(menu).number_box.UserType("1234");
  Ui(menu).payout_box.UserType("5678");
  Ui(menu).payout_box.UserKey(13);
  program->Settle();
  EXPECT_EQ(g.Count, 306);
  EXPECT_EQ(g.Numbers[305], Source(5)[304].number);
  EXPECT_TRUE(Ui(menu).unsaved_mark.Visible());
}

// "起動時に結果を確認" is off until the player turns it on; on, the next
// start adds the new draws without a click, in the background, and says in
// the main window's top line how each game went (a game whose source fails
// is one quiet line, never a dialog).
TEST_F(AnalysisResultsTest, TheCheckAtStartAddsNewDrawsWithoutAClick) {
  AnalysisWindow& window = Open();
  auto& ui = Ui(window);
  EXPECT_FALSE(ui.check_at_start.Value());
  Press(ui.check_at_start);
  EXPECT_TRUE(ui.check_at_start.Value());
  const std::string conf = Data("update.conf");
  EXPECT_NE(conf.find("numbers4 = " + server.Url("/n4/")), std::string::npos) << conf;
  EXPECT_NE(conf.find("\ncheck_at_start = yes\n"), std::string::npos) << conf;
  Press(ui.check_at_start);
  EXPECT_NE(Data("update.conf").find("\ncheck_at_start = no\n"), std::string::npos);
  Press(ui.check_at_start);

  server.Serve("/n4/version.json", "{\"latest_draw_no\":305}");
  server.Serve("/n4/draws.full.json", testing::DataSetJson(GameKind::Numbers4, Source(5)));
  // Numbers3 reads from a place the server does not have.
  testing::WriteBytes(root.DataDir() + "update.conf",
                      Data("update.conf") + "numbers3 = " + server.Url("/n3/") + "\n");
  program.reset();
  program = std::make_unique<testing::Program>(root.path());
  MainWindow& main = program->Main();
  EXPECT_TRUE(main.Visible());  // start-up waits for nothing
  for (int k = 0; k < 500 && Ui(main).check_timer.Enabled(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    program->app.Timers().Advance(200);
  }
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Count, 305);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 200);
  EXPECT_EQ(Ui(main).version_label.Caption(),
            "結果確認: Numbers3 確認できません、Numbers4 5 回追加");
  EXPECT_NE(Ui(main).version_label.ToolTip().find("404"), std::string::npos)
      << Ui(main).version_label.ToolTip();
  EXPECT_FALSE(program->app.Asking());
}

}  // namespace
}  // namespace kav34
