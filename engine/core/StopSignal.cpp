/*
 * Turns SIGTERM and SIGINT into a flag for the program to poll; the handler only stores to a
 * sig_atomic_t, which a signal handler may do.
 */
#include "engine/core/StopSignal.h"

#include <csignal>

namespace bb {

namespace {
volatile std::sig_atomic_t stopReceived = 0;

void OnStopSignal(int) {
    stopReceived = 1;
}
}  // namespace

void InstallStopSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopSignalReceived() {
    return stopReceived != 0;
}

}  // namespace bb
