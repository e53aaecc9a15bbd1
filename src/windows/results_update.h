// The results update as the desktop runs it: the download and the reading
// on a thread of their own, the storing on the window thread. One update
// for the whole run, owned by the registry, so the analysis window's button
// and the check at start-up share it: whichever window polls first stores
// what was read, and every window can show how it went.
#pragma once

#include <atomic>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/services.h"
#include "core/state.h"
#include "update/source.h"

namespace kav34 {

// " (<data folder>/<file>, … に保存)": where an action of a window wrote,
// for its message.
std::string SavedIn(const DataFolder& folder, std::initializer_list<std::string_view> files);

// What an update came to, in the words the desktop shows.
struct UpdateReport {
  GameKind game = GameKind::Numbers3;
  std::string text;    // one line, whole (a window wraps it)
  bool fault = false;  // nothing stored, or something the player must see (red)
  int added = 0;       // draws added
  bool cancelled = false;
};

class ResultsUpdate {
 public:
  explicit ResultsUpdate(SharedState& s);
  // Cancels a download under way and waits for its thread.
  ~ResultsUpdate();
  ResultsUpdate(const ResultsUpdate&) = delete;
  ResultsUpdate& operator=(const ResultsUpdate&) = delete;

  // Starts reading the game's source (update.conf, else the service) on a
  // thread; false when an update runs already.
  bool Start(GameKind game);
  // Asks the download under way to stop; Poll then reports it cancelled.
  void Cancel();
  // Stops the download under way and forgets it (its window is gone).
  void Abandon();
  bool Running() const { return job_ != nullptr; }
  bool Cancelling() const { return job_ != nullptr && job_->cancel; }
  GameKind Game() const { return game_; }
  const std::string& Source() const { return source_; }
  // The bytes of the document being read so far, and its size when the
  // server told it (else 0).
  size_t Received() const { return job_ ? job_->received.load() : 0; }
  size_t Total() const { return job_ ? job_->total.load() : 0; }

  // On the window thread: once the reading is over, stores what it read
  // (ApplyDataSet: the batch is announced to the followers) and returns the
  // report, once; nullopt while it runs or when nothing ran. `now` stamps
  // the draws added.
  std::optional<UpdateReport> Poll(const DateTime& now);
  // The report of the last update finished, if any.
  const std::optional<UpdateReport>& Last() const { return last_; }

 private:
  struct Job {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::atomic<size_t> received{0};
    std::atomic<size_t> total{0};
    FetchedDataSet result;
    std::thread thread;
  };
  UpdateReport Store(const FetchedDataSet& fetched, const DateTime& now);

  SharedState& s_;
  GameKind game_ = GameKind::Numbers3;
  std::string source_;
  std::unique_ptr<Job> job_;
  std::optional<UpdateReport> last_;
};

}  // namespace kav34
