// kav34-cli update against the data set's service laid out on the loopback
// address as it publishes itself (its catalog, and per game version.json,
// latest.json and draws.full.json written as it writes them), and results,
// payout, export --full and import of the full form on the real history.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/text.h"
#include "support/cli_run.h"
#include "support/dataset_fixtures.h"
#include "support/http_server.h"

namespace kav34 {
namespace {

using testing::CliRun;
using testing::DataSetJson;
using testing::HttpRoute;
using testing::HttpServer;
using testing::Lines;
using testing::ReadBytes;
using testing::RunTool;
using testing::ShippedDataSet;
using testing::TempRoot;

// The shipped draws and 20 more after them (draws 7055-7074 take the numbers
// and payouts of draws 1-20, with dates after the last real one).
std::vector<SourceDraw> TwentyMore(GameKind game) {
  std::vector<SourceDraw> draws = ShippedDataSet(game);
  for (int k = 0; k < 20; ++k) {
    SourceDraw d = draws[static_cast<size_t>(k)];
    d.draw = 7055 + k;
    d.date = "2026-09-" + std::string(k + 1 < 10 ? "0" : "") + std::to_string(k + 1);
    draws.push_back(d);
  }
  return draws;
}

std::string Version(int latest) {
  return "{\"latest_draw_no\":" + std::to_string(latest) + ",\"updated_at\":\"2026-09-20\"}";
}

using testing::ServicePath;
constexpr GameKind kN3 = GameKind::Numbers3;
constexpr GameKind kN4 = GameKind::Numbers4;

class CliUpdateTest : public ::testing::Test {
 protected:
  CliUpdateTest() {
    // A first start installs the real draws 1-7054 with their payouts.
    EXPECT_EQ(Cli({"info"}).status, 0);
  }
  CliRun Cli(std::vector<std::string> args) { return RunTool(root, args); }
  CliRun Update(const std::string& game = "3") {
    return Cli({"update", game, "--source", Base(game == "3" ? kN3 : kN4)});
  }
  // The service's base of a game's documents.
  std::string Base(GameKind game) const { return server.Url(ServicePath(game, "")); }
  // The service publishing `draws` as the game's history, as it writes it.
  void Publish(GameKind game, const std::vector<SourceDraw>& draws) {
    server.Serve("/api/v2/catalog/games.json", testing::ServiceCatalogJson());
    server.Serve(ServicePath(game, "draws.full.json"), testing::ServiceDrawsJson(game, draws));
    server.Serve(ServicePath(game, "latest.json"), testing::ServiceLatestJson(game, draws.back()));
    server.Serve(ServicePath(game, "version.json"),
                 testing::ServiceVersionJson(game, draws.back()));
  }
  // The documents asked for, in order, as "version latest draws.full".
  std::string Asked() const {
    std::string asked;
    for (const testing::HttpRequest& r : server.Requests()) {
      const std::string name = r.target.substr(r.target.rfind('/') + 1);
      asked += (asked.empty() ? "" : " ") + name.substr(0, name.rfind(".json"));
    }
    return asked;
  }
  // Every file of the data folder, to show that nothing was written.
  std::string Files() const {
    std::string all;
    for (const char* name : {"WKAVD3.DAT", "WKAVP3.DAT", "WKAVPW.DAT"}) {
      all += ReadBytes(root.DataDir() + name) + "|";
    }
    return all;
  }

  TempRoot root;
  HttpServer server;
};

TEST_F(CliUpdateTest, AddsTheNewDrawsWithTheirPayoutsAndChecksTheLedger) {
  server.Serve(ServicePath(kN3, "version.json"), Version(7074));
  server.Serve(ServicePath(kN3, "draws.full.json"),
               DataSetJson(GameKind::Numbers3, TwentyMore(GameKind::Numbers3)));
  // A purchase of draw 7057, which repeats draw 3's number.
  const std::string third = ShippedDataSet(GameKind::Numbers3)[2].number;
  ASSERT_EQ(Cli({"ledger", "add", "3", "7057", "7057", third, "box"}).status, 0);

  const CliRun r = Update();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("追加 20 回 (第7055回-第7074回), 日付・配当を補った回 0"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("当選: 購入 1 第7057回 ボックス"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("理論配当"), std::string::npos) << r.out;

  const CliRun results = Cli({"results", "3", "7074", "7074", "--csv"});
  const SourceDraw& twentieth = ShippedDataSet(GameKind::Numbers3)[19];
  EXPECT_EQ(Lines(results.out).at(1),
            "7074,2026-09-20," + twentieth.number + "," + std::to_string(*twentieth.straight) +
                "," + std::to_string(*twentieth.box) + "," +
                std::to_string(*twentieth.set_straight) + "," + std::to_string(*twentieth.set_box) +
                "," + std::to_string(*twentieth.mini));
  // Up to date now: the version is read, the list is not asked for again.
  const CliRun again = Update();
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("最新です (第7074回まで登録済み)"), std::string::npos) << again.out;
  EXPECT_EQ(server.Count(ServicePath(kN3, "draws.full.json")), 1);
}

// A stored draw the source tells otherwise is reported and kept; the
// unknown payouts of stored draws are filled in.
TEST_F(CliUpdateTest, ReportsConflictsAndFillsUnknownPayoutsWithoutOverwriting) {
  std::vector<SourceDraw> source = ShippedDataSet(GameKind::Numbers3);
  source[107].straight = 91200;  // draw 108, stored as 90,200
  source[107].set_straight = (91200 + *source[107].box) / 2 / 100 * 100;  // true to it
  source[1975].mini = 5500;  // draw 1976's mini, not known here
  server.Serve(ServicePath(kN3, "version.json"), Version(7055));
  SourceDraw next = source[0];
  next.draw = 7055;
  source.push_back(next);
  server.Serve(ServicePath(kN3, "draws.full.json"), DataSetJson(GameKind::Numbers3, source));

  const CliRun r = Update();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("追加 1 回 (第7055回-第7055回), 日付・配当を補った回 1"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("第108回: 保存 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("90,200 円, 元データ "), std::string::npos) << r.out;
  EXPECT_NE(Cli({"results", "3", "108", "108"}).out.find("90,200"), std::string::npos);
  EXPECT_NE(Cli({"results", "3", "1976", "1976"}).out.find("5,500"), std::string::npos);
}

// A folder from before the payout files: up to date in its draws, it still
// reads the list once to fill their dates and payouts.
TEST_F(CliUpdateTest, AFolderWithoutPayoutFilesIsFilledOnce) {
  const std::string installed = ReadBytes(root.DataDir() + "WKAVP3.DAT");
  std::filesystem::remove(root.DataDir() + "WKAVP3.DAT");
  server.Serve(ServicePath(kN3, "version.json"), Version(7054));
  server.Serve(ServicePath(kN3, "draws.full.json"),
               DataSetJson(GameKind::Numbers3, ShippedDataSet(GameKind::Numbers3)));
  const CliRun r = Update();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("追加 0 回, 日付・配当を補った回 7054"), std::string::npos) << r.out;
  // Six pairs of draws in a row paid the same: the later one of each looks
  // like a copied line, so it gains its date but none of its payouts.
  EXPECT_NE(r.out.find("元データの誤りとして使わない行 6 件"), std::string::npos) << r.out;
  EXPECT_EQ(Lines(Cli({"results", "3", "730", "730", "--csv"}).out).at(1),
            "730,2000-07-21,974,90200,,,,");
  std::vector<std::string> expected = Lines(installed);
  const std::vector<std::string> filled = Lines(ReadBytes(root.DataDir() + "WKAVP3.DAT"));
  ASSERT_EQ(filled.size(), expected.size());
  int differing = 0;
  for (size_t k = 0; k < filled.size(); ++k) differing += filled[k] != expected[k];
  EXPECT_EQ(differing, 6);
  EXPECT_EQ(filled[729], "\"2000-07-21\",\"974\",\"\",\"\",\"\",\"\"\r");
  EXPECT_NE(Update().out.find("最新です"), std::string::npos);
  EXPECT_EQ(server.Count(ServicePath(kN3, "draws.full.json")), 1);
}

// Every failure of the source: a clear message, status 1, and not a byte
// of the data folder written.
TEST_F(CliUpdateTest, AFailedUpdateWritesNothing) {
  std::vector<SourceDraw> gap = TwentyMore(GameKind::Numbers3);
  gap.erase(gap.begin() + 7060);  // draw 7061
  const std::string whole = DataSetJson(GameKind::Numbers3, TwentyMore(GameKind::Numbers3));
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string location;
    std::string message;
  } cases[] = {
      {"gap", 200, DataSetJson(GameKind::Numbers3, gap), "", "元データに第7061回がありません"},
      {"truncated", 200, whole.substr(0, whole.size() / 2), "", "JSON として読めません"},
      {"wrong type", 200, "[{\"draw_no\":\"x\"}]", "", "draw_no"},
      {"html", 200, "<html><body>Service Unavailable</body></html>", "",
       "結果のデータではありません"},
      {"404", 404, "not here", "", "404"},
      {"500", 500, "oops", "", "500"},
      {"redirect to a file", 302, "", "file:///etc/passwd", "file"},
  };
  server.Serve(ServicePath(kN3, "version.json"), Version(7074));
  const std::string before = Files();
  for (const Case& c : cases) {
    HttpRoute route;
    route.status = c.status;
    route.body = c.body;
    route.location = c.location;
    server.Route(ServicePath(kN3, "draws.full.json"), route);
    const CliRun r = Update();
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(Files(), before) << c.name;
  }
  // A version document that is not one, and a server that is gone.
  server.Serve(ServicePath(kN3, "version.json"), "<html>");
  EXPECT_EQ(Update().status, 1);
  const CliRun gone = Cli({"update", "3", "--source", "http://127.0.0.1:1/numbers3/"});
  EXPECT_EQ(gone.status, 1);
  EXPECT_FALSE(gone.err.empty());
  EXPECT_EQ(Files(), before);
}

TEST_F(CliUpdateTest, AnotherWriterHoldsTheFolder) {
  server.Serve(ServicePath(kN3, "version.json"), Version(7074));
  server.Serve(ServicePath(kN3, "draws.full.json"),
               DataSetJson(GameKind::Numbers3, TwentyMore(GameKind::Numbers3)));
  DataFolderLock other;
  ASSERT_TRUE(other.Acquire(root.DataDir(), "other", 0).ok());
  const std::string before = Files();
  const CliRun r = Update();
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(Files(), before);
}

TEST_F(CliUpdateTest, PayoutChecksTheFiguresAgainstTheBetRules) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string said;
  } cases[] = {
      {{"payout", "3", "1976", "--mini", "5500"}, 0, "5,500"},
      {{"payout", "3", "1976", "--box", "1000"}, 1, "555 はボックスでもセットでも買えません"},
      {{"payout", "4", "7054", "--set-box", "88700"}, 1, "88,600 円のはずです"},
      {{"payout", "4", "7054", "--mini", "100"}, 1, "ナンバーズ4にミニはありません"},
      {{"payout", "4", "7054", "--box", "177350"}, 1, "100 円単位"},
      {{"payout", "4", "7055", "--box", "1000"}, 1, "抽選回 7055 は登録されていません"},
      {{"payout", "4", "7054", "--date", "2026-02-30"}, 1, "日付は YYYY-MM-DD です"},
      {{"payout", "4", "7054"}, 2, "give at least one"},
  };
  for (const Case& c : cases) {
    const std::string before = ReadBytes(root.DataDir() + "WKAVP4.DAT");
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.status, c.status) << ::testing::PrintToString(c.args) << r.err;
    EXPECT_NE((r.out + r.err).find(c.said), std::string::npos)
        << ::testing::PrintToString(c.args) << r.out << r.err;
    if (c.status != 0) {
      EXPECT_EQ(ReadBytes(root.DataDir() + "WKAVP4.DAT"), before);
    }
  }
}

// export --full writes the shipped form; import reads it back into a
// folder that knows nothing of the other payouts, and fills them.
TEST_F(CliUpdateTest, ExportFullIsTheShippedFormAndImportFillsFromIt) {
  const CliRun full = Cli({"export", "4", "--full"});
  ASSERT_EQ(full.status, 0);
  EXPECT_EQ(full.out, testing::ShippedResultsCsv(GameKind::Numbers4));

  TempRoot other;
  testing::MakeDataFolder(other.DataDir(), 0, 0);
  const std::string file = other.path() + "/numbers4.csv";
  testing::WriteBytes(file, full.out);
  const CliRun imported = RunTool(other, {"import", "4", file});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.out.find("added: 7054"), std::string::npos) << imported.out;
  EXPECT_NE(imported.out.find("filled: 7054"), std::string::npos) << imported.out;
  EXPECT_EQ(RunTool(other, {"export", "4", "--full"}).out, full.out);
}

// The draws of a first installation, then `more` after them (the numbers and
// payouts of draws 1, 2 …, dated after the last real one), as the service
// has them.
std::vector<SourceDraw> Published(GameKind game, int more) {
  std::vector<SourceDraw> draws = testing::AsTheServiceHasThem(game, ShippedDataSet(game));
  for (int k = 0; k < more; ++k) {
    SourceDraw d = ShippedDataSet(game)[static_cast<size_t>(k)];
    d.draw = 7055 + k;
    d.date = "2026-08-" + std::to_string(24 + k);
    draws.push_back(d);
  }
  return draws;
}

// No --source and no game: the sources of update.conf, the service's
// documents under their published names. Two draws are missing, so the
// whole list is read; the data set's known faults in it are reported and
// none of their figures is taken.
TEST_F(CliUpdateTest, ADefaultUpdateAddsTheNewDrawsOfBothGames) {
  for (GameKind game : {kN3, kN4}) Publish(game, Published(game, 2));
  testing::WriteBytes(root.DataDir() + "update.conf",
                      "# the loopback copy of the service\n"
                      "numbers3 = " +
                          Base(kN3) + "\n" + "numbers4 = " + Base(kN4) + "\n");
  const CliRun r = Cli({"update"});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(Asked(), "version draws.full version draws.full");
  std::cout << "two draws missing, both games: " << server.BytesSent() << " bytes\n";
  for (const char* added : {"Numbers3: ", "Numbers4: "}) {
    const size_t at = r.out.find(added);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("追加 2 回 (第7055回-第7056回), 日付・配当を補った回 0", at),
              std::string::npos)
        << r.out;
  }
  EXPECT_EQ(r.out.find("食い違う"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("元データの誤りとして使わない行 4 件"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("第1976回 555: 配当が第1975回と同じです"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("第2105回 222: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("第4238回 144: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("第189回 "), std::string::npos) << r.out;
  const SourceDraw& second = ShippedDataSet(kN4)[1];
  EXPECT_EQ(Lines(Cli({"results", "4", "7056", "7056", "--csv"}).out).at(1),
            "7056,2026-08-25," + second.number + "," + std::to_string(*second.straight) + "," +
                std::to_string(*second.box) + "," + std::to_string(*second.set_straight) + "," +
                std::to_string(*second.set_box));
  // The stored figures the source has wrong stay as they were.
  EXPECT_EQ(Lines(Cli({"results", "3", "1976", "1976", "--csv"}).out).at(1),
            "1976,2006-12-14,555,55500,,,,");
}

// The evening's update: the version names the one draw missing, so only
// the version and the latest draw cross the network; the next run finds
// nothing new and reads the version alone.
TEST_F(CliUpdateTest, ADailyUpdateMovesTheVersionAndTheLatestDrawOnly) {
  for (GameKind game : {kN3, kN4}) {
    SCOPED_TRACE(GameName(game));
    Publish(game, Published(game, 1));
    const std::string g = game == kN3 ? "3" : "4";
    const size_t before = server.BytesSent();
    const CliRun r = Update(g);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("追加 1 回 (第7055回-第7055回)"), std::string::npos) << r.out;
    const size_t daily = server.BytesSent() - before;
    EXPECT_LE(daily, 2048u);
    const CliRun again = Update(g);
    EXPECT_NE(again.out.find("最新です (第7055回まで登録済み)"), std::string::npos) << again.out;
    const size_t nothing_new = server.BytesSent() - before - daily;
    EXPECT_LT(nothing_new, daily);
    std::cout << GameName(game) << ": one draw " << daily << " bytes, nothing new " << nothing_new
              << " bytes\n";
  }
  EXPECT_EQ(Asked(), "version latest version version latest version");
  const SourceDraw& first = ShippedDataSet(kN3)[0];
  EXPECT_EQ(Lines(Cli({"results", "3", "7055", "7055", "--csv"}).out).at(1),
            "7055,2026-08-24," + first.number + "," + std::to_string(*first.straight) + "," +
                std::to_string(*first.box) + "," + std::to_string(*first.set_straight) + "," +
                std::to_string(*first.set_box) + "," + std::to_string(*first.mini));
}

// The service writes 0 for the box and set of 333: not sold, stored empty,
// never a 0-yen payout, never a difference; the same for the 56 triples of
// the history when a folder without payout files is filled.
TEST_F(CliUpdateTest, ANumberNotSoldAsBoxIsStoredWithoutThosePayouts) {
  std::filesystem::remove(root.DataDir() + "WKAVP3.DAT");
  std::vector<SourceDraw> draws = Published(kN3, 0);
  SourceDraw triple = ShippedDataSet(kN3)[34];  // draw 35: 333
  ASSERT_EQ(triple.number, "333");
  triple.draw = 7055;
  triple.date = "2026-08-24";
  draws.push_back(triple);
  Publish(kN3, draws);
  ASSERT_NE(testing::ServiceLatestJson(kN3, triple).find("\"box\": 0,"), std::string::npos);
  const CliRun r = Update();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("追加 1 回 (第7055回-第7055回), 日付・配当を補った回 7054"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("食い違う"), std::string::npos) << r.out;
  for (const char* draw : {"35", "7055"}) {
    const std::string line = Lines(Cli({"results", "3", draw, draw, "--csv"}).out).at(1);
    EXPECT_EQ(line.substr(line.find(",333,")), ",333,65500,,,,6500") << line;
  }
}

// A line the data set is known to get wrong never reaches the files: a new
// draw whose payouts repeat the draw before it is not added (nor anything
// after it), and the update says so with a failing status.
TEST_F(CliUpdateTest, ANewDrawWithTheLastDrawsPayoutsIsHeldBack) {
  std::vector<SourceDraw> draws = Published(kN3, 2);
  const SourceDraw& last = ShippedDataSet(kN3).back();
  draws[7054].straight = last.straight;
  draws[7054].box = last.box;
  draws[7054].set_straight = last.set_straight;
  draws[7054].set_box = last.set_box;
  draws[7054].mini = last.mini;
  struct Case {
    const char* what;
    std::vector<SourceDraw> draws;
    int added;
    const char* said;
  } const cases[] = {
      {"the latest alone",
       {draws.begin(), draws.end() - 1},
       0,
       "第7055回 191: 配当が第7054回と同じです"},
      {"the whole list", draws, 0, "第7055回 191: 配当が第7054回と同じです"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Publish(kN3, c.draws);
    const std::string before = Files();
    const CliRun r = Update();
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("第7055回から先は登録しません"), std::string::npos) << r.err;
    EXPECT_EQ(Files(), before);
  }
}

// The service halfway through its own update: the version names tonight's
// draw, its latest document still the draw before. The whole list tells.
TEST_F(CliUpdateTest, ALatestDocumentBehindItsVersionLeavesTheWholeListToTell) {
  const std::vector<SourceDraw> draws = Published(kN3, 1);
  Publish(kN3, draws);
  server.Serve(ServicePath(kN3, "latest.json"),
               testing::ServiceLatestJson(kN3, draws[draws.size() - 2]));
  const CliRun r = Update();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Asked(), "version latest draws.full");
  EXPECT_NE(r.out.find("追加 1 回 (第7055回-第7055回)"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kav34
