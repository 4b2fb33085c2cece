#pragma once
// The process's standard streams as the running program sees them.
//
// Output is assembled line by line. A line is handed over whole, with its line feed, once it
// has been produced; a longer line is handed over in pieces of 8192 characters counted from
// its start, each piece once a character beyond it is produced. What has been handed over is
// written at once on a terminal, otherwise in blocks of 8192 as they fill; what has not can
// still be forgotten, which is what a fatal error in the middle of a line needs.
//
// A reader of standard output that went away ends the process by SIGPIPE, as filters end;
// any other failure to write it, or to read standard input, is a fatal error.
#include <cstddef>
#include <string>
#include <string_view>

namespace ModConsole {

class Console {
 public:
  Console(int outFd = 1, int inFd = 0);
  ~Console();  // writes what was handed over; a failure here has nobody left to tell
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

  // The process's last words: forgets the line being assembled, writes what was handed
  // over, then "<programName>: <message>" and a line feed on standard error. A failure to
  // write standard output here gets a line of its own first. Allocates nothing, never
  // throws, and leaves standard output alone once writing it has failed.
  void writeFatal(std::string_view programName, std::string_view message) noexcept;

 private:
  void handOver();
  void writeOrRaise(std::size_t size);
  int writeOut(std::size_t size) noexcept;
  bool readMore();

  int outFd_;
  int inFd_;
  bool terminal_;
  int outError_ = 0;  // errno of the first failed write; nothing is written after it
  // out_[0, handed_) is handed over and waits to be written; the rest is the piece being
  // assembled, never longer than one piece.
  std::string out_;
  std::size_t handed_ = 0;
  // in_[inPos_, end) is input read but not yet returned.
  std::string in_;
  std::size_t inPos_ = 0;
  bool inEnded_ = false;
};

// "name: operation: kind (description)", the form in which every failure of a file or a
// standard stream is reported; kind groups errno values the way a user thinks of them.
std::string fileFailure(std::string_view name, std::string_view operation, int err);

// Puts /dev/null on those of descriptors 0 to 2 that are closed, so that no file the
// process opens lands there, opened the wrong way round so that using it still fails.
void occupyClosedStandardStreams();

// Ends the process by SIGPIPE's default action, also when the signal was ignored or blocked.
[[noreturn]] void endByBrokenPipe();

}  // namespace ModConsole
