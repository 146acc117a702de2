// Delivery of a message through its hook.
#include "base/MessageHook.h"

#include <iostream>

void ReportMessage(const TMessageHook& Hook, const std::string& Text) {
  if (Hook)
    Hook(Text);
  else
    std::cerr << Text << '\n';
}
