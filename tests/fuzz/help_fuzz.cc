// The help text file as the help window lists it, from the data folder and
// from memory: both give the same lines.
#include "fuzz_support.h"
#include "help/help_text.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  TextFileReader reader;
  reader.OpenBytes(bytes, "WKAVHLP.TXT");
  const std::vector<std::string> lines = HelpLines(reader);
  // A file that breaks off ends the list with the reason, naming the file.
  if (!reader.AtEnd()) FUZZ_CHECK(!lines.empty() && lines.back().rfind("WKAVHLP.TXT ", 0) == 0);
  // Every line is shown as text, the reason of a fault included.
  for (const std::string& line : lines) FUZZ_CHECK(fuzz::IsStrictUtf8(line));

  fuzz::WriteDataFile("WKAVHLP.TXT", bytes);
  FUZZ_CHECK(ReadHelpLines(fuzz::DataDir() + "WKAVHLP.TXT") == lines);
  return 0;
}
