#include "update/source.h"

#include <sstream>

#include "core/fileops.h"
#include "core/text.h"

namespace kav34 {
namespace {

constexpr char kServiceBase[] = "https://numbers4-1d961.web.app/api/v2/games/";
constexpr char kConfigFile[] = "update.conf";

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// The entry of an update.conf line ("key = value", '#' starting a
// comment); false for a line without one.
bool ConfigEntry(std::string_view line, std::string* key, std::string* value) {
  const std::string entry = Trim(line.substr(0, line.find('#')));
  const size_t eq = entry.find('=');
  if (eq == std::string::npos) return false;
  *key = Trim(entry.substr(0, eq));
  *value = Trim(entry.substr(eq + 1));
  return true;
}

bool IsHttp(const std::string& text) {
  return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

}  // namespace

bool UpdateSource::IsService() const {
  return !where.empty() && where.back() == '/' && IsHttp(where);
}

std::string UpdateSource::Document(const std::string& name) const {
  if (IsHttp(name)) return name;
  if (name.empty() || name.front() != '/') return where + name;
  // The server's root: scheme and authority of the base.
  const size_t authority = where.find("://") + 3;
  return where.substr(0, where.find('/', authority)) + name;
}

UpdateSource DefaultSource(GameKind game) {
  UpdateSource source;
  source.where =
      std::string(kServiceBase) + (game == GameKind::Numbers3 ? "numbers3/" : "numbers4/");
  return source;
}

UpdateSource ConfiguredSource(const DataFolder& folder, GameKind game) {
  UpdateSource source = DefaultSource(game);
  std::string text;
  if (!ReadWholeFile(folder.DataDir + kConfigFile, &text).ok()) return source;
  const std::string game_key = game == GameKind::Numbers3 ? "numbers3" : "numbers4";
  const struct {
    std::string key;
    std::string* value;
  } keys[] = {{game_key, &source.where},
              {game_key + ".version_path", &source.version},
              {game_key + ".latest_path", &source.latest},
              {game_key + ".draws_full_path", &source.full}};
  std::istringstream lines(text);
  std::string line, key, value;
  while (std::getline(lines, line)) {
    if (!ConfigEntry(line, &key, &value)) continue;
    for (const auto& k : keys) {
      if (k.key == key && !value.empty()) *k.value = value;
    }
  }
  return source;
}

bool CheckAtStart(const DataFolder& folder) {
  std::string text;
  if (!ReadWholeFile(folder.DataDir + kConfigFile, &text).ok()) return false;
  std::istringstream lines(text);
  std::string line, key, value;
  bool on = false;
  while (std::getline(lines, line)) {
    if (ConfigEntry(line, &key, &value) && key == kCheckAtStartKey) on = value == "yes";
  }
  return on;
}

Status SetCheckAtStart(DataFolder& folder, bool on) {
  const std::string path = folder.DataDir + kConfigFile;
  if (folder.ReadOnly) {
    return Status::Error(ErrorKind::kBusy, std::string(kConfigFile) +
                                               " は別のプログラムが使用中のため書き込みません");
  }
  std::string text;
  if (Status read = ReadWholeFile(path, &text); !read.ok() && read.kind() != ErrorKind::kNotFound) {
    return read;  // a file that cannot be read is never written over
  }
  const std::string wanted = std::string(kCheckAtStartKey) + " = " + (on ? "yes" : "no");
  // The user's lines stay as written; the setting's line is changed in place.
  std::string out;
  bool placed = false;
  std::string key, value;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    const std::string_view line =
        std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
    if (ConfigEntry(line, &key, &value) && key == kCheckAtStartKey) {
      if (!placed) out += wanted + (line.ends_with('\r') ? "\r\n" : "\n");
      placed = true;
    } else {
      out += std::string(line) + "\n";
    }
    start = end == std::string::npos ? text.size() : end + 1;
  }
  if (!placed) out += wanted + "\n";
  return WriteFileAtomically(*folder.Files, path, out);
}

FetchedDataSet FetchDataSet(GameKind game, const UpdateSource& source, int last_stored, bool fill,
                            const net::FetchLimits& limits, const net::Progress& progress) {
  FetchedDataSet out;
  net::FetchFailure failure = net::FetchFailure::kNone;
  // Reads a document (or the source itself) into out.draws; false when it
  // failed (out.status says why).
  const auto read_draws = [&](const std::string& where) {
    net::FetchResult got = net::ReadSource(where, limits, progress);
    out.bytes += got.body.size();
    out.read.push_back(where);
    failure = got.failure;
    if (!got.status.ok()) {
      // A download's message names its URL; a local file's only the file's
      // name (nothing for a folder path): the source is named here.
      const bool file =
          got.failure == net::FetchFailure::kOther && where.find("://") == std::string::npos;
      out.status =
          file ? Status::Error(got.status.kind(), "取得元 " + where + ": " + got.status.message())
               : got.status;
      return false;
    }
    out.draws.clear();
    if (Status parsed = ParseDataSet(got.body, game, &out.draws); !parsed.ok()) {
      out.status = Status::Error(ErrorKind::kInvalid, where + ": " + parsed.message());
      return false;
    }
    return true;
  };
  if (!source.IsService()) {
    read_draws(source.where);
    return out;
  }
  const std::string version_url = source.Document(source.version);
  net::FetchResult version = net::Fetch(version_url, limits, progress);
  out.bytes += version.body.size();
  out.read.push_back(version_url);
  if (!version.status.ok()) {
    out.status = version.status;
    return out;
  }
  if (Status parsed = ParseVersionDocument(version.body, &out.latest); !parsed.ok()) {
    out.status = Status::Error(ErrorKind::kInvalid, version_url + ": " + parsed.message());
    return out;
  }
  if (out.latest <= last_stored && !fill) {
    out.up_to_date = true;
    return out;
  }
  // Tonight's draw alone: a few hundred bytes instead of the whole list. A
  // latest document behind its version (the service halfway through its
  // own update) or one that cannot be read leaves the whole list to tell.
  if (out.latest == last_stored + 1 && !fill) {
    const bool read = read_draws(source.Document(source.latest));
    if (read && out.draws.size() == 1 && out.draws.front().draw == out.latest) return out;
    if (failure == net::FetchFailure::kCancelled) return out;
    out.status = Status::Ok();
  }
  read_draws(source.Document(source.full));
  return out;
}

}  // namespace kav34
