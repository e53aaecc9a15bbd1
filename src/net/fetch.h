// Downloads over HTTP and HTTPS (libcurl) for the results update, and the
// reading of a data source the user names (a URL or a local file). Only the
// transport: what the bytes mean is the caller's. Nothing is written to disk.
//
// Every fetch verifies the server's certificate and host name (only the
// certificate store can be changed, FetchLimits::ca_file), speaks only
// http and https, follows a redirect only to the scheme of the URL it
// started from (https never goes down to http, nothing goes to file:// …),
// bounds the connection, the whole transfer and the body's size, uses no
// proxy and no cookies, and refuses a URL that carries a user name or a
// password. Fetch may run on any thread, several at once.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/status.h"

namespace kav34::net {

struct FetchLimits {
  long connect_timeout_ms = 10000;  // name resolution and connection
  long total_timeout_ms = 60000;    // the whole transfer, redirects included
  // The body's cap: a Content-Length above it is refused before the body,
  // and a body without one is cut off as soon as it passes the cap.
  size_t max_bytes = 16 * 1024 * 1024;
  int max_redirects = 3;
  // A PEM file of the certificates to trust instead of the system's store
  // (empty: the system's store). Verification itself is never switched off.
  std::string ca_file;
};

enum class FetchFailure {
  kNone,
  kBadUrl,      // not an http(s) URL, a malformed one, or one with a user name or password
  kResolve,     // the host name does not resolve (or its resolution timed out)
  kConnect,     // nothing answers at the host and port
  kTls,         // the TLS handshake or the certificate's verification failed
  kHttpStatus,  // the server answered with a status other than 2xx (http_status)
  kTooLarge,    // the body is larger than FetchLimits::max_bytes
  kTimeout,     // the connection or the transfer took longer than its limit
  kRedirect,    // a redirect to another scheme, with credentials, or too many redirects
  kCancelled,   // the progress callback returned false
  kOther,       // anything else (a transfer cut off, a local file that cannot be read)
};

struct FetchResult {
  FetchFailure failure = FetchFailure::kNone;
  // Ok, or a Japanese message for the user naming the URL (or the file).
  Status status;
  std::string body;      // empty unless ok
  long http_status = 0;  // of the last response, 0 when none came
  // The URL the body came from after redirects (the path for a local file).
  std::string final_url;
};

// Called on the transfer's thread with the body's bytes received so far and
// the expected total (0 when unknown), as data arrives and at least about
// once a second while none does; returning false cancels the transfer
// (kCancelled), and so does an exception (it does not cross libcurl).
using Progress = std::function<bool(size_t received, size_t total)>;

// Fetches an http:// or https:// URL: ok only for a 2xx answer whose body
// fits the limits.
FetchResult Fetch(const std::string& url, const FetchLimits& limits = {},
                  const Progress& progress = {});

// A data source given by the user: an http:// or https:// URL is fetched;
// any other scheme ("file://", "ftp://", "javascript:" …) is refused
// (kBadUrl); anything else is a local file path, read whole with
// ReadWholeFile (FIFOs, devices and folders are refused without blocking)
// and refused above max_bytes (kTooLarge). A file that cannot be read is
// kOther with ReadWholeFile's status.
FetchResult ReadSource(const std::string& source, const FetchLimits& limits = {},
                       const Progress& progress = {});

// The failure's name for logs and tests ("kTls").
const char* FailureName(FetchFailure failure);

}  // namespace kav34::net
