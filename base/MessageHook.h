// How the core tells the user something without knowing how it is shown: whoever owns an engine
// installs a hook (a modal box in the window, a line on standard error in the tool, a recorder
// in the tests).
#pragma once

#include <functional>
#include <string>

using TMessageHook = std::function<void(const std::string& Text)>;

// Passes Text to Hook; with no hook installed it goes to standard error, so it is never lost.
void ReportMessage(const TMessageHook& Hook, const std::string& Text);
