// The game menu checks the purchase ledger at every draw entered or
// corrected and says what came of it in the notice below its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileops.h"
#include "ledger/ledger.h"
#include "support/file_systems.h"
#include "support/ledger_files.h"
#include "support/program.h"
#include "windows/analysis_window.h"
#include "windows/payout_window.h"

namespace kav34 {
namespace {

using testing::Program;
using testing::ReadBytes;
using testing::Sjis;
using testing::TempRoot;
using testing::WriteBytes;

// Refuses every change of the ledger file; the other files are written.
class LedgerRefusingFiles : public testing::FaultyFiles {
  int Decide(testing::FileStep, const std::string& path) override {
    return path.find(kLedgerFile) != std::string::npos ? EIO : 0;
  }
};

// Both games hold draws 1-6012; draw k of Numbers3 is k * 7919 mod 1000
// with (1000 + k) * 100 yen.
class MenuLedgerTest : public ::testing::Test {
 protected:
  MenuLedgerTest() { testing::MakeDataFolder(root.DataDir(), 6012, 6012); }
  void Start() { program = std::make_unique<Program>(root.path()); }
  GameMenu& Open(GameKind game) {
    MainWindow& main = program->Main();
    (game == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button).UserClick();
    program->Settle();
    return program->Menu(game);
  }
  void EnterDraw(GameMenu& menu, const std::string& number, const std::string& hundreds) {
    Ui(menu).number_box.UserType(number);
    Ui(menu).payout_box.UserType(hundreds);
    Ui(menu).payout_box.UserKey(13);
  }
  std::string LedgerPath() const { return root.DataDir() + kLedgerFile; }
  void WriteLedger(const std::string& lines) { WriteBytes(LedgerPath(), Sjis(lines)); }
  Ledger LedgerOnDisk() const { return testing::LedgerIn(root.DataDir()); }
  // What the notice shows: "" while it is hidden.
  static std::string Notice(GameMenu& menu) {
    const forms::Label& notice = Ui(menu).ledger_notice;
    EXPECT_EQ(notice.ToolTip(), notice.Caption());
    return notice.Visible() ? notice.Caption() : "";
  }

  TempRoot root;
  std::unique_ptr<Program> program;
};

TEST_F(MenuLedgerTest, APurchaseOverThreeDrawsIsCheckedAsEachDrawIsEntered) {
  WriteLedger(
      "\"P\",1,3,6013,6015,\"123\",\"box\",2\r\n"
      "\"P\",2,3,6014,6014,\"312\",\"straight\",1\r\n"
      "\"P\",3,4,6013,6015,\"3120\",\"straight\",1\r\n");
  const std::string before = ReadBytes(LedgerPath());
  Start();
  GameMenu& menu = Open(GameKind::Numbers3);
  EXPECT_EQ(Notice(menu), "");
  struct Step {
    const char* number;
    const char* hundreds;
    const char* notice;
    forms::Colour colour;
  } const steps[] = {
      {"456", "900", "購入記録: 第6013回 はずれ (1 件)", forms::kBlue},
      // The box in another order, twice, and the straight of the other purchase.
      {"312", "1000", "第6014回 123 ボックス 当選 30,000円(理論値) ほか 1 件", forms::kRed},
      {"789", "800", "購入記録: 第6015回 はずれ (1 件)", forms::kBlue},
      {"123", "700", "", forms::kBlue},  // no purchase covers draw 6016
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.number);
    EnterDraw(menu, step.number, step.hundreds);
    EXPECT_EQ(Notice(menu), step.notice);
    if (*step.notice != '\0') {
      EXPECT_EQ(Ui(menu).ledger_notice.ForeColor(), step.colour);
    }
  }
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, 6016);
  EXPECT_TRUE(program->faults.empty());

  // The outcomes follow the draws in memory; the file holds the purchases
  // only, so a run that ends before 入力終 leaves no outcome of a draw the
  // history lacks.
  EXPECT_EQ(ReadBytes(LedgerPath()), before);
  EXPECT_TRUE(LedgerOnDisk().purchases.at(0).results.empty());
  const Ledger ledger = program->windows.Book().Get();
  ASSERT_EQ(ledger.purchases.size(), 3u);
  const std::vector<DrawResult> box = {{6013, HitKind::None, 0, false},
                                       {6014, HitKind::BoxOtherOrder, 30000, true},
                                       {6015, HitKind::None, 0, false}};
  EXPECT_EQ(ledger.purchases[0].results, box);
  const std::vector<DrawResult> straight = {{6014, HitKind::Straight, 100000, false}};
  EXPECT_EQ(ledger.purchases[1].results, straight);
  EXPECT_TRUE(ledger.purchases[2].results.empty());  // a Numbers4 purchase
}

// A correction checks its draw again, whether it is loaded through the draw
// box or through the payout list; a later run reads the outcome of the
// corrected draw once it is written.
TEST_F(MenuLedgerTest, ACorrectionChecksThePurchasesOfItsDrawAgain) {
  Start();
  const std::string drawn(program->state.Game(GameKind::Numbers3).Numbers[5990]);
  const std::string other = drawn == "999" ? "998" : "999";
  WriteLedger("\"P\",1,3,5990,5990,\"" + drawn +
              "\",\"straight\",1\r\n"
              "\"R\",5990,\"ストレート\",699000,0\r\n");
  GameMenu& menu = Open(GameKind::Numbers3);

  Ui(menu).draw_box.UserReplaceAll("5990");
  Ui(menu).draw_box.UserKey(13);
  Ui(menu).number_box.UserReplaceAll(other);
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(program->state.Game(GameKind::Numbers3).Numbers[5990], other);
  EXPECT_EQ(Notice(menu), "購入記録: 第5990回 はずれ (1 件)");
  EXPECT_EQ(program->windows.Book().Get().purchases.at(0).results,
            (std::vector<DrawResult>{{5990, HitKind::None, 0, false}}));
  // A correction is written at once.
  EXPECT_EQ(LedgerOnDisk().purchases.at(0).results,
            (std::vector<DrawResult>{{5990, HitKind::None, 0, false}}));

  Ui(menu).payout_button.UserClick();
  program->Settle();
  PayoutList& list = *FindPayoutList(program->windows, GameKind::Numbers3);
  Ui(list).payout_lines.UserPressLine(5990 - 1);
  program->Settle();
  ASSERT_EQ(Ui(menu).draw_box.GetText(), "5990");
  Ui(menu).number_box.UserReplaceAll(drawn);
  Ui(menu).payout_box.UserReplaceAll("7000");
  Ui(menu).payout_box.UserKey(13);
  EXPECT_EQ(Notice(menu), "第5990回 " + drawn + " ストレート 当選 700,000円");
  EXPECT_EQ(Ui(menu).ledger_notice.ForeColor(), forms::kRed);
  EXPECT_EQ(LedgerOnDisk().purchases.at(0).results,
            (std::vector<DrawResult>{{5990, HitKind::Straight, 700000, false}}));
  EXPECT_TRUE(program->faults.empty());

  // A press on the notice shows the purchase on the analysis window's ledger page.
  Ui(menu).ledger_notice.UserClick();
  program->Settle();
  AnalysisWindow* window = program->windows.Find<AnalysisWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Page(), AnalysisPage::kLedger);
  EXPECT_EQ(window->Game(), GameKind::Numbers3);
  ASSERT_EQ(Ui(*window).purchase_table.RowCount(), 1);
  EXPECT_EQ(Ui(*window).purchase_table.Cell(0, 9), "5990 ストレート");
}

// A ledger that cannot be read is reported in red and in the fault log at
// each entry; the entries go on. An entry never writes the ledger (it holds
// the purchases only), so a disk that refuses it changes nothing. Either
// way the file is never touched.
TEST_F(MenuLedgerTest, EntriesNeverWriteTheLedgerAndReportOneThatCannotBeRead) {
  struct Case {
    const char* what;
    std::string ledger;
    bool refuse_writes;
    std::string says;  // part of the notice (and of the fault, when it is one)
    bool fault;
  } const cases[] = {
      {"a line that cannot be read", "\"P\",1,3,6013,6015,\"123\",\"box\",1\r\n\"X\",6013\r\n",
       false, "購入記録: 照合しません: WKAVLEDG.DAT 2行目: 行の種類は P か R です", true},
      {"a file that cannot be written", "\"P\",1,3,5990,6015,\"123\",\"box\",1\r\n", true,
       "はずれ (1 件)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLedger(c.ledger);
    const std::string bytes = ReadBytes(LedgerPath());
    Start();
    LedgerRefusingFiles refusing;
    if (c.refuse_writes) program->state.Folder.Files = &refusing;
    GameMenu& menu = Open(GameKind::Numbers3);
    const int next = program->state.Game(GameKind::Numbers3).Count + 1;

    EnterDraw(menu, "456", "900");
    EXPECT_NE(Notice(menu).find(c.says), std::string::npos) << Notice(menu);
    EXPECT_EQ(Ui(menu).ledger_notice.ForeColor(), c.fault ? forms::kRed : forms::kBlue);
    EXPECT_EQ(program->state.Game(GameKind::Numbers3).Count, next);
    ASSERT_EQ(program->faults.size(), c.fault ? 1u : 0u);
    if (c.fault) {
      EXPECT_EQ(program->faults[0], Notice(menu));
    }

    Ui(menu).draw_box.UserReplaceAll("5990");
    Ui(menu).draw_box.UserKey(13);
    Ui(menu).payout_box.UserReplaceAll("7000");
    Ui(menu).payout_box.UserKey(13);
    EXPECT_EQ(program->state.Game(GameKind::Numbers3).Payouts[5990], "700000");
    EXPECT_EQ(program->faults.size(), c.fault ? 2u : 0u);

    Ui(program->Main()).end_button.UserClick();
    program->Settle();
    EXPECT_TRUE(program->windows.QuitRequested());
    EXPECT_EQ(ReadBytes(LedgerPath()), bytes);
    const std::string history = ReadBytes(root.DataDir() + "WKAVD3.DAT");
    EXPECT_TRUE(history.ends_with("\"456\",\"90000\"\r\n"));
    program.reset();
  }
}

}  // namespace
}  // namespace kav34
