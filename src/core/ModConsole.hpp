#pragma once
// The process's standard output and standard input as the running program sees them.
//
// Output is assembled line by line. A line is handed over whole, with its line feed, once it
// has been produced; a longer line is handed over in pieces of 8192 characters counted from
// its start, each piece once a character beyond it is produced. What has been handed over is
// written sooner or later (at once on a terminal, otherwise through a large buffer); what has
// not can still be forgotten, which is what a fatal error in the middle of a line needs.
#include <cstddef>
#include <string>
#include <string_view>

namespace ModConsole {

class Console {
 public:
  Console(int outFd = 1, int inFd = 0);
  ~Console();  // flushes what was handed over
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void put(std::string_view text);  // appends to the line being produced; a '\n' in text ends a line
  void put(char c);
  void endLine();                         // appends '\n': the line is handed over whole
  void writeLine(std::string_view text);  // put(text) then endLine()
  void dropLine();                        // forgets the part of the current line not yet handed over
  void flush();                           // writes to outFd everything handed over so far
  // One line of input without its '\n' (a CR stays); a last line without '\n' counts;
  // false at end of input.
  bool readLine(std::string& line);

 private:
  void handOver();
  void writeHandedOver();
  void writeAll(const char* data, std::size_t size);
  bool readMore();

  int outFd_;
  int inFd_;
  bool terminal_;
  bool outBroken_ = false;
  // out_[0, handed_) is handed over and waits to be written; the rest is the piece being
  // assembled, never longer than one piece.
  std::string out_;
  std::size_t handed_ = 0;
  // in_[inPos_, end) is input read but not yet returned.
  std::string in_;
  std::size_t inPos_ = 0;
  bool inEnded_ = false;
};

}  // namespace ModConsole
