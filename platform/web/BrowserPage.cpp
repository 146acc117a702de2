// The page's address, notices and late presses, over the page's side of the platform (Page.js).
#include "platform/BrowserPage.h"
#include "platform/web/Page.h"

#include <cstdlib>
#include <memory>

std::string PageFragment() {
  const std::unique_ptr<char, decltype(&std::free)> Text(PageGetFragment(), &std::free);
  return Text.get();
}

void ReplacePageFragment(const std::string& Fragment) {
  PageSetFragment(Fragment.c_str());
}

void ShowPageNotice(const std::string& Text) {
  PageAddNotice(Text.c_str());
}

void PressAfterStart(TForm& Form, int32_t X, int32_t Y) {
  PagePressAfterStart(&Form, X, Y);
}
