// The handlers do only what is safe in a signal handler: unlink(2) and write(2) from state kept
// in fixed buffers and atomics, then the default action of the same signal.
#include "tools/SignalCleanup.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace {

char TemporaryPath[PATH_MAX + 1];
std::atomic<bool> HasTemporary{false};
std::atomic<size_t> ProgressLength{0};

void EraseProgressLine() {
  size_t Left = ProgressLength.exchange(0);
  if (Left == 0)
    return;
  char Blank[64];
  std::memset(Blank, ' ', sizeof Blank);
  [[maybe_unused]] ssize_t Ignored = write(STDERR_FILENO, "\r", 1);
  for (size_t Part; Left > 0; Left -= Part)
    Ignored = write(STDERR_FILENO, Blank, Part = std::min(Left, sizeof Blank));
  Ignored = write(STDERR_FILENO, "\r", 1);
}

void CleanUpAndEnd(int Signal) {
  if (HasTemporary.exchange(false))
    unlink(TemporaryPath);
  EraseProgressLine();
  std::signal(Signal, SIG_DFL);
  raise(Signal);
}

} // namespace

void CleanUpOnSignals() {
  for (const int Signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    struct sigaction Current {};
    if (sigaction(Signal, nullptr, &Current) != 0 || Current.sa_handler == SIG_IGN)
      continue;
    struct sigaction Handler {};
    Handler.sa_handler = CleanUpAndEnd;
    sigfillset(&Handler.sa_mask);
    sigaction(Signal, &Handler, nullptr);
  }
}

void RemoveOnSignal(const std::string& Path) {
  HasTemporary = false;
  if (Path.size() >= sizeof TemporaryPath)
    return;
  std::memcpy(TemporaryPath, Path.c_str(), Path.size() + 1);
  HasTemporary = true;
}

void KeepTemporary() {
  HasTemporary = false;
}

void ProgressShownOnSignal(size_t Length) {
  ProgressLength = Length;
}
