#include "driver/Main.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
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

// Deep programs recurse deeply in the parser and in the actions; the parsing library
// measures the stack it runs on, so the work gets a thread with a large one.
constexpr std::size_t kStackSizes[] = {std::size_t{512} << 20, std::size_t{64} << 20};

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
      return "resource exhausted";
    case ELOOP:
    case ENAMETOOLONG:
    case EINVAL:
      return "invalid argument";
    default:
      return "failed";
  }
}

std::string fileFailure(const std::string& path, std::string_view operation, int err) {
  std::string message = path;
  message += ": ";
  message += operation;
  message += ": ";
  message += failureKind(err);
  message += " (";
  message += std::strerror(err);
  message += ")";
  return message;
}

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

void writeError(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(2, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
    } else if (!(n < 0 && errno == EINTR)) {
      return;
    }
  }
}

// Everything after the command line has been taken: file, echo, run, closing text.
struct Session {
  std::span<char* const> args;  // after the program's own name; at least one
  ModConsole::Console& console;
  std::optional<std::string> fatal;

  void run() noexcept {
    try {
      body();
    } catch (const ModFatal::Fatal& f) {
      fatal = f.message;
    } catch (const std::bad_alloc&) {
      fatal = "out of memory";
    } catch (const std::exception& e) {
      fatal = e.what();
    } catch (...) {
      fatal = "internal error";
    }
  }

  void body() {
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

void runOnLargeStack(Session& session) {
  for (std::size_t size : kStackSizes) {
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
  if (std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name;
}

std::string readProgramFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ModFatal::Fatal{fileFailure(path, "openFile", errno)};
  FileDescriptor file(fd);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    throw ModFatal::Fatal{path + ": openFile: inappropriate type (is a directory)"};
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
      throw ModFatal::Fatal{fileFailure(path, "read", errno)};
    }
  }
  text.resize(size);
  return text;
}

int run(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  const std::string_view name = programName(argc > 0 ? argv[0] : nullptr);
  ModConsole::Console console;
  for (std::string_view line : kBanner) console.writeLine(line);

  std::optional<std::string> fatal;
  if (argc < 2) {
    fatal = "index 0 is past the end of the argument list (the program file is missing)\n";
  } else {
    Session session{std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), console, {}};
    runOnLargeStack(session);
    fatal = std::move(session.fatal);
  }
  if (!fatal) return 0;

  console.dropLine();
  console.flush();
  std::string line(name);
  line += ": ";
  line += *fatal;
  line += '\n';
  writeError(line);
  return 1;
}

}  // namespace Main

int main(int argc, char** argv) { return Main::run(argc, argv); }
