#include "net/fetch.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <string_view>

#include "core/fileops.h"

namespace kav34::net {
namespace {

constexpr const char* kUserAgent = "kav34/1.0";
// Longer than this a URL is cut in messages.
constexpr size_t kShownUrlBytes = 200;
// A transfer slower than kLowSpeedBytes a second for kLowSpeedSeconds ends
// before its total time-out (a server that stalls in the middle).
constexpr long kLowSpeedBytes = 16;
constexpr long kLowSpeedSeconds = 30;

// libcurl, loaded on the first download rather than at every start of the
// program and of every report: with it come some twenty libraries (TLS,
// Kerberos, LDAP, SSH ...) that only 結果を更新 needs.
struct CurlApi {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_url) url = nullptr;
  decltype(&::curl_url_set) url_set = nullptr;
  decltype(&::curl_url_get) url_get = nullptr;
  decltype(&::curl_url_cleanup) url_cleanup = nullptr;
  decltype(&::curl_free) free = nullptr;
  std::string error;  // why it could not be loaded; empty when it was
};

// The library once loaded, its curl_global_init run before any other call
// (a static local is initialised once even when threads race to it).
const CurlApi& Curl() {
  static const CurlApi api = [] {
    CurlApi a;
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
      const char* why = dlerror();
      a.error = why != nullptr ? why : "libcurl.so.4";
      return a;
    }
    bool found = true;
    auto get = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(lib, name));
      found = found && function != nullptr;
    };
    get(a.global_init, "curl_global_init");
    get(a.easy_init, "curl_easy_init");
    get(a.easy_cleanup, "curl_easy_cleanup");
    get(a.easy_setopt, "curl_easy_setopt");
    get(a.easy_perform, "curl_easy_perform");
    get(a.easy_getinfo, "curl_easy_getinfo");
    get(a.easy_strerror, "curl_easy_strerror");
    get(a.url, "curl_url");
    get(a.url_set, "curl_url_set");
    get(a.url_get, "curl_url_get");
    get(a.url_cleanup, "curl_url_cleanup");
    get(a.free, "curl_free");
    if (!found) return CurlApi{.error = "libcurl.so.4 が古すぎます"};
    // A failure shows as curl_easy_init returning null.
    a.global_init(CURL_GLOBAL_DEFAULT);
    return a;
  }();
  return api;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The scheme that text starts with, in lower case ("https" of
// "HTTPS://a"), or an empty text when it starts with none (RFC 3986:
// a letter, then letters, digits, '+', '-' or '.', then ':').
std::string SchemeOf(std::string_view text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.empty() || !letter(text[0])) return {};
  size_t i = 1;
  while (i < text.size() && (letter(text[i]) || (text[i] >= '0' && text[i] <= '9') ||
                             text[i] == '+' || text[i] == '-' || text[i] == '.')) {
    ++i;
  }
  if (i == text.size() || text[i] != ':') return {};
  std::string scheme(text.substr(0, i));
  for (char& c : scheme) c = Lower(c);
  return scheme;
}

// A URL (or path) as a message shows it: a user name and password are left
// out ("http://***@host/"), control bytes become '?' and a long text is cut.
std::string Shown(std::string_view text) {
  std::string hidden(text);
  if (size_t start = hidden.find("://"); start != std::string::npos) {
    start += 3;
    size_t end = hidden.find_first_of("/?#", start);
    if (end == std::string::npos) end = hidden.size();
    size_t at = hidden.rfind('@', end);
    if (at != std::string::npos && at >= start) hidden.replace(start, at - start, "***");
  }
  std::string out;
  for (char c : hidden) {
    if (out.size() >= kShownUrlBytes) {
      out += "…";
      break;
    }
    unsigned char u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7f ? '?' : c;
  }
  return out;
}

std::string Seconds(long ms) {
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " 秒";
  return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " 秒";
}

struct UrlDeleter {
  void operator()(CURLU* u) const { Curl().url_cleanup(u); }
};
struct EasyDeleter {
  void operator()(CURL* c) const { Curl().easy_cleanup(c); }
};

// One part of a parsed URL, or an empty text when it has none.
std::string UrlPart(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (Curl().url_get(u, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string out(text);
  Curl().free(text);
  return out;
}

// A URL libcurl's own parser accepts, as it will request it.
struct ParsedUrl {
  std::string url;  // normalised
  std::string scheme;
  std::string host;
};

// Parses url; on failure says why (a part of a sentence) in *why.
bool ParseUrl(const std::string& url, ParsedUrl* parsed, std::string* why) {
  std::unique_ptr<CURLU, UrlDeleter> u(Curl().url());
  if (!u) {
    *why = "URL を調べられません";
    return false;
  }
  if (Curl().url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    *why = "URL の形が正しくありません";
    return false;
  }
  parsed->scheme = UrlPart(u.get(), CURLUPART_SCHEME);
  for (char& c : parsed->scheme) c = Lower(c);
  if (parsed->scheme != "http" && parsed->scheme != "https") {
    *why = "http:// か https:// の URL だけが使えます";
    return false;
  }
  // Secrets never travel in the clear, nor stay in a settings file.
  if (!UrlPart(u.get(), CURLUPART_USER).empty() || !UrlPart(u.get(), CURLUPART_PASSWORD).empty() ||
      !UrlPart(u.get(), CURLUPART_OPTIONS).empty()) {
    *why = "利用者名やパスワードを含む URL は使えません";
    return false;
  }
  parsed->host = UrlPart(u.get(), CURLUPART_HOST);
  parsed->url = UrlPart(u.get(), CURLUPART_URL);
  if (parsed->host.empty() || parsed->url.empty()) {
    *why = "URL にサーバー名がありません";
    return false;
  }
  return true;
}

// The absolute URL of a Location (which may be relative) given in an answer
// for base, as libcurl would follow it; location itself when it does not
// parse.
std::string Resolve(const std::string& base, const std::string& location) {
  std::unique_ptr<CURLU, UrlDeleter> u(Curl().url());
  if (!u || Curl().url_set(u.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      Curl().url_set(u.get(), CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
          CURLUE_OK) {
    return location;
  }
  std::string resolved = UrlPart(u.get(), CURLUPART_URL);
  return resolved.empty() ? location : resolved;
}

// What the callbacks of one request found.
struct Transfer {
  CURL* curl = nullptr;
  const FetchLimits* limits = nullptr;
  const Progress* progress = nullptr;
  std::string body;
  bool socket_opened = false;  // name resolution was over
  bool not_2xx = false;        // the answer was not 2xx: its body was not taken
  std::string location;        // the answer's Location header
  bool too_large = false;
  curl_off_t announced = -1;  // the Content-Length that was too large
  bool cancelled = false;
  bool out_of_memory = false;

  void Reset() {
    body.clear();
    location.clear();
    socket_opened = not_2xx = too_large = cancelled = out_of_memory = false;
    announced = -1;
  }
};

// Called for every header line; an empty line ends one answer's headers.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t length = size * count;
  std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    t->location.clear();  // a new answer (after "100 Continue")
    return length;
  }
  if (line != "\r\n" && line != "\n") {
    constexpr std::string_view kLocation = "location:";
    if (line.size() > kLocation.size() &&
        std::equal(kLocation.begin(), kLocation.end(), line.begin(),
                   [](char a, char b) { return a == Lower(b); })) {
      line.remove_prefix(kLocation.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' ||
                               line.back() == '\t')) {
        line.remove_suffix(1);
      }
      try {
        t->location = line;
      } catch (const std::bad_alloc&) {
        t->out_of_memory = true;
        return 0;
      }
    }
    return length;
  }
  long code = 0;
  Curl().easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &code);
  if (code < 200) return length;  // "100 Continue" and the like: the answer follows
  if (code >= 300) {
    // A redirect (its Location is known by now) or an error: the body is
    // not wanted.
    t->not_2xx = true;
    return 0;
  }
  curl_off_t announced = -1;
  Curl().easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced > 0 && static_cast<unsigned long long>(announced) > t->limits->max_bytes) {
    t->too_large = true;
    t->announced = announced;
    return 0;
  }
  return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t length = size * count;
  if (length > t->limits->max_bytes - t->body.size()) {
    t->too_large = true;
    return 0;
  }
  try {
    t->body.append(data, length);
  } catch (const std::bad_alloc&) {
    t->out_of_memory = true;
    return 0;
  }
  return length;
}

int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  bool go_on = false;
  try {
    go_on = (*t->progress)(received > 0 ? static_cast<size_t>(received) : 0,
                           total > 0 ? static_cast<size_t>(total) : 0);
  } catch (...) {
    // An exception must not cross libcurl: it cancels.
  }
  if (go_on) return 0;
  t->cancelled = true;
  return 1;
}

// Called once a socket is made, that is after the name resolved.
int OnSocket(void* user, curl_socket_t, curlsocktype) {
  static_cast<Transfer*>(user)->socket_opened = true;
  return CURL_SOCKOPT_OK;
}

ErrorKind KindOf(FetchFailure failure, long http_status) {
  if (failure == FetchFailure::kBadUrl) return ErrorKind::kInvalid;
  if (failure == FetchFailure::kHttpStatus && (http_status == 404 || http_status == 410))
    return ErrorKind::kNotFound;
  return ErrorKind::kUnreadable;
}

FetchResult Failed(FetchResult r, FetchFailure failure, const std::string& message) {
  r.failure = failure;
  r.status = Status::Error(KindOf(failure, r.http_status), message);
  r.body.clear();
  return r;
}

std::string StatusText(long code) {
  switch (code) {
    case 400:
      return "要求が正しくありません";
    case 401:
    case 403:
      return "アクセスが許可されていません";
    case 404:
    case 410:
      return "見つかりません";
    case 429:
      return "要求が多すぎます。しばらくしてからやり直してください";
    default:
      if (code >= 500) return "サーバーのエラー。しばらくしてからやり直してください";
      if (code >= 300 && code < 400) return "転送先がありません";
      return "データを返しませんでした";
  }
}

bool IsTlsError(CURLcode rc) {
  switch (rc) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return true;
    default:
      return false;
  }
}

// The failure of a request that libcurl ended with rc (not CURLE_OK) after
// it was given hop_ms in all.
FetchResult CurlFailure(FetchResult r, CURLcode rc, const Transfer& t, const ParsedUrl& at,
                        const FetchLimits& limits, long hop_ms, const char* detail) {
  const std::string url = Shown(at.url);
  const std::string host = "サーバー「" + Shown(at.host) + "」";
  const std::string why = detail[0] != '\0' ? detail : Curl().easy_strerror(rc);
  switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return Failed(r, FetchFailure::kBadUrl, "URL「" + url + "」は使えません (" + why + ")");
    case CURLE_COULDNT_RESOLVE_HOST:
      return Failed(r, FetchFailure::kResolve,
                    host +
                        "が見つかりません (名前を解決できません)。ネットワークへの接続と URL "
                        "を確かめてください: " +
                        url);
    case CURLE_COULDNT_CONNECT:
      return Failed(r, FetchFailure::kConnect,
                    host +
                        "に接続できません。サーバーが止まっているか、ネットワークに"
                        "つながっていません: " +
                        url);
    case CURLE_OPERATION_TIMEDOUT: {
      if (!t.socket_opened) {
        return Failed(r, FetchFailure::kResolve,
                      host + "の名前の解決が時間内に終わりませんでした (制限 " +
                          Seconds(std::min(limits.connect_timeout_ms, hop_ms)) +
                          ")。ネットワークへの接続を確かめてください: " + url);
      }
      curl_off_t connected = 0;
      Curl().easy_getinfo(t.curl, CURLINFO_CONNECT_TIME_T, &connected);
      if (connected == 0) {
        return Failed(r, FetchFailure::kTimeout,
                      host + "に時間内に接続できませんでした (制限 " +
                          Seconds(std::min(limits.connect_timeout_ms, hop_ms)) + "): " + url);
      }
      curl_off_t took = 0;
      Curl().easy_getinfo(t.curl, CURLINFO_TOTAL_TIME_T, &took);
      if (took / 1000 < hop_ms * 9 / 10) {
        return Failed(r, FetchFailure::kTimeout,
                      host + "からの受信が遅すぎるため打ち切りました (" +
                          std::to_string(kLowSpeedSeconds) + " 秒のあいだ毎秒 " +
                          std::to_string(kLowSpeedBytes) + " バイト未満): " + url);
      }
      return Failed(r, FetchFailure::kTimeout,
                    host + "からの受信が時間内に終わりませんでした (制限 " +
                        Seconds(limits.total_timeout_ms) + "): " + url);
    }
    case CURLE_SSL_CACERT_BADFILE:
      return Failed(r, FetchFailure::kTls,
                    "証明書のファイル「" + Shown(limits.ca_file) + "」を読めないため、" + host +
                        "の証明書を確かめられません: " + url);
    case CURLE_PARTIAL_FILE:
      return Failed(r, FetchFailure::kOther,
                    host + "からの受信が途中で切れました。やり直してください: " + url);
    default:
      if (IsTlsError(rc)) {
        return Failed(
            r, FetchFailure::kTls,
            host + "の証明書を確かめられないため、安全に接続できません (" + why + "): " + url);
      }
      return Failed(r, FetchFailure::kOther,
                    host + "からデータを受け取れませんでした (" + why + "): " + url);
  }
}

}  // namespace

const char* FailureName(FetchFailure failure) {
  switch (failure) {
    case FetchFailure::kNone:
      return "kNone";
    case FetchFailure::kBadUrl:
      return "kBadUrl";
    case FetchFailure::kResolve:
      return "kResolve";
    case FetchFailure::kConnect:
      return "kConnect";
    case FetchFailure::kTls:
      return "kTls";
    case FetchFailure::kHttpStatus:
      return "kHttpStatus";
    case FetchFailure::kTooLarge:
      return "kTooLarge";
    case FetchFailure::kTimeout:
      return "kTimeout";
    case FetchFailure::kRedirect:
      return "kRedirect";
    case FetchFailure::kCancelled:
      return "kCancelled";
    case FetchFailure::kOther:
      return "kOther";
  }
  return "?";
}

FetchResult Fetch(const std::string& url, const FetchLimits& limits, const Progress& progress) {
  FetchResult r;
  if (const std::string& missing = Curl().error; !missing.empty()) {
    return Failed(r, FetchFailure::kOther,
                  "ダウンロードに使う libcurl を読み込めません (" + missing + "): " + Shown(url));
  }
  ParsedUrl at;
  std::string why;
  if (!ParseUrl(url, &at, &why)) {
    return Failed(r, FetchFailure::kBadUrl, "URL「" + Shown(url) + "」は使えません: " + why);
  }
  std::unique_ptr<CURL, EasyDeleter> easy(Curl().easy_init());
  if (!easy) {
    return Failed(r, FetchFailure::kOther,
                  "ダウンロードを始められません (libcurl): " + Shown(at.url));
  }
  CURL* curl = easy.get();
  Transfer t;
  t.curl = curl;
  t.limits = &limits;
  t.progress = &progress;
  char detail[CURL_ERROR_SIZE];

  Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // threads: time-outs without SIGALRM
#if LIBCURL_VERSION_NUM >= 0x075700
  // A name resolution that times out (a resolver that does not answer) is
  // left to end on its own thread: otherwise the clean-up would wait for
  // it, for as long as the system's resolver takes (10 s and more).
  Curl().easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif
  Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed below, one request at a time, to check each target.
  Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, at.scheme.c_str());
  Curl().easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  Curl().easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  // No proxy, whatever the environment says (http_proxy …), and no
  // credentials from ~/.netrc.
  Curl().easy_setopt(curl, CURLOPT_PROXY, "");
  Curl().easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
  Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  Curl().easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!limits.ca_file.empty()) {
    // Only this file: the system's folder of certificates is not consulted.
    Curl().easy_setopt(curl, CURLOPT_CAINFO, limits.ca_file.c_str());
    Curl().easy_setopt(curl, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     limits.connect_timeout_ms > 0 ? limits.connect_timeout_ms : 1L);
  Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
  Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  Curl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  Curl().easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  Curl().easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, OnSocket);
  Curl().easy_setopt(curl, CURLOPT_SOCKOPTDATA, &t);
  if (progress) {
    Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(limits.total_timeout_ms);
  const std::string first_url = Shown(at.url);
  for (int redirects = 0;;) {
    r.final_url = at.url;
    long remaining = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (remaining <= 0) {
      return Failed(r, FetchFailure::kTimeout,
                    "サーバー「" + Shown(at.host) +
                        "」からの受信が時間内に終わりませんでした (制限 " +
                        Seconds(limits.total_timeout_ms) + "): " + first_url);
    }
    Curl().easy_setopt(curl, CURLOPT_URL, at.url.c_str());
    Curl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, remaining);
    t.Reset();
    detail[0] = '\0';
    CURLcode rc = Curl().easy_perform(curl);
    long code = 0;
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    r.http_status = code;

    if (t.not_2xx) {
      if (code >= 300 && code < 400 && !t.location.empty()) {
        const std::string target = Resolve(at.url, t.location);
        if (redirects >= limits.max_redirects) {
          return Failed(r, FetchFailure::kRedirect,
                        "転送が多すぎます (" + std::to_string(limits.max_redirects) +
                            " 回まで)。URL を確かめてください: " + first_url);
        }
        ParsedUrl next;
        if (SchemeOf(target) != at.scheme) {
          return Failed(r, FetchFailure::kRedirect,
                        "転送先「" + Shown(target) + "」には従いません (元の URL と同じ " +
                            at.scheme + ":// の URL だけに従います): " + first_url);
        }
        if (!ParseUrl(target, &next, &why)) {
          return Failed(
              r, FetchFailure::kRedirect,
              "転送先「" + Shown(target) + "」には従いません (" + why + "): " + first_url);
        }
        at = std::move(next);
        ++redirects;
        continue;
      }
      return Failed(r, FetchFailure::kHttpStatus,
                    "サーバーが HTTP " + std::to_string(code) + " を返しました (" +
                        StatusText(code) + "): " + Shown(at.url));
    }
    if (t.cancelled) {
      return Failed(r, FetchFailure::kCancelled, "ダウンロードを取り消しました: " + Shown(at.url));
    }
    if (t.too_large) {
      std::string size = t.announced > 0 ? std::to_string(t.announced) + " バイト、" : "";
      return Failed(r, FetchFailure::kTooLarge,
                    "データが大きすぎるため受け取りません (" + size + "上限 " +
                        std::to_string(limits.max_bytes) + " バイト): " + Shown(at.url));
    }
    if (t.out_of_memory) {
      return Failed(r, FetchFailure::kOther,
                    "メモリが足りないため受け取れません: " + Shown(at.url));
    }
    if (rc != CURLE_OK) return CurlFailure(r, rc, t, at, limits, remaining, detail);
    if (code < 200 || code >= 300) {
      return Failed(r, FetchFailure::kHttpStatus,
                    "サーバーが HTTP " + std::to_string(code) + " を返しました (" +
                        StatusText(code) + "): " + Shown(at.url));
    }
    r.body = std::move(t.body);
    return r;
  }
}

FetchResult ReadSource(const std::string& source, const FetchLimits& limits,
                       const Progress& progress) {
  FetchResult r;
  if (source.empty()) {
    return Failed(r, FetchFailure::kBadUrl, "データの取得元 (URL かファイル) が空です");
  }
  if (std::string scheme = SchemeOf(source); !scheme.empty()) {
    if (scheme == "http" || scheme == "https") return Fetch(source, limits, progress);
    return Failed(r, FetchFailure::kBadUrl,
                  "「" + Shown(source) + "」は使えません: " + scheme +
                      ": は取得元にできません (http:// か https:// の URL か、ファイルのパス)");
  }
  r.final_url = source;
  const std::string too_large = "ファイル「" + Shown(source) +
                                "」は大きすぎるため読みません (上限 " +
                                std::to_string(limits.max_bytes) + " バイト)";
  struct stat st;
  if (stat(source.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      (static_cast<unsigned long long>(st.st_size) > limits.max_bytes ||
       st.st_size > kMaxReadBytes)) {
    return Failed(r, FetchFailure::kTooLarge, too_large);
  }
  std::string bytes;
  if (Status read = ReadWholeFile(source, &bytes); !read.ok()) {
    r.failure = FetchFailure::kOther;
    r.status = read;
    return r;
  }
  // A file that grew since it was measured.
  if (bytes.size() > limits.max_bytes) return Failed(r, FetchFailure::kTooLarge, too_large);
  if (progress) {
    if (!progress(bytes.size(), bytes.size())) {
      return Failed(r, FetchFailure::kCancelled,
                    "ファイル「" + Shown(source) + "」の読み込みを取り消しました");
    }
  }
  r.body = std::move(bytes);
  return r;
}

}  // namespace kav34::net
