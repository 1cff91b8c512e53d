#pragma once

// Drives the copy already running, over its interface on the session bus
// (io.github.borrittimer.Timer1), for the command line. Nothing is loaded
// beyond Qt's bus module: no window, no App library, no preference file.
enum class RemoteCommand { Toggle, Start, Pause, Reset, Status };

// Prints the status, as a line or as one JSON object, or nothing for an
// action. The exit code: 0 done, 1 when no copy runs or it did not
// answer, said in one line on standard error. Ends the process with that
// code rather than returning (see the definition).
[[noreturn]] void runRemoteCommand(RemoteCommand command, bool json);
