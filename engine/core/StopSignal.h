#pragma once
// A request from outside the game to stop (SIGTERM from a service manager or `kill`, Ctrl+C as
// SIGINT). The running loop finishes its frame, saves and exits normally, in the window and in
// headless runs alike. Only the game binary installs the handlers; tests and tools keep the
// default behaviour of the signals.
namespace bb {

// Catches SIGTERM and SIGINT from now on. Call before the video starts: SDL then leaves them alone.
void InstallStopSignalHandlers();
// A stop signal has arrived since the handlers were installed.
bool StopSignalReceived();

}  // namespace bb
