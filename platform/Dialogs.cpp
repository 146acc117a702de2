// Routes messages to the installed handler; with none installed they go to standard error, so a
// message is never lost silently.
#include "Dialogs.h"

#include <utility>

namespace {
TMessageHook& CurrentHandler() {
  static TMessageHook Handler;
  return Handler;
}
} // namespace

void ShowMessage(const std::string& Text) {
  ReportMessage(CurrentHandler(), Text);
}

TMessageHook SetMessageHandler(TMessageHook Handler) {
  return std::exchange(CurrentHandler(), std::move(Handler));
}
