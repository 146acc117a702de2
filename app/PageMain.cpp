// Entry of delaunay-demo in a browser: the window of the desktop program, with its presses kept
// in the page's address, so that the address can be shared as a link, and reloaded, with them.
#include "app/KeptPresses.h"
#include "app/Unit1.h"
#include "platform/BrowserPage.h"
#include "tools/PressLink.h"

namespace {

// The presses the address holds; none, with a line on the page, when it cannot be read.
std::vector<TPress> LinkedPresses() {
  std::vector<TPress> Presses;
  std::string Error;
  if (!ReadPressLink(PageFragment(), Presses, Error))
    ShowPageNotice("The presses in this address cannot be read (" + Error +
                   "), so the window starts without them.");
  return Presses;
}

} // namespace

int main(int, char** argv) {
  int Argc = 1;
  TApplication Application(Argc, argv);
  Application.CreateForm(Form1);
  // The presses handled, the opened ones first, are the address's after every press.
  static std::vector<TPress> Kept = LinkedPresses();
  KeepPresses(*Form1, [](int32_t X, int32_t Y) {
    Kept.push_back({X, Y, int32_t(Kept.size() + 1)});
    ReplacePageFragment(PressLinkFragment(Kept));
  });
  // The last press is clicked once the start is over, as a message box it may open can hold
  // a click only then; it is kept again as it is handled.
  if (!Kept.empty()) {
    const TPress Last = Kept.back();
    Kept.pop_back();
    AddPressesUnbuilt(*Form1, Kept);
    PressAfterStart(*Form1, Last.X, Last.Y);
  }
  return Application.Run();
}
