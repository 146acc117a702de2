// What a program built for a browser (platform/web/) has of its page beyond its windows: the
// page's address, lines of text on the page, and a press sent to a window once the program's
// start is over.
#pragma once

#include <cstdint>
#include <string>

class TForm;

// The address's fragment with its '#', or an empty string when it has none.
std::string PageFragment();
// Puts Fragment (with its '#') in place of the address's fragment, as the same history entry,
// so that the address can be shared or reloaded with it.
void ReplacePageFragment(const std::string& Fragment);
// Shows Text as a line on the page, above its windows' area.
void ShowPageNotice(const std::string& Text);
// A press of the left button at (X, Y) on Form's client area, handled as the page handles a
// click once the program's start has returned to the browser; until it has been handled, no
// click reaches a window. A message box it opens holds it as it holds a click.
void PressAfterStart(TForm& Form, int32_t X, int32_t Y);
