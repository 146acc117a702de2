// Starting Qt's application object, with one clear line instead of Qt's abort when no display
// can be opened. Private to the platform.
#pragma once

#include <QApplication>

#include <memory>

// The application object for Argc and Argv. When Qt cannot start its platform (no display, or
// one that cannot be reached), writes "<program>: needs a display to open its window (<why>)"
// to standard error and ends the process with status 1. Qt's messages are passed on for the
// rest of the run, but for notices the user has nothing to do about (XDG_RUNTIME_DIR not set).
std::unique_ptr<QApplication> StartQtApplication(int& Argc, char** Argv);
