#include "core/ModConsole.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ModConsole {

namespace {

constexpr std::size_t kPiece = 8192;
// Handed-over output is written in blocks of at least this size when not on a terminal.
constexpr std::size_t kOutBlock = 64 * 1024;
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

}  // namespace

Console::Console(int outFd, int inFd) : outFd_(outFd), inFd_(inFd), terminal_(::isatty(outFd) == 1) {
  out_.reserve(kOutBlock + kPiece + 1);
}

Console::~Console() { flush(); }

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
  if (handed_ > 0) writeHandedOver();
}

void Console::handOver() {
  handed_ = out_.size();
  if (terminal_ || handed_ >= kOutBlock) writeHandedOver();
}

void Console::writeHandedOver() {
  writeAll(out_.data(), handed_);
  out_.erase(0, handed_);
  handed_ = 0;
}

void Console::writeAll(const char* data, std::size_t size) {
  // A reader that went away (or any other write failure) silences the output for good;
  // the program itself goes on.
  while (size > 0 && !outBroken_) {
    ssize_t n = ::write(outFd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      outBroken_ = !waitFor(outFd_, POLLOUT);
    } else {
      outBroken_ = true;
    }
  }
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
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(inFd_, POLLIN)) continue;
    // End of input; a read error counts as one too.
    in_.resize(old);
    inEnded_ = true;
    return false;
  }
}

}  // namespace ModConsole
