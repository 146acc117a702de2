// How code tells the user something without knowing how it is shown, one hook for the engine and
// the platform layer alike: whoever owns an engine installs one (the platform's modal box in the
// window, a line on standard error in the tool, a recorder in the tests), and the platform's
// application installs its box as the destination of ShowMessage.
#pragma once

#include <functional>
#include <string>

using TMessageHook = std::function<void(const std::string& Text)>;

// Passes Text to Hook; with no hook installed it goes to standard error, so it is never lost.
void ReportMessage(const TMessageHook& Hook, const std::string& Text);
