// Line parser for press files. Whole input is validated before anything is used, so a bad line
// never leaves a partial result behind.
#include "tools/PressReader.h"

#include <cctype>
#include <limits>

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r'; }

void SkipBlanks(const std::string& Text, size_t& Pos) {
  while (Pos < Text.size() && IsBlank(Text[Pos]))
    ++Pos;
}

// The offending text, shortened and with unprintable bytes escaped, for an error message.
std::string Quote(const std::string& Text) {
  constexpr size_t Shown = 40;
  std::string Out = "'";
  for (size_t I = 0; I < Text.size() && I < Shown; ++I) {
    const unsigned char C = static_cast<unsigned char>(Text[I]);
    if (std::isprint(C)) {
      Out += char(C);
    } else {
      static const char Hex[] = "0123456789abcdef";
      Out += "\\x";
      Out += Hex[C >> 4];
      Out += Hex[C & 15];
    }
  }
  Out += Text.size() > Shown ? "'..." : "'";
  return Out;
}

enum class TNumber { Ok, Missing, OutOfRange };

// Reads an optionally signed decimal integer at Pos into Value.
TNumber ReadInteger(const std::string& Text, size_t& Pos, int32_t& Value) {
  size_t P = Pos;
  const bool Negative = P < Text.size() && Text[P] == '-';
  if (P < Text.size() && (Text[P] == '-' || Text[P] == '+'))
    ++P;
  if (P >= Text.size() || !std::isdigit(static_cast<unsigned char>(Text[P])))
    return TNumber::Missing;
  // The magnitude may reach 2^31 (the most negative 32-bit value); past that it stops growing.
  constexpr int64_t Limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  int64_t Magnitude = 0;
  bool TooLarge = false;
  for (; P < Text.size() && std::isdigit(static_cast<unsigned char>(Text[P])); ++P) {
    if (!TooLarge) {
      Magnitude = Magnitude * 10 + (Text[P] - '0');
      TooLarge = Magnitude > Limit;
    }
  }
  Pos = P;
  if (TooLarge || (!Negative && Magnitude == Limit))
    return TNumber::OutOfRange;
  const int64_t Signed = Negative ? -Magnitude : Magnitude;
  Value = int32_t(Signed);
  return TNumber::Ok;
}

// Parses one non-blank, non-comment line; returns an empty string or what is wrong with it.
std::string ParseLine(const std::string& Text, int32_t& X, int32_t& Y) {
  const std::string Shape = "expected two integers 'X Y' or 'X,Y', got " + Quote(Text);
  size_t Pos = 0;
  SkipBlanks(Text, Pos);
  const size_t XStart = Pos;
  TNumber Got = ReadInteger(Text, Pos, X);
  if (Got == TNumber::OutOfRange)
    return "number " + Quote(Text.substr(XStart, Pos - XStart)) + " is out of the 32-bit range";
  if (Got == TNumber::Missing)
    return Shape;
  const size_t SeparatorStart = Pos;
  SkipBlanks(Text, Pos);
  if (Pos < Text.size() && Text[Pos] == ',')
    ++Pos;
  SkipBlanks(Text, Pos);
  if (Pos == SeparatorStart)
    return Shape;
  const size_t YStart = Pos;
  Got = ReadInteger(Text, Pos, Y);
  if (Got == TNumber::OutOfRange)
    return "number " + Quote(Text.substr(YStart, Pos - YStart)) + " is out of the 32-bit range";
  if (Got == TNumber::Missing)
    return Shape;
  SkipBlanks(Text, Pos);
  return Pos == Text.size() ? std::string() : Shape;
}

} // namespace

bool ReadPresses(std::istream& Source, const std::string& SourceName, std::vector<TPress>& Presses,
                 std::string& Error) {
  Presses.clear();
  std::string Text;
  for (int32_t Line = 1; std::getline(Source, Text); ++Line) {
    // A UTF-8 byte order mark may open the file.
    if (Line == 1 && Text.compare(0, 3, "\xEF\xBB\xBF") == 0)
      Text.erase(0, 3);
    size_t First = 0;
    SkipBlanks(Text, First);
    if (First == Text.size() || Text[First] == '#')
      continue;
    TPress Press{0, 0, Line};
    const std::string Problem = ParseLine(Text, Press.X, Press.Y);
    if (!Problem.empty()) {
      Error = SourceName + ":" + std::to_string(Line) + ": " + Problem;
      Presses.clear();
      return false;
    }
    Presses.push_back(Press);
  }
  return true;
}
