// Recordings made whole when a signal ends the run (Ctrl-C as SIGINT, SIGTERM,
// SIGHUP): the handler finishes them, then does what was there before it.
#pragma once

#include <csignal>

namespace aula {

class Recording;

// Watches for the ending signals on the recording's behalf. The handlers are put in
// at the first call, after the display has put in its own, and pass the signal on.
void WatchSignalsFor(Recording* recording);
void StopWatchingSignalsFor(Recording* recording);

// Holds the ending signals back while it lives, so that a handler never finds a
// frame half written.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t before_;  // the mask to go back to: holds nest
};

}  // namespace aula
