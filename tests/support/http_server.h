// A small HTTP/1.1 server on 127.0.0.1 for tests of downloads: it listens
// on a port the system chooses, answers on a thread of its own with the
// routes the test gives (a status, headers, a body; a redirect; a delay
// before the answer; a body that trickles in; a body framed by
// Content-Length, by the connection's close or in chunks; a Content-Length
// that lies) and records every request. One connection at a time, each
// closed after its answer ("Connection: close"). Every wait is bounded
// (kIoWaitMs at most for the client) and ends at once when the server is
// destroyed or the client goes away, so no test hangs on it.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace kav34::testing {

struct HttpRoute {
  int status = 200;
  std::string body;
  // Added to the answer as "name: value" lines.
  std::vector<std::pair<std::string, std::string>> headers;
  // Sent as Location when not empty: a redirect (give a 3xx status).
  std::string location;
  // How the end of the body is told.
  enum class Framing {
    kContentLength,  // "Content-Length: N"
    kClose,          // no length: the body ends when the server closes
    kChunked,        // "Transfer-Encoding: chunked"
  };
  Framing framing = Framing::kContentLength;
  // >= 0: this Content-Length instead of the body's size (a body cut off
  // when larger, a huge announced size when the body is small).
  long long announced_length = -1;
  int delay_ms = 0;  // wait this long after the request, before the answer
  // > 0: the body goes in pieces of this many bytes, trickle_ms before each.
  size_t trickle_bytes = 0;
  int trickle_ms = 0;
};

struct HttpRequest {
  std::string method;
  std::string target;  // the path and query as sent ("/a?b=1")
  std::string head;    // the request line and the header lines as received
  // A header's value (the name in any case), or an empty text.
  std::string Header(std::string_view name) const;
};

class HttpServer {
 public:
  // The longest the server waits for a client to send or take bytes.
  static constexpr int kIoWaitMs = 5000;

  // Listens at once (a test failure when it cannot).
  HttpServer();
  // Stops the thread, ending any answer under way.
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Answers requests for target (the path and query, exactly) with route;
  // may be called while the server runs. Other targets get a 404.
  void Route(const std::string& target, HttpRoute route);
  // Shorthands: a 200 with body; a redirect (302) to location.
  void Serve(const std::string& target, std::string body, int status = 200);
  void Redirect(const std::string& target, std::string location, int status = 302);

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by target.
  std::string Url(std::string_view target) const;

  // Every request received so far, in order.
  std::vector<HttpRequest> Requests() const;
  // How many requests asked for target.
  int Count(std::string_view target) const;
  // Every byte sent so far (the answers' status lines and headers included).
  size_t BytesSent() const { return bytes_sent_; }

 private:
  void Loop();
  void Answer(int fd);
  bool Send(int fd, std::string_view bytes);
  bool Pause(int fd, int ms);

  mutable std::mutex mutex_;
  std::map<std::string, HttpRoute> routes_;
  std::vector<HttpRequest> requests_;
  int listen_fd_ = -1;
  int stop_read_ = -1;
  int stop_write_ = -1;
  int port_ = 0;
  std::atomic<size_t> bytes_sent_{0};
  std::thread thread_;
};

}  // namespace kav34::testing
