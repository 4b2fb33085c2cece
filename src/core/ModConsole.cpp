#include "core/ModConsole.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "core/ModFatal.hpp"

namespace ModConsole {

namespace {

constexpr std::size_t kPiece = 8192;
constexpr std::size_t kInChunk = 128 * 1024;

// Waits until fd is ready for the given poll event; false when it never will be.
bool waitFor(int fd, short event) {
  pollfd p{fd, event, 0};
  for (;;) {
    int r = ::poll(&p, 1, -1);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
}

// Writes all of data to fd; 0, or the errno of the failure that stopped it.
int writeAll(int fd, const char* data, std::size_t size) noexcept {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n == 0) {
      return EIO;  // no progress and no reason: retrying could spin for ever
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waitFor(fd, POLLOUT)) return errno;
    } else {
      return errno;
    }
  }
  return 0;
}

std::string_view failureKind(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return "does not exist";
    case EACCES:
    case EPERM:
    case EROFS:
      return "permission denied";
    case EISDIR:
      return "inappropriate type";
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "resource exhausted";
    case ELOOP:
    case ENAMETOOLONG:
    case EINVAL:
    case EBADF:
      return "invalid argument";
    case EIO:
      return "hardware fault";
    case ECONNRESET:
      return "resource vanished";
    default:
      return "failed";
  }
}

using FailureParts = std::array<std::string_view, 8>;

FailureParts failureParts(std::string_view name, std::string_view operation, int err) {
  // A directory is named in lower case, as the rest of the message is.
  std::string_view description = err == EISDIR ? "is a directory" : std::strerror(err);
  return {name, ": ", operation, ": ", failureKind(err), " (", description, ")"};
}

// Standard error is unbuffered: "<programName>: ", each part and a line feed go out as
// they come. A standard error that cannot be written is given up on; there is nowhere left
// to complain.
template <class Parts>
void writeErrorLine(std::string_view programName, const Parts& parts) noexcept {
  auto write = [](std::string_view part) { return writeAll(2, part.data(), part.size()) == 0; };
  if (!write(programName) || !write(": ")) return;
  for (std::string_view part : parts) {
    if (!write(part)) return;
  }
  write("\n");
}

}  // namespace

Console::Console(int outFd, int inFd) : outFd_(outFd), inFd_(inFd), terminal_(::isatty(outFd) == 1) {
  out_.reserve(2 * kPiece + 1);
}

Console::~Console() {
  if (handed_ > 0) writeOut(handed_);
}

void Console::put(char c) {
  if (c == '\n') {
    out_.push_back(c);
    handOver();
    return;
  }
  if (out_.size() - handed_ == kPiece) handOver();
  out_.push_back(c);
}

void Console::put(std::string_view text) {
  while (!text.empty()) {
    if (out_.size() - handed_ == kPiece) handOver();
    std::size_t n = std::min(text.size(), kPiece - (out_.size() - handed_));
    if (const void* nl = std::memchr(text.data(), '\n', n)) {
      std::size_t len = static_cast<const char*>(nl) - text.data() + 1;
      out_.append(text.data(), len);
      text.remove_prefix(len);
      handOver();
    } else {
      out_.append(text.data(), n);
      text.remove_prefix(n);
    }
  }
}

void Console::endLine() { put('\n'); }

void Console::writeLine(std::string_view text) {
  put(text);
  put('\n');
}

void Console::dropLine() { out_.resize(handed_); }

void Console::flush() {
  if (handed_ > 0) writeOrRaise(handed_);
}

void Console::handOver() {
  handed_ = out_.size();
  if (terminal_) {
    flush();
  } else if (handed_ >= kPiece) {
    // Less than a block waited before this piece, which is at most a block long.
    writeOrRaise(kPiece);
  }
}

void Console::writeOrRaise(std::size_t size) {
  if (int err = writeOut(size)) ModFatal::raise(fileFailure("<stdout>", "write", err));
}

// Writes out_[0, size) and forgets it; 0, or the errno of a failure first met here.
int Console::writeOut(std::size_t size) noexcept {
  int err = outError_ != 0 ? 0 : writeAll(outFd_, out_.data(), size);
  if (err == EPIPE) endByBrokenPipe();
  if (outError_ == 0) outError_ = err;
  out_.erase(0, size);
  handed_ -= size;
  return err;
}

bool Console::readLine(std::string& line) {
  std::size_t scanned = inPos_;  // no line feed in in_[inPos_, scanned)
  for (;;) {
    const char* base = in_.data();
    if (const void* nl = std::memchr(base + scanned, '\n', in_.size() - scanned)) {
      std::size_t end = static_cast<const char*>(nl) - base;
      line.assign(base + inPos_, end - inPos_);
      inPos_ = end + 1;
      return true;
    }
    scanned -= inPos_;
    in_.erase(0, inPos_);
    inPos_ = 0;
    std::size_t before = in_.size();
    if (!readMore()) {
      if (in_.empty()) return false;
      line.swap(in_);
      in_.clear();
      return true;
    }
    scanned = before;
  }
}

bool Console::readMore() {
  if (inEnded_) return false;
  // Whoever feeds the input may wait for what was printed so far.
  flush();
  std::size_t old = in_.size();
  in_.resize(old + kInChunk);
  for (;;) {
    ssize_t n = ::read(inFd_, in_.data() + old, kInChunk);
    if (n > 0) {
      in_.resize(old + static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(inFd_, POLLIN)) continue;
    const int err = errno;
    in_.resize(old);
    ModFatal::raise(fileFailure("<stdin>", "hGetLine", err));
  }
  in_.resize(old);
  inEnded_ = true;
  return false;
}

void Console::writeFatal(std::string_view programName, std::string_view message) noexcept {
  dropLine();
  const int err = handed_ > 0 ? writeOut(handed_) : 0;
  // Standard output is done with; a vanished reader of standard error must not turn this
  // ending into a kill.
  ::signal(SIGPIPE, SIG_IGN);
  if (err != 0) writeErrorLine(programName, failureParts("<stdout>", "write", err));
  writeErrorLine(programName, std::array{message});
}

std::string fileFailure(std::string_view name, std::string_view operation, int err) {
  std::string message;
  for (std::string_view part : failureParts(name, operation, err)) message += part;
  return message;
}

void occupyClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd, the ones below being open by now.
    ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
  }
}

void endByBrokenPipe() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGPIPE, &action, nullptr);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);  // a pending one is delivered here
  ::raise(SIGPIPE);
  ::_exit(128 + SIGPIPE);  // not reached: the default action ends the process
}

}  // namespace ModConsole
