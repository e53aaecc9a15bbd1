// The code page 932 decoder and encoder under every reader and writer of the
// data folder, on arbitrary bytes.
#include "core/cp932.h"
#include "fuzz_support.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);

  const ConversionResult decoded = Cp932ToUtf8(bytes);
  FUZZ_CHECK(fuzz::IsStrictUtf8(decoded.text));
  FUZZ_CHECK(decoded.ok ? decoded.error_offset == 0 : decoded.error_offset < bytes.size());
  if (!decoded.ok) {
    // Decoding stops at the first bad sequence: everything before it decodes
    // cleanly, to the text returned with the failure (a reader keeps the
    // lines in it).
    const ConversionResult prefix = Cp932ToUtf8(bytes.substr(0, decoded.error_offset));
    FUZZ_CHECK(prefix.ok);
    FUZZ_CHECK(prefix.text == decoded.text);
  }

  // Whatever was read can be written back: the program rewrites the files it
  // reads. The bytes may differ (several codes of the vendor extensions name
  // the same character) but they read as the same text.
  const ConversionResult encoded = Utf8ToCp932(decoded.text);
  FUZZ_CHECK(encoded.ok);
  const ConversionResult reread = Cp932ToUtf8(encoded.text);
  FUZZ_CHECK(reread.ok);
  FUZZ_CHECK(reread.text == decoded.text);

  // The same bytes taken as UTF-8 text to encode (an import text, a typed
  // entry): either encodable, or refused at a place inside the text.
  const ConversionResult from_utf8 = Utf8ToCp932(bytes);
  if (from_utf8.ok) {
    FUZZ_CHECK(Cp932ToUtf8(from_utf8.text).ok);
  } else {
    FUZZ_CHECK(from_utf8.error_offset < bytes.size());
  }
  return 0;
}
