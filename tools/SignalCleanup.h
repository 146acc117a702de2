// What a signal that ends the run must not leave behind: a temporary file being written beside
// its target, and the progress line on the terminal.
#pragma once

#include <cstddef>
#include <string>

// Installs the handlers of the signals that end a run (interrupt, termination, hang-up, quit,
// a closed pipe), except those the caller ignores; each cleans up and then ends the process by
// the same signal.
void CleanUpOnSignals();

// The temporary file that a signal removes, until KeepTemporary; one at a time.
void RemoveOnSignal(const std::string& Path);
void KeepTemporary();

// The length of the progress line now on the terminal's standard error (0: none), which a
// signal erases.
void ProgressShownOnSignal(size_t Length);
