// The address of the page a program runs in, and lines of text on that page beside its
// windows: for a program built for a browser only (platform/web/).
#pragma once

#include <string>

// The address's fragment with its '#', or an empty string when it has none.
std::string PageFragment();
// Puts Fragment (with its '#') in place of the address's fragment, as the same history entry,
// so that the address can be shared or reloaded with it.
void ReplacePageFragment(const std::string& Fragment);
// Shows Text as a line on the page, above its windows' area.
void ShowPageNotice(const std::string& Text);
