// What each implementation of the layer runs the application on: its event loop (Qt's, or the
// browser's own) and the modal box that messages are shown in. Private to the platform.
#pragma once

#include <memory>
#include <string>

class TEventLoop {
public:
  virtual ~TEventLoop() = default;
  // Shows Text in a modal box titled with the program's name; returns once it has been closed.
  virtual void ShowModalBox(const std::string& Text) = 0;
  // Runs the loop, as TApplication::Run does.
  virtual int Run() = 0;
};

// This implementation's event loop, started for the program's arguments; Headless as
// TApplication takes it.
std::unique_ptr<TEventLoop> StartEventLoop(int& Argc, char** Argv, bool Headless);
