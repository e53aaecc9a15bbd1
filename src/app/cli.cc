#include "app/cli.h"

#include <cstdio>

#include "core/datafiles.h"
#include "core/paths.h"
#include "core/startup.h"

namespace kav34 {
namespace {

constexpr const char kUsage[] =
    "usage: kav34-cli [--root DIR] COMMAND\n"
    "commands:\n"
    "  info [--screen WxH]   start up and print the state held in memory\n";

// Scripts have no use for the companion program.
class NoLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string&) override { return false; }
};

int Usage(std::ostream& err, const std::string& problem) {
  err << "kav34-cli: " << problem << "\n" << kUsage;
  return 2;
}

bool ParseScreen(const std::string& text, int* w, int* h) {
  char tail = 0;
  return std::sscanf(text.c_str(), "%dx%d%c", w, h, &tail) == 2 && *w > 0 && *h > 0;
}

void PrintInfo(const SharedState& s, int w, int h, std::ostream& out) {
  out << "data_dir: " << s.DataDir << "\n";
  out << "n3_count: " << s.N3Count << "\n";
  out << "n4_count: " << s.N4Count << "\n";
  out << "n3_ten_base: " << s.N3TenBase << "\n";
  out << "n4_ten_base: " << s.N4TenBase << "\n";
  for (int k = 1; k <= SettingsRecord::kLines; ++k) {
    out << "settings." << k << ": \"" << s.Settings[k] << "\"\n";
  }
  out << "layout_offset: " << LayoutSetOffset(w, h) << "\n";
  out << "startup_message: " << s.StartupMessage << "\n";
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SharedState s;
  s.RootDir = DefaultRootDir();
  size_t i = 0;
  while (i < args.size() && args[i].rfind("--", 0) == 0) {
    if (args[i] == "--root" && i + 1 < args.size() && !args[i + 1].empty()) {
      s.RootDir = args[i + 1];
      i += 2;
    } else if (args[i] == "--help") {
      out << kUsage;
      return 0;
    } else {
      return Usage(err, "unknown option '" + args[i] + "'");
    }
  }
  if (i >= args.size()) return Usage(err, "no command given");
  const std::string command = args[i];
  std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
  if (command != "info") return Usage(err, "unknown command '" + command + "'");
  int w = 19200, h = 15360;
  for (size_t k = 0; k < rest.size(); ++k) {
    if (rest[k] == "--screen" && k + 1 < rest.size() && ParseScreen(rest[k + 1], &w, &h)) {
      ++k;
    } else {
      return Usage(err, "info: unexpected argument '" + rest[k] + "'");
    }
  }

  NoLauncher launcher;
  RunStartUp(s, launcher);
  PrintInfo(s, w, h, out);
  for (const std::string& e : s.StartupErrors) err << "kav34-cli: " << e << "\n";
  return s.StartupErrors.empty() ? 0 : 1;
}

}  // namespace kav34
