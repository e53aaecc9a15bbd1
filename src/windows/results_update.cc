/*
 * Runs one results download at a time. Start copies what the fetch needs from the shared state and
 * launches a thread that fills a Job, whose atomics carry progress, the cancel request and
 * completion. The window thread calls Poll: once the job is done, Poll joins the thread and passes
 * the fetched data to Store. Store merges it into the shared state and builds the report's
 * one-line text. Cancel only raises the flag, while Abandon and the destructor also wait for the
 * thread.
 */
#include "windows/results_update.h"

#include "core/text.h"
#include "update/merge.h"

namespace kav34 {

std::string SavedIn(const DataFolder& folder, std::initializer_list<std::string_view> files) {
  std::string paths;
  for (std::string_view file : files) {
    paths += (paths.empty() ? "" : ", ") + folder.DataDir + std::string(file);
  }
  return " (" + paths + " に保存)";
}

ResultsUpdate::ResultsUpdate(SharedState& s) : s_(s) {}

ResultsUpdate::~ResultsUpdate() {
  if (!job_) return;
  job_->cancel = true;
  if (job_->thread.joinable()) job_->thread.join();
}

bool ResultsUpdate::Start(GameKind game) {
  // A second Start while a job exists is refused, so the job_ pointer and its thread are never
  // replaced while they are still running.
  if (job_) return false;
  const UpdateSource source = ConfiguredSource(s_.Folder, game);
  const int count = s_.Game(game).Count;
  const bool fill = LacksFigures(s_.Game(game));
  game_ = game;
  source_ = source.where;
  job_ = std::make_unique<Job>();
  Job* job = job_.get();
  // The lambda captures the game, source, count and fill flag by value, so the thread does not
  // read s_.
  job->thread = std::thread([job, game, source, count, fill] {
    job->result = FetchDataSet(game, source, count, fill, {}, [job](size_t received, size_t total) {
      job->received = received;
      job->total = total;
      // The progress callback returns !cancel. A Cancel is therefore seen at the next progress
      // report.
      return !job->cancel;
    });
    // done is set only after result has been written. Poll reads result only after seeing done and
    // joining the thread.
    job->done = true;
  });
  return true;
}

void ResultsUpdate::Cancel() {
  if (job_) job_->cancel = true;
}

void ResultsUpdate::Abandon() {
  if (!job_) return;
  job_->cancel = true;
  if (job_->thread.joinable()) job_->thread.join();
  job_.reset();
}

std::optional<UpdateReport> ResultsUpdate::Poll(const DateTime& now) {
  if (!job_ || !job_->done) return std::nullopt;
  job_->thread.join();
  // A cancel that arrives after the fetch has finished still makes Poll report the update as
  // cancelled and discard what was read.
  const bool cancelled = job_->cancel;
  const FetchedDataSet fetched = std::move(job_->result);
  job_.reset();
  UpdateReport report;
  if (cancelled) {
    report = {game_, "更新を中止しました (何も書き込んでいません)", false, 0, true};
  } else {
    report = Store(fetched, now);
  }
  last_ = report;
  return report;
}

UpdateReport ResultsUpdate::Store(const FetchedDataSet& fetched, const DateTime& now) {
  // fault starts as true, so every early return below reports a fault unless it clears the flag
  // itself.
  UpdateReport report{game_, std::string(GameName(game_)) + ": ", true, 0, false};
  if (!fetched.status.ok()) {
    report.text += fetched.status.message() + " (何も書き込んでいません)";
    return report;
  }
  if (fetched.up_to_date) {
    report.fault = false;
    report.text += "最新です (第" + DecimalText(fetched.latest) + "回まで登録済み)";
    return report;
  }
  // The count is taken before the merge so the text can name the first draw added. For example, a
  // count of 6000 with 3 added gives "第6001回から第6003回まで 3 回追加".
  const int count = s_.Game(game_).Count;
  const MergeOutcome merged = ApplyDataSet(s_, game_, fetched.draws, now);
  if (!merged.refused.ok()) {
    report.text += merged.refused.message() + " (何も書き込んでいません)";
    return report;
  }
  if (!merged.saved.ok()) {
    report.text += merged.saved.message();
    return report;
  }
  report.added = merged.added;
  report.text += merged.added == 0 ? std::string("追加なし")
                                   : "第" + DecimalText(count + 1) + "回から第" +
                                         DecimalText(s_.Game(game_).Count) + "回まで " +
                                         DecimalText(merged.added) + " 回追加";
  report.text += ", 日付・配当を補った回 " + DecimalText(merged.filled);
  // The files are named only when the merge added or filled something.
  if (merged.added > 0 || merged.filled > 0)
    report.text += SavedIn(s_.Folder, {HistoryFile(game_), DetailsFile(game_)});
  if (!merged.conflicts.empty()) {
    // Only the first conflict is quoted, after the total number of conflicts.
    report.text += ", 元データと食い違う " +
                   DecimalText(static_cast<long long>(merged.conflicts.size())) +
                   " 件 (保存した値のまま): " + merged.conflicts.front();
  }
  if (!merged.untrusted.empty()) {
    report.text += ", 元データの誤りとして使わない行 " +
                   DecimalText(static_cast<long long>(merged.untrusted.size())) +
                   " 件: " + merged.untrusted.front();
  }
  if (merged.held_back != 0) {
    report.text +=
        ", 第" + DecimalText(merged.held_back) + "回から先は登録しません (入力で登録できます)";
  }
  // Untrusted rows alone do not make the report a fault; only conflicts or a held-back draw do.
  report.fault = !merged.conflicts.empty() || merged.held_back != 0;
  return report;
}

}  // namespace kav34
