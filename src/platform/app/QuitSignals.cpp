/*
 * The handler only sets a flag that the program polls, because little else may be done inside a
 * signal handler.
 */
#include "platform/app/QuitSignals.h"

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signal) {
    if (received) {
        // The signal is blocked while its handler runs, so the raised one takes its default
        // action, ending the process, as the handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    received = 1;
}

} // namespace

void InstallQuitSignals() {
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        return true;
    }();
    (void)installed;
}

bool QuitSignalReceived() { return received != 0; }

} // namespace engine
