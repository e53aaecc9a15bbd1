#include "update/source.h"

#include <sstream>

#include "core/fileops.h"
#include "core/text.h"

namespace kav34 {
namespace {

constexpr char kSourceBase[] = "https://numbers4-1d961.web.app/api/v2/games/";
constexpr char kConfigFile[] = "update.conf";

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

bool IsApiBase(const std::string& source) {
  return !source.empty() && source.back() == '/' &&
         (source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0);
}

}  // namespace

std::string DefaultSource(GameKind game) {
  return std::string(kSourceBase) + (game == GameKind::Numbers3 ? "numbers3/" : "numbers4/");
}

std::string ConfiguredSource(const DataFolder& folder, GameKind game) {
  std::string text;
  if (!ReadWholeFile(folder.DataDir + kConfigFile, &text).ok()) return DefaultSource(game);
  const std::string key = game == GameKind::Numbers3 ? "numbers3" : "numbers4";
  std::istringstream lines(text);
  std::string line;
  std::string chosen;
  while (std::getline(lines, line)) {
    const std::string entry = Trim(line.substr(0, line.find('#')));
    const size_t eq = entry.find('=');
    if (eq == std::string::npos || Trim(entry.substr(0, eq)) != key) continue;
    chosen = Trim(entry.substr(eq + 1));
  }
  return chosen.empty() ? DefaultSource(game) : chosen;
}

FetchedDataSet FetchDataSet(GameKind game, const std::string& source, int last_stored, bool fill,
                            const net::FetchLimits& limits, const net::Progress& progress) {
  FetchedDataSet out;
  std::string list_source = source;
  if (IsApiBase(source)) {
    net::FetchResult version = net::Fetch(source + kVersionDocument, limits, progress);
    if (!version.status.ok()) {
      out.status = version.status;
      return out;
    }
    if (Status parsed = ParseVersionDocument(version.body, &out.latest); !parsed.ok()) {
      out.status =
          Status::Error(ErrorKind::kInvalid, source + kVersionDocument + ": " + parsed.message());
      return out;
    }
    if (out.latest <= last_stored && !fill) {
      out.up_to_date = true;
      return out;
    }
    list_source = source + kListDocument;
  }
  net::FetchResult list = net::ReadSource(list_source, limits, progress);
  if (!list.status.ok()) {
    // A download's message names its URL; a local file's only the file's
    // name (nothing for a folder path): the source is named here.
    const bool file =
        list.failure == net::FetchFailure::kOther && list_source.find("://") == std::string::npos;
    out.status = file ? Status::Error(list.status.kind(),
                                      "取得元 " + list_source + ": " + list.status.message())
                      : list.status;
    return out;
  }
  if (Status parsed = ParseDataSet(list.body, game, &out.draws); !parsed.ok()) {
    out.status = Status::Error(ErrorKind::kInvalid, list_source + ": " + parsed.message());
  }
  return out;
}

}  // namespace kav34
