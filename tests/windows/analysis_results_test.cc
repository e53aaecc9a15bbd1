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
#include "support/dataset_fixtures.h"
#include "support/http_server.h"
#include "update/merge.h"
#include "window_fixture.h"
#include "windows/analysis_window.h"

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
  const std::string report = Status(window);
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
  EXPECT_NE(Status(window).find("503"), std::string::npos) << Status(window);
  EXPECT_NE(Status(window).find("何も書き込んでいません"), std::string::npos);

  // A server slower than the user's patience: 中止 ends the download.
  HttpRoute slow;
  slow.body = testing::DataSetJson(GameKind::Numbers4, Source(5));
  slow.trickle_bytes = 100;
  slow.trickle_ms = 50;
  server.Route("/n4/draws.full.json", slow);
  Press(ui.update_button);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Press(ui.cancel_button);
  Finish(window);
  EXPECT_EQ(Status(window), "更新を中止しました (何も書き込んでいません)");
  EXPECT_EQ(Data("WKAVD4.DAT") + Data("WKAVPW.DAT"), before);
  EXPECT_EQ(program->state.Game(GameKind::Numbers4).Count, 300);

  // Closing the window while it downloads waits for nothing long.
  Press(ui.update_button);
  program->windows.Unload(window.Name());
  program->Settle();
  EXPECT_EQ(Data("WKAVD4.DAT") + Data("WKAVPW.DAT"), before);
}

}  // namespace
}  // namespace kav34
