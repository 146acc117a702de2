// Routes messages to the installed handler; with none installed they go to standard error, so a
// message is never lost silently.
#include "Dialogs.h"

#include <iostream>
#include <utility>

namespace {
TMessageHandler& CurrentHandler() {
  static TMessageHandler Handler;
  return Handler;
}
} // namespace

void ShowMessage(const std::string& Text) {
  if (CurrentHandler())
    CurrentHandler()(Text);
  else
    std::cerr << Text << '\n';
}

TMessageHandler SetMessageHandler(TMessageHandler Handler) {
  return std::exchange(CurrentHandler(), std::move(Handler));
}
