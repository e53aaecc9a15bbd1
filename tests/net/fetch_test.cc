// Downloads against a loopback HTTP server (support/http_server.h) and a
// TLS server (`openssl s_server`) with a certificate made for the test:
// every kind of failure, the body's cap, time-outs, redirects, progress and
// cancelling, and the data sources a user may name. Nothing leaves the
// machine; every wait is bounded.
#include "net/fetch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/http_server.h"
#include "support/test_support.h"

extern char** environ;

namespace kav34::net {

// Failures print by name in assertion messages.
void PrintTo(FetchFailure failure, std::ostream* out) { *out << FailureName(failure); }

namespace {

using Clock = std::chrono::steady_clock;
using testing::HttpRoute;
using testing::HttpServer;
using testing::TempRoot;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Limits short enough for tests: nothing here waits for long.
FetchLimits Short() {
  FetchLimits limits;
  limits.connect_timeout_ms = 2000;
  limits.total_timeout_ms = 3000;
  return limits;
}

// Some bytes that are not all alike.
std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
  return bytes;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(FetchTest, ReturnsTheBodyOfA200) {
  HttpServer server;
  const std::string body = Bytes(300 * 1024);
  server.Serve("/draws.json", body);
  FetchResult r = Fetch(server.Url("/draws.json"), Short());
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(r.failure, FetchFailure::kNone);
  EXPECT_EQ(r.http_status, 200);
  EXPECT_EQ(r.body, body);
  EXPECT_EQ(r.final_url, server.Url("/draws.json"));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].Header("User-Agent"), "kav34/1.0");
}

TEST(FetchTest, TakesEveryFramingOfABodyUpToTheCap) {
  struct Case {
    const char* name;
    HttpRoute::Framing framing;
    int status;
    size_t size;
    size_t trickle;
  };
  const Case cases[] = {
      {"content-length", HttpRoute::Framing::kContentLength, 200, 1000, 0},
      {"close-delimited", HttpRoute::Framing::kClose, 200, 1000, 0},
      {"chunked", HttpRoute::Framing::kChunked, 200, 1000, 300},
      {"created", HttpRoute::Framing::kContentLength, 201, 10, 0},
      {"empty", HttpRoute::Framing::kContentLength, 200, 0, 0},
  };
  HttpServer server;
  FetchLimits limits = Short();
  limits.max_bytes = 1000;  // the bodies of 1000 bytes are exactly at the cap
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRoute route;
    route.status = c.status;
    route.body = Bytes(c.size);
    route.framing = c.framing;
    route.trickle_bytes = c.trickle;
    server.Route("/ok", route);
    FetchResult r = Fetch(server.Url("/ok"), limits);
    ASSERT_TRUE(r.status.ok()) << r.status.message();
    EXPECT_EQ(r.body, route.body);
    EXPECT_EQ(r.http_status, c.status);
  }
}

TEST(FetchTest, EachFailingAnswerHasItsKindAndNoBody) {
  struct Case {
    const char* name;
    HttpRoute route;
    FetchFailure failure;
    long http_status;
    std::string in_message;
  };
  auto route = [](int status, std::string body, HttpRoute::Framing framing, long long announced) {
    HttpRoute r;
    r.status = status;
    r.body = std::move(body);
    r.framing = framing;
    r.announced_length = announced;
    return r;
  };
  using F = HttpRoute::Framing;
  HttpRoute chunked_big = route(200, Bytes(5000), F::kChunked, -1);
  chunked_big.trickle_bytes = 400;
  HttpRoute late = route(200, "late", F::kContentLength, -1);
  late.delay_ms = 2000;
  HttpRoute trickle = route(200, Bytes(200), F::kContentLength, -1);
  trickle.trickle_bytes = 10;
  trickle.trickle_ms = 100;
  const Case cases[] = {
      {"404", route(404, "<html>missing</html>", F::kContentLength, -1), FetchFailure::kHttpStatus,
       404, "HTTP 404"},
      {"500", route(500, "<html>oops</html>", F::kContentLength, -1), FetchFailure::kHttpStatus,
       500, "HTTP 500"},
      {"503 without length", route(503, "busy", F::kClose, -1), FetchFailure::kHttpStatus, 503,
       "HTTP 503"},
      {"too large by Content-Length", route(200, Bytes(5000), F::kContentLength, -1),
       FetchFailure::kTooLarge, 200, "5000 バイト"},
      {"a huge Content-Length, refused before the body",
       route(200, "x", F::kContentLength, 1000000000000LL), FetchFailure::kTooLarge, 200,
       "1000000000000 バイト"},
      {"too large, close-delimited", route(200, Bytes(5000), F::kClose, -1),
       FetchFailure::kTooLarge, 200, "上限 1000 バイト"},
      {"too large, chunked", chunked_big, FetchFailure::kTooLarge, 200, "上限 1000 バイト"},
      {"cut off before its Content-Length", route(200, Bytes(50), F::kContentLength, 100),
       FetchFailure::kOther, 200, "途中で切れました"},
      {"an answer later than the time-out", late, FetchFailure::kTimeout, 0, "時間内に"},
      {"a body slower than the time-out", trickle, FetchFailure::kTimeout, 200, "時間内に"},
  };
  HttpServer server;
  FetchLimits limits = Short();
  limits.max_bytes = 1000;
  limits.total_timeout_ms = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Route("/answer", c.route);
    Clock::time_point start = Clock::now();
    FetchResult r = Fetch(server.Url("/answer"), limits);
    EXPECT_LT(MsSince(start), 1500);
    EXPECT_EQ(r.failure, c.failure) << r.status.message();
    ASSERT_FALSE(r.status.ok());
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.http_status, c.http_status);
    EXPECT_TRUE(Contains(r.status.message(), c.in_message)) << r.status.message();
    // Every message names the URL.
    EXPECT_TRUE(Contains(r.status.message(), server.Url("/answer"))) << r.status.message();
  }
}

TEST(FetchTest, A404IsNotFoundAndOtherFailuresUnreadable) {
  HttpServer server;
  FetchResult missing = Fetch(server.Url("/nothing-here"), Short());
  EXPECT_EQ(missing.failure, FetchFailure::kHttpStatus);
  EXPECT_EQ(missing.status.kind(), ErrorKind::kNotFound);
  server.Serve("/broken", "", 500);
  EXPECT_EQ(Fetch(server.Url("/broken"), Short()).status.kind(), ErrorKind::kUnreadable);
  EXPECT_EQ(Fetch("ftp://127.0.0.1/x", Short()).status.kind(), ErrorKind::kInvalid);
}

TEST(FetchTest, FollowsRedirectsOnTheSameScheme) {
  HttpServer server;
  server.Serve("/b", "B");
  const int statuses[] = {301, 302, 303, 307, 308};
  for (int status : statuses) {
    SCOPED_TRACE(status);
    server.Redirect("/relative", "/b", status);
    server.Redirect("/absolute", server.Url("/b"), status);
    for (const char* from : {"/relative", "/absolute"}) {
      FetchResult r = Fetch(server.Url(from), Short());
      ASSERT_TRUE(r.status.ok()) << r.status.message();
      EXPECT_EQ(r.body, "B");
      EXPECT_EQ(r.http_status, 200);
      EXPECT_EQ(r.final_url, server.Url("/b"));
    }
  }
  // A chain of exactly max_redirects.
  server.Redirect("/1", "/2");
  server.Redirect("/2", "/3");
  server.Redirect("/3", "/b");
  FetchResult chain = Fetch(server.Url("/1"), Short());
  ASSERT_TRUE(chain.status.ok()) << chain.status.message();
  EXPECT_EQ(chain.body, "B");
}

TEST(FetchTest, RefusesRedirectsElsewhereAndLoops) {
  HttpServer server;
  server.Serve("/b", "B");
  struct Case {
    const char* name;
    std::string location;
    std::string in_message;
  };
  const Case cases[] = {
      {"a local file", "file:///etc/passwd", "file:///etc/passwd"},
      {"another scheme (http to https)",
       "https://127.0.0.1:" + std::to_string(server.port()) + "/b", "https://127.0.0.1"},
      {"ftp", "ftp://127.0.0.1/b", "ftp://"},
      {"credentials", "http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/b",
       "パスワード"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Redirect("/away", c.location);
    FetchResult r = Fetch(server.Url("/away"), Short());
    EXPECT_EQ(r.failure, FetchFailure::kRedirect) << r.status.message();
    EXPECT_TRUE(r.body.empty());
    EXPECT_TRUE(Contains(r.status.message(), c.in_message)) << r.status.message();
    EXPECT_FALSE(Contains(r.status.message(), "secret")) << r.status.message();
  }
  // None of the targets was asked for.
  EXPECT_EQ(server.Count("/b"), 0);

  // A loop stops after max_redirects: the first request and three more.
  server.Redirect("/loop", "/loop");
  FetchResult loop = Fetch(server.Url("/loop"), Short());
  EXPECT_EQ(loop.failure, FetchFailure::kRedirect);
  EXPECT_TRUE(Contains(loop.status.message(), "転送が多すぎます")) << loop.status.message();
  EXPECT_EQ(server.Count("/loop"), 4);

  FetchLimits none = Short();
  none.max_redirects = 0;
  server.Redirect("/once", "/b");
  EXPECT_EQ(Fetch(server.Url("/once"), none).failure, FetchFailure::kRedirect);
  EXPECT_EQ(server.Count("/b"), 0);

  // A redirect status without a Location is an answer like any other non-2xx.
  server.Serve("/nowhere", "", 302);
  FetchResult nowhere = Fetch(server.Url("/nowhere"), Short());
  EXPECT_EQ(nowhere.failure, FetchFailure::kHttpStatus);
  EXPECT_EQ(nowhere.http_status, 302);
}

TEST(FetchTest, RefusesUrlsThatAreNotPlainHttp) {
  HttpServer server;
  server.Serve("/ok", "ok");
  const std::string port = std::to_string(server.port());
  const std::string urls[] = {
      "",
      "127.0.0.1:" + port + "/ok",
      "/etc/passwd",
      "file:///etc/passwd",
      "ftp://127.0.0.1:" + port + "/ok",
      "javascript:alert(1)",
      "http://",
      "http://127.0.0.1:" + port + "/o k",
      "http://user:secret@127.0.0.1:" + port + "/ok",
      "http://user@127.0.0.1:" + port + "/ok",
      "https://:secret@127.0.0.1:" + port + "/ok",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    FetchResult r = Fetch(url, Short());
    EXPECT_EQ(r.failure, FetchFailure::kBadUrl) << r.status.message();
    EXPECT_FALSE(r.status.ok());
    EXPECT_FALSE(Contains(r.status.message(), "secret")) << r.status.message();
  }
  EXPECT_TRUE(server.Requests().empty());
  // The scheme's case does not matter.
  FetchResult upper = Fetch("HTTP://127.0.0.1:" + port + "/ok", Short());
  EXPECT_TRUE(upper.status.ok()) << upper.status.message();
}

TEST(FetchTest, NothingListeningIsAConnectFailure) {
  // A socket bound but not listening: its port refuses connections, and no
  // other program can take it meanwhile.
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  FetchResult r = Fetch(url, Short());
  close(fd);
  EXPECT_EQ(r.failure, FetchFailure::kConnect) << r.status.message();
  EXPECT_TRUE(Contains(r.status.message(), "127.0.0.1")) << r.status.message();
  EXPECT_TRUE(Contains(r.status.message(), "接続できません")) << r.status.message();
}

TEST(FetchTest, AHostThatDoesNotResolveIsAResolveFailure) {
  // ".invalid" never resolves (RFC 6761). Whether the resolver answers at
  // once or cannot be reached (no network), it is a resolve failure within
  // the connection's time-out.
  FetchLimits limits = Short();
  limits.connect_timeout_ms = 1500;
  Clock::time_point start = Clock::now();
  FetchResult r = Fetch("https://nonexistent.invalid/draws.json", limits);
  EXPECT_LT(MsSince(start), 2500);
  EXPECT_EQ(r.failure, FetchFailure::kResolve) << r.status.message();
  EXPECT_TRUE(Contains(r.status.message(), "nonexistent.invalid")) << r.status.message();
}

TEST(FetchTest, ReportsProgressUpToTheWholeBody) {
  HttpServer server;
  HttpRoute route;
  route.body = Bytes(40000);
  route.trickle_bytes = 10000;
  route.trickle_ms = 20;
  server.Route("/slowly", route);
  std::vector<std::pair<size_t, size_t>> calls;
  FetchResult r = Fetch(server.Url("/slowly"), Short(), [&](size_t received, size_t total) {
    calls.emplace_back(received, total);
    return true;
  });
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), std::make_pair(size_t{40000}, size_t{40000}));
  for (size_t i = 1; i < calls.size(); ++i) EXPECT_LE(calls[i - 1].first, calls[i].first);
}

TEST(FetchTest, ProgressReturningFalseCancels) {
  HttpServer server;
  HttpRoute route;
  route.body = Bytes(1000);
  route.trickle_bytes = 100;
  route.trickle_ms = 100;
  server.Route("/slowly", route);
  Clock::time_point start = Clock::now();
  FetchResult r =
      Fetch(server.Url("/slowly"), Short(), [](size_t received, size_t) { return received == 0; });
  EXPECT_LT(MsSince(start), 700);  // the whole body takes a second
  EXPECT_EQ(r.failure, FetchFailure::kCancelled) << r.status.message();
  EXPECT_TRUE(r.body.empty());
  EXPECT_TRUE(Contains(r.status.message(), "取り消しました")) << r.status.message();

  // At once, and by an exception (which must not cross libcurl).
  EXPECT_EQ(Fetch(server.Url("/slowly"), Short(), [](size_t, size_t) { return false; }).failure,
            FetchFailure::kCancelled);
  EXPECT_EQ(Fetch(server.Url("/slowly"), Short(),
                  [](size_t, size_t) -> bool { throw std::runtime_error("stop"); })
                .failure,
            FetchFailure::kCancelled);
}

TEST(FetchTest, RunsOnSeveralThreadsAtOnce) {
  HttpServer server;
  const std::string body = Bytes(20000);
  server.Serve("/data", body);
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) {
        FetchResult r = Fetch(server.Url("/data"), Short());
        if (r.status.ok() && r.body == body) ++good;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(good.load(), 20);
}

TEST(ReadSourceTest, ReadsALocalFile) {
  TempRoot root;
  const std::string path = root.path() + "/draws.json";
  testing::WriteBytes(path, "[1,2,3]");
  FetchResult r = ReadSource(path);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(r.body, "[1,2,3]");
  EXPECT_EQ(r.final_url, path);
  EXPECT_EQ(r.http_status, 0);

  // Up to the cap, not past it.
  FetchLimits limits;
  limits.max_bytes = 7;
  EXPECT_TRUE(ReadSource(path, limits).status.ok());
  limits.max_bytes = 6;
  FetchResult large = ReadSource(path, limits);
  EXPECT_EQ(large.failure, FetchFailure::kTooLarge);
  EXPECT_TRUE(large.body.empty());

  FetchResult cancelled = ReadSource(path, {}, [](size_t, size_t) { return false; });
  EXPECT_EQ(cancelled.failure, FetchFailure::kCancelled);
  EXPECT_TRUE(cancelled.body.empty());
}

TEST(ReadSourceTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
  TempRoot root;
  const std::string fifo = root.path() + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Clock::time_point start = Clock::now();
  FetchResult r = ReadSource(fifo);
  EXPECT_LT(MsSince(start), 1000);
  EXPECT_EQ(r.failure, FetchFailure::kOther);
  EXPECT_EQ(r.status.kind(), ErrorKind::kUnreadable);

  EXPECT_EQ(ReadSource(root.path()).failure, FetchFailure::kOther);  // a folder
  FetchResult missing = ReadSource(root.path() + "/none.json");
  EXPECT_EQ(missing.failure, FetchFailure::kOther);
  EXPECT_EQ(missing.status.kind(), ErrorKind::kNotFound);
}

TEST(ReadSourceTest, FetchesHttpAndRefusesEveryOtherScheme) {
  HttpServer server;
  server.Serve("/draws.csv", "1,123\n");
  FetchResult r = ReadSource(server.Url("/draws.csv"), Short());
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(r.body, "1,123\n");

  for (const char* source : {"", "file:///x", "FILE:///etc/passwd", "ftp://example.com/draws.csv",
                             "javascript:alert(1)", "data:text/plain,1", "ldap://example.com/"}) {
    SCOPED_TRACE(source);
    FetchResult refused = ReadSource(source, Short());
    EXPECT_EQ(refused.failure, FetchFailure::kBadUrl) << refused.status.message();
    EXPECT_EQ(refused.status.kind(), ErrorKind::kInvalid);
  }
  EXPECT_EQ(
      ReadSource("http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/draws.csv",
                 Short())
          .failure,
      FetchFailure::kBadUrl);
  EXPECT_EQ(server.Requests().size(), 1u);
}

// Runs a program found on PATH with stdin from /dev/null, stdout to out_file
// and stderr to /dev/null; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args, const std::string& out_file = "/dev/null") {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// The exit code of pid, waiting at most ms (then it is killed: -1).
int WaitFor(pid_t pid, int ms) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `openssl s_server -www` on 127.0.0.1 with a self-signed certificate for
// IP 127.0.0.1, made for the suite; it answers GET / with a status page.
class TlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempRoot;
    cert_ = root_->path() + "/cert.pem";
    const std::string key = root_->path() + "/key.pem";
    pid_t made =
        Spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
               "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert_, "-days",
               "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    ASSERT_GT(made, 0) << "openssl cannot be started";
    ASSERT_EQ(WaitFor(made, 10000), 0) << "openssl req failed";
    // Port 0: the system chooses, and s_server says which ("ACCEPT 127.0.0.1:PORT").
    const std::string out = root_->path() + "/s_server.out";
    server_ = Spawn(
        {"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", cert_, "-key", key, "-www"},
        out);
    ASSERT_GT(server_, 0) << "openssl s_server cannot be started";
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (port_ == 0 && Clock::now() < deadline) {
      std::string text = testing::ReadBytes(out);
      size_t accept = text.find("ACCEPT ");
      size_t end = text.find('\n', accept);
      if (accept != std::string::npos && end != std::string::npos) {
        size_t colon = text.rfind(':', end);
        port_ = std::atoi(text.substr(colon + 1, end - colon - 1).c_str());
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    ASSERT_GT(port_, 0) << "openssl s_server did not start: " << testing::ReadBytes(out);
  }
  static void TearDownTestSuite() {
    if (server_ > 0) {
      kill(server_, SIGKILL);
      waitpid(server_, nullptr, 0);
    }
    delete root_;
  }
  void SetUp() override {
    if (port_ == 0) GTEST_FAIL() << "no TLS server";
  }
  static std::string Url(const char* host) {
    return std::string("https://") + host + ":" + std::to_string(port_) + "/";
  }

  static inline TempRoot* root_ = nullptr;
  static inline std::string cert_;
  static inline pid_t server_ = -1;
  static inline int port_ = 0;
};

TEST_F(TlsTest, ASelfSignedCertificateIsRefused) {
  FetchResult r = Fetch(Url("127.0.0.1"), Short());
  EXPECT_EQ(r.failure, FetchFailure::kTls) << r.status.message();
  EXPECT_TRUE(Contains(r.status.message(), "証明書")) << r.status.message();
  EXPECT_TRUE(Contains(r.status.message(), Url("127.0.0.1"))) << r.status.message();
  EXPECT_TRUE(r.body.empty());
}

TEST_F(TlsTest, TheSameCertificateTrustedIsAccepted) {
  FetchLimits limits = Short();
  limits.ca_file = cert_;
  FetchResult r = Fetch(Url("127.0.0.1"), limits);
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(r.http_status, 200);
  EXPECT_TRUE(Contains(r.body, "<HTML>")) << r.body;
}

TEST_F(TlsTest, TheHostNameIsVerified) {
  // The certificate is for IP 127.0.0.1, not for the name "localhost".
  FetchLimits limits = Short();
  limits.ca_file = cert_;
  FetchResult r = Fetch(Url("localhost"), limits);
  EXPECT_EQ(r.failure, FetchFailure::kTls) << r.status.message();
}

TEST_F(TlsTest, AMissingCertificateFileIsATlsFailure) {
  FetchLimits limits = Short();
  limits.ca_file = root_->path() + "/none.pem";
  FetchResult r = Fetch(Url("127.0.0.1"), limits);
  EXPECT_EQ(r.failure, FetchFailure::kTls) << r.status.message();
  EXPECT_TRUE(Contains(r.status.message(), "none.pem")) << r.status.message();
}

}  // namespace
}  // namespace kav34::net
