// Reading the link of --from-link; the link format itself is PressLink's.
#include "tools/LinkedPresses.h"

#include "tools/Escaped.h"
#include "tools/PressLink.h"

#include <cerrno>
#include <cstring>
#include <fstream>

bool IsLinkText(const std::string& Link) {
  return Link.find('#') != std::string::npos || Link.find("://") != std::string::npos;
}

bool ReadLinkedPresses(const std::string& Link, std::istream& In, std::vector<TPress>& Presses,
                       std::string& Error) {
  const bool IsLink = IsLinkText(Link);
  std::string Text = Link;
  if (!IsLink) {
    std::ifstream File;
    if (Link != "-") {
      errno = 0;
      File.open(Link, std::ios::binary);
    }
    std::istream& Source = Link == "-" ? In : File;
    Text.clear();
    char Chunk[4096];
    // The last read comes up short and fails, yet gcount still counts its bytes: 5000 bytes arrive
    // as 4096, then 904, then 0, which ends the loop.
    while (Source.read(Chunk, sizeof Chunk) || Source.gcount() > 0)
      Text.append(Chunk, size_t(Source.gcount()));
    // A file that did not open fails its first read without reaching the end, so this test covers
    // opening too.
    if (!Source.eof() || Source.bad()) {
      Error = "cannot read '" + (Link == "-" ? std::string("<stdin>") : Escaped(Link)) +
              "': " + std::strerror(errno);
      return false;
    }
  }
  if (ReadPressLink(Text, Presses, Error))
    return true;
  // Error on the right still holds ReadPressLink's reason; a file's name is added to it, a link's
  // text is not.
  Error = "bad link" + (IsLink ? std::string() : " in '" + Escaped(Link) + "'") + ": " + Error;
  return false;
}
