// The modal message service: code that has to tell the user something calls ShowMessage; the
// window routes it to a modal box, the command-line tool and the tests route it elsewhere.
#pragma once

#include "base/MessageHook.h"

#include <string>

// Shows Text and returns once the user has dismissed it.
void ShowMessage(const std::string& Text);

// Installs Handler as the destination of ShowMessage and returns the one it replaces.
TMessageHook SetMessageHandler(TMessageHook Handler);
