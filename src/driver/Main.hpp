#pragma once
// The driver: banner, command line, program file, echo, run and closing text.
#include <string>
#include <string_view>

namespace Main {

// The name that heads fatal-error lines: argv[0] less everything up to its last '/'.
std::string_view programName(const char* argv0);

// The whole content of the program file; a file that cannot be opened or read is fatal
// (ModFatal::Fatal with the message the driver prints).
std::string readProgramFile(const std::string& path);

// The whole process; returns its exit status.
int run(int argc, char** argv);

}  // namespace Main
