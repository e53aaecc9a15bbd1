/*
 * Runs a loopback HTTP/1.1 server on its own thread for tests. Routes map an exact request target
 * to a canned answer, and the answer's shape can be set: status, location, extra headers, framing,
 * a false length, a delay, or a trickle of small pieces. Routes and the request log are shared
 * with the test thread under mutex_. Loop serves one connection at a time, so a delayed answer
 * holds up the next client. A byte written to the stop pipe ends every wait so the destructor can
 * join.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace kav34::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Caps the head a client may send. The check comes before each read, so the head can pass this cap
// by at most one buffer.
constexpr size_t kMaxHeadBytes = 64 * 1024;

// Clamped to 0 because a negative poll timeout would mean waiting forever.
int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Any status not listed gets the reason phrase "Status".
const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// Lowercase hex, as chunk sizes are written: 26 becomes "1a".
std::string Hex(size_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%zx", n);
  return text;
}

}  // namespace

// Skips the request line and matches names case-insensitively over ASCII. A missing header and an
// empty value both return "".
std::string HttpRequest::Header(std::string_view name) const {
  size_t pos = head.find("\r\n");
  while (pos != std::string::npos && pos + 2 < head.size()) {
    size_t start = pos + 2;
    size_t end = head.find("\r\n", start);
    if (end == std::string::npos) end = head.size();
    std::string_view line(head.data() + start, end - start);
    size_t colon = line.find(':');
    // The colon must come exactly where the name ends, so "Host" does not match a "Hostname:"
    // line.
    if (colon == name.size()) {
      bool same = true;
      for (size_t i = 0; i < colon && same; ++i) same = Lower(line[i]) == Lower(name[i]);
      if (same) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
          value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
          value.remove_suffix(1);
        return std::string(value);
      }
    }
    pos = end;
  }
  return {};
}

HttpServer::HttpServer() {
  int pipe_fds[2];
  // If the pipe cannot be made, no socket or thread is set up.
  if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    ADD_FAILURE() << "pipe2: " << errno;
    return;
  }
  stop_read_ = pipe_fds[0];
  stop_write_ = pipe_fds[1];
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes the kernel choose a free port, which getsockname then reads back into port_.
  address.sin_port = 0;
  socklen_t size = sizeof address;
  // On failure no thread starts, and the destructor closes whatever descriptors were opened.
  if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listen_fd_, 64) != 0 ||
      getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ADD_FAILURE() << "the test HTTP server cannot listen: " << errno;
    return;
  }
  port_ = ntohs(address.sin_port);
  // The thread starts last, after every descriptor Loop uses has been set.
  thread_ = std::thread([this] { Loop(); });
}

HttpServer::~HttpServer() {
  // No stop byte is written if the pipe never opened, and then no thread exists to stop.
  if (stop_write_ >= 0) {
    char byte = 's';
    // The pipe stays readable from now on: every wait of the thread ends.
    (void)!write(stop_write_, &byte, 1);
  }
  if (thread_.joinable()) thread_.join();
  for (int fd : {listen_fd_, stop_read_, stop_write_}) {
    if (fd >= 0) close(fd);
  }
}

void HttpServer::Route(const std::string& target, HttpRoute route) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A later route for the same target replaces the earlier one. Tests may do this while the thread
  // is answering, because Answer works on its own copy.
  routes_[target] = std::move(route);
}

void HttpServer::Serve(const std::string& target, std::string body, int status) {
  HttpRoute route;
  route.status = status;
  route.body = std::move(body);
  Route(target, std::move(route));
}

void HttpServer::Redirect(const std::string& target, std::string location, int status) {
  HttpRoute route;
  route.status = status;
  route.location = std::move(location);
  Route(target, std::move(route));
}

std::string HttpServer::Url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

std::vector<HttpRequest> HttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int HttpServer::Count(std::string_view target) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  // Matches the target exactly, query string included.
  for (const HttpRequest& request : requests_) count += request.target == target;
  return count;
}

void HttpServer::Loop() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {stop_read_, POLLIN, 0}};
    // Blocks until a client connects or the stop pipe turns readable.
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Stopping wins over a pending connection, which is then never accepted.
    if (fds[1].revents != 0) return;
    // Non-blocking, so a client gone before accept only sends the loop back to poll.
    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    Answer(fd);
    close(fd);
  }
}

// Waits ms, reading (and dropping) what the client sends; false when the
// client closed the connection or the server is stopping.
bool HttpServer::Pause(int fd, int ms) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // The deadline is fixed up front, so interrupted polls and reads do not lengthen the pause.
    int left = MsLeft(deadline);
    if (left == 0) return true;
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop_read_, POLLIN, 0}};
    int ready = poll(fds, 2, left);
    if (ready < 0 && errno != EINTR) return false;
    if (fds[1].revents != 0) return false;
    if (fds[0].revents != 0) {
      char buffer[4096];
      // Reading drains what the client sends, which also lets a close show up as a zero-byte read.
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return false;
    }
  }
}

// Sends all bytes; false when the client stopped taking them (closed, or
// nothing taken for kIoWaitMs) or the server is stopping.
bool HttpServer::Send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a closed client show up as an error rather than SIGPIPE. bytes_sent_
    // keeps counting across connections.
    ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      bytes_sent_ += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd fds[2] = {{fd, POLLOUT, 0}, {stop_read_, POLLIN, 0}};
    // kIoWaitMs is waited only while the socket buffer is full, and it starts again after each
    // piece taken.
    int ready = poll(fds, 2, kIoWaitMs);
    if (ready <= 0 || fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLHUP)) != 0)
      return false;
  }
  return true;
}

void HttpServer::Answer(int fd) {
  // The request's head, until its empty line.
  std::string head;
  // One deadline covers the whole head, however many reads it takes.
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kIoWaitMs);
  while (head.find("\r\n\r\n") == std::string::npos) {
    // An over-long head closes the connection without an answer and without logging a request.
    if (head.size() > kMaxHeadBytes) return;
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop_read_, POLLIN, 0}};
    int left = MsLeft(deadline);
    if (left == 0) return;
    int ready = poll(fds, 2, left);
    if (ready < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
    if (fds[0].revents == 0) continue;
    char buffer[4096];
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n == 0) return;
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return;
    }
    head.append(buffer, static_cast<size_t>(n));
  }
  // Anything after the empty line, such as a body, is dropped.
  head.resize(head.find("\r\n\r\n"));

  HttpRequest request;
  request.head = head;
  size_t space = head.find(' ');
  // The method ends at the first space and the target at the second. A request line without two
  // spaces gets no answer and is not logged.
  size_t second = space == std::string::npos ? space : head.find(' ', space + 1);
  if (second == std::string::npos) return;
  request.method = head.substr(0, space);
  request.target = head.substr(space + 1, second - space - 1);

  HttpRoute route;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Logged before routing, so unknown targets are counted too.
    requests_.push_back(request);
    auto found = routes_.find(request.target);
    if (found != routes_.end()) {
      // Copied under the lock so Route can change the table while this answer is sent.
      route = found->second;
    } else {
      // An unknown target gets a 404 whose body names the target.
      route.status = 404;
      route.body = "no route for " + request.target + "\n";
    }
  }

  // A client that closes during the delay, or a server stop, ends the answer before any byte is
  // sent.
  if (route.delay_ms > 0 && !Pause(fd, route.delay_ms)) return;
  std::string out = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                    "\r\nConnection: close\r\n";
  switch (route.framing) {
    case HttpRoute::Framing::kContentLength:
      // An announced length above the body's size leaves the client short of bytes when the
      // connection closes; kClose sends no length, so the body ends at the close.
      out +=
          "Content-Length: " +
          std::to_string(route.announced_length >= 0 ? route.announced_length
                                                     : static_cast<long long>(route.body.size())) +
          "\r\n";
      break;
    case HttpRoute::Framing::kChunked:
      out += "Transfer-Encoding: chunked\r\n";
      break;
    case HttpRoute::Framing::kClose:
      break;
  }
  // The Location header appears only when the route sets one, and the route's own headers follow
  // in its order.
  if (!route.location.empty()) out += "Location: " + route.location + "\r\n";
  for (const auto& [name, value] : route.headers) out += name + ": " + value + "\r\n";
  out += "\r\n";
  if (!Send(fd, out)) return;

  std::string_view body = route.body;
  // A Content-Length below the body's size cuts the body there.
  if (route.framing == HttpRoute::Framing::kContentLength && route.announced_length >= 0 &&
      static_cast<size_t>(route.announced_length) < body.size()) {
    body = body.substr(0, static_cast<size_t>(route.announced_length));
  }
  // With trickle_bytes 3, "abcdefg" goes out as "abc", "def" and "g", with a pause before each
  // piece when trickle_ms is set.
  size_t piece = route.trickle_bytes > 0 ? route.trickle_bytes : body.size();
  while (!body.empty()) {
    if (route.trickle_bytes > 0 && route.trickle_ms > 0 && !Pause(fd, route.trickle_ms)) return;
    std::string_view part = body.substr(0, piece);
    body.remove_prefix(part.size());
    // In chunked framing each piece becomes its own chunk: its hex size, CRLF, the bytes, then
    // CRLF.
    bool sent = route.framing == HttpRoute::Framing::kChunked
                    ? Send(fd, Hex(part.size()) + "\r\n" + std::string(part) + "\r\n")
                    : Send(fd, part);
    if (!sent) return;
  }
  // The zero-size chunk and empty line end a chunked body.
  if (route.framing == HttpRoute::Framing::kChunked && !Send(fd, "0\r\n\r\n")) return;
  // An orderly close: say the answer is over and let the client close first
  // (closing with its bytes unread would reset the connection).
  shutdown(fd, SHUT_WR);
  (void)Pause(fd, kIoWaitMs);
}

}  // namespace kav34::testing
