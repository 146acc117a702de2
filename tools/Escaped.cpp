// Escaping of unprintable bytes as \xNN.
#include "tools/Escaped.h"

#include <cctype>

std::string Escaped(const std::string& Text) {
  static const char Hex[] = "0123456789abcdef";
  std::string Out;
  Out.reserve(Text.size());
  for (const char Byte : Text) {
    // isprint is undefined for negative values, which bytes from 0x80 up give where char is
    // signed. A newline comes out as \x0a.
    const unsigned char C = static_cast<unsigned char>(Byte);
    if (std::isprint(C)) {
      Out += Byte;
      continue;
    }
    Out += "\\x";
    Out += Hex[C >> 4];
    Out += Hex[C & 15];
  }
  return Out;
}
