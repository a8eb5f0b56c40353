#pragma once
// What Zorvel does without a window: `--export-record FILE.csv [--child NAME]`, `--worksheet
// TOPIC[=COUNT] ... --output FILE.pdf` (printable sheets with their key), `--help` and
// `--version`. They need no display, so a script, a teacher's terminal over ssh or a CI run can
// use them.

#include <optional>

namespace zorvel {

// The exit code of the command the arguments ask for, or nullopt when they ask for the window:
// no arguments, or only those Qt's window takes (-platform, -style, ...). Called before any
// QApplication exists; a command makes only a QCoreApplication.
std::optional<int> runCommandLine(int& argc, char** argv);

}  // namespace zorvel
