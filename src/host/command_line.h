#pragma once

#include <QString>
#include <optional>

// Handles the command line before any window exists. Help, the version, the
// history export and bad arguments need no display and leave the preference
// file alone, so they also work beside a running copy. Returns the exit code,
// or nullopt when the window should open.
std::optional<int> runCommandLine(int argc, char **argv);

// App's path: beside the program in the build tree, else in the private
// library folder of an installed tree, whatever its prefix.
QString appLibraryPath();
