#include "driver/Main.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <span>

#include "core/ModConsole.hpp"
#include "core/ModFatal.hpp"
#include "core/ModMemory.hpp"
#include "driver/ModRun.hpp"

namespace Main {

namespace {

constexpr std::string_view kLine1 = "Modular Language written by Sarkanel, Veltro Group.";
constexpr std::string_view kBanner[] = {
    kLine1,
    "29/aug/2009  -       Kesta      - Codename:Moorwatch42",
    "Noutate:Operatorii logici SI &&, SAU || sunt implementati.",
    "Puteti sa scrieti serii lungi de SAU ori de SI acum. ",
    "Am definit si o instructiune alternativa generalizata.",
    "Cross compilat pe Linux. La adapost de virusi !",
};
constexpr std::string_view kClosingDate = "29/aug/2009  -      Kesta       - Codename:Moorwatch42";

// Deep programs recurse deeply in the parser and in the actions; the parsing facility
// measures the stack it runs on, so the work gets a thread with a large one: the largest,
// halving from kLargestStack down to kSmallestStack, that leaves as much address space
// again for the program's data.
constexpr std::size_t kSmallestStack = std::size_t{1} << 20;

#if defined(__SANITIZE_ADDRESS__)
#define KESTA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTA_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KESTA_ADDRESS_SANITIZER
// The sanitizer clears the poison of the frames an exception unwinds only up to 64 MiB
// deep; beyond that, stale poison would show as false stack overflows.
constexpr std::size_t kLargestStack = std::size_t{64} << 20;
#else
constexpr std::size_t kLargestStack = std::size_t{512} << 20;
#endif

// Its own line feed is deliberate: an empty line follows the report.
constexpr std::string_view kNoProgramFile =
    "index 0 is past the end of the argument list (the program file is missing)\n";

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { ::close(fd_); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Everything from the banner to the closing text.
struct Session {
  std::span<char* const> args;  // after the program's own name
  ModConsole::Console& console;
  std::optional<std::string> fatal;

  void run() noexcept {
    try {
      body();
    } catch (ModFatal::Fatal& f) {
      fatal = std::move(f.message);
    } catch (const std::bad_alloc&) {
      fatal = "out of memory";
    } catch (const std::exception& e) {
      fatal = e.what();
    } catch (...) {
      fatal = "internal error";
    }
  }

  void body() {
    for (std::string_view line : kBanner) console.writeLine(line);
    if (args.empty()) ModFatal::raise(std::string(kNoProgramFile));
    const std::string path = args[0];
    const std::string text = readProgramFile(path);
    console.put("Programul:");
    console.writeLine(path);
    console.writeLine(text);
    const bool showOutcome = args.size() >= 2;
    ModRun::OutcomeLine outcome = ModRun::runpcommand(text, showOutcome, console);
    if (showOutcome) {
      outcome.writeLine(console);
    } else {
      console.endLine();
    }
    console.endLine();
    console.writeLine("Programul a rulat ! ");
    console.writeLine(kLine1);
    console.put(KESTA_DOWNLOAD_ADDRESS);
    console.writeLine("  ");
    console.writeLine(kClosingDate);
    console.flush();
  }
};

void* runSession(void* session) {
  static_cast<Session*>(session)->run();
  return nullptr;
}

// Can twice size be mapped? Only the address space is asked about; nothing is committed.
bool roomFor(std::size_t size) {
  void* p = ::mmap(nullptr, 2 * size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  ::munmap(p, 2 * size);
  return true;
}

void runOnLargeStack(Session& session) {
  for (std::size_t size = kLargestStack; size >= kSmallestStack; size /= 2) {
    if (!roomFor(size)) continue;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) break;
    pthread_t thread;
    bool started = pthread_attr_setstacksize(&attr, size) == 0 &&
                   pthread_create(&thread, &attr, runSession, &session) == 0;
    pthread_attr_destroy(&attr);
    if (started) {
      pthread_join(thread, nullptr);
      return;
    }
  }
  session.run();  // no thread to be had: the process's own stack must do
}

}  // namespace

std::string_view programName(const char* argv0) {
  if (argv0 == nullptr) return "kesta";
  std::string_view name = argv0;
  // In "/usr/bin/kesta" the last slash is at index 8, so nine characters go and "kesta" is left.
  if (std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name;
}

std::string readProgramFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ModFatal::raise(ModConsole::fileFailure(path, "openFile", errno));
  FileDescriptor file(fd);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ModFatal::raise(ModConsole::fileFailure(path, "openFile", EISDIR));
  }
  // One read past the known size meets the end at once for a regular file.
  std::size_t capacity = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1
                                                               : std::size_t{64} << 10;
  std::string text(capacity, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == text.size()) text.resize(text.size() * 2);
    ssize_t n = ::read(fd, text.data() + size, text.size() - size);
    if (n > 0) {
      size += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ModFatal::raise(ModConsole::fileFailure(path, "read", errno));
    }
  }
  text.resize(size);
  return text;
}

int run(int argc, char** argv) {
  ModConsole::occupyClosedStandardStreams();
  const std::string_view name = programName(argc > 0 ? argv[0] : nullptr);
  ModConsole::Console console;
  ModMemory::GmpExhaustionEnding gmpEnding(console, name);
  const auto args = argc > 1 ? std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
                             : std::span<char* const>();
  Session session{args, console, {}};
  runOnLargeStack(session);
  if (!session.fatal) return 0;
  console.writeFatal(name, *session.fatal);
  return 1;
}

}  // namespace Main

int main(int argc, char** argv) { return Main::run(argc, argv); }
