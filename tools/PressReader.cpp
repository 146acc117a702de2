// Line parser for press files. ReadPresses validates the whole input before anything is used,
// so a bad line never leaves a partial result behind.
#include "tools/PressReader.h"

#include "tools/Escaped.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\r';
}
bool IsDigit(char C) {
  return std::isdigit(static_cast<unsigned char>(C)) != 0;
}
bool IsLetter(char C) {
  return std::isalpha(static_cast<unsigned char>(C)) != 0;
}

void SkipBlanks(const std::string& Text, size_t& Pos) {
  while (Pos < Text.size() && IsBlank(Text[Pos]))
    ++Pos;
}

// The offending text, shortened and with unprintable bytes escaped, for an error message.
std::string Quote(const std::string& Text) {
  constexpr size_t Shown = 40;
  return "'" + Escaped(Text.substr(0, Shown)) + (Text.size() > Shown ? "'..." : "'");
}

enum class TNumber { Ok, Missing, OutOfRange };

// Reads an optionally signed decimal integer at Pos into Value.
TNumber ReadInteger(const std::string& Text, size_t& Pos, int32_t& Value) {
  size_t P = Pos;
  const bool Negative = P < Text.size() && Text[P] == '-';
  if (P < Text.size() && (Text[P] == '-' || Text[P] == '+'))
    ++P;
  if (P >= Text.size() || !IsDigit(Text[P]))
    return TNumber::Missing;
  // The magnitude may reach 2^31 (the most negative 32-bit value); past that it stops growing.
  constexpr int64_t Limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  int64_t Magnitude = 0;
  bool TooLarge = false;
  for (; P < Text.size() && IsDigit(Text[P]); ++P) {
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

// What is wrong with a line that is not two numbers and a separator.
std::string ShapeProblem(const std::string& Text) {
  return "expected two integers 'X Y' or 'X,Y', got " + Quote(Text);
}

// Reads one coordinate at Pos; returns an empty string, or what is wrong with it.
std::string ReadCoordinate(const std::string& Text, size_t& Pos, int32_t& Value) {
  const size_t Start = Pos;
  const TNumber Got = ReadInteger(Text, Pos, Value);
  if (Got == TNumber::Missing)
    return ShapeProblem(Text);
  if (Got == TNumber::OutOfRange)
    return "number " + Quote(Text.substr(Start, Pos - Start)) + " is out of the 32-bit range";
  if (Pos < Text.size() && Text[Pos] == '.') {
    for (++Pos; Pos < Text.size() && IsDigit(Text[Pos]);)
      ++Pos;
    return "number " + Quote(Text.substr(Start, Pos - Start)) +
           " is a decimal: presses are whole pixels";
  }
  return {};
}

// Steps over what separates the two fields: blanks, a comma, or both; false when there is none.
bool SkipSeparator(const std::string& Text, size_t& Pos) {
  const size_t Start = Pos;
  SkipBlanks(Text, Pos);
  if (Pos < Text.size() && Text[Pos] == ',')
    ++Pos;
  SkipBlanks(Text, Pos);
  return Pos != Start;
}

// True when only blanks, or blanks and a '#' comment, follow Pos.
bool AtEndOfLine(const std::string& Text, size_t Pos) {
  SkipBlanks(Text, Pos);
  return Pos == Text.size() || Text[Pos] == '#';
}

// Parses one non-blank, non-comment line; returns an empty string or what is wrong with it.
std::string ParseLine(const std::string& Text, int32_t& X, int32_t& Y) {
  size_t Pos = 0;
  SkipBlanks(Text, Pos);
  if (std::string Problem = ReadCoordinate(Text, Pos, X); !Problem.empty())
    return Problem;
  if (!SkipSeparator(Text, Pos))
    return ShapeProblem(Text);
  if (std::string Problem = ReadCoordinate(Text, Pos, Y); !Problem.empty())
    return Problem;
  return AtEndOfLine(Text, Pos) ? std::string() : ShapeProblem(Text);
}

// Steps over a column name: a letter, then letters, digits or underscores.
bool SkipName(const std::string& Text, size_t& Pos) {
  if (Pos >= Text.size() || !IsLetter(Text[Pos]))
    return false;
  while (Pos < Text.size() && (IsLetter(Text[Pos]) || IsDigit(Text[Pos]) || Text[Pos] == '_'))
    ++Pos;
  return true;
}

// True for a line of two column names, such as "x,y" or "X Y".
bool IsColumnNames(const std::string& Text) {
  size_t Pos = 0;
  SkipBlanks(Text, Pos);
  return SkipName(Text, Pos) && SkipSeparator(Text, Pos) && SkipName(Text, Pos) &&
         AtEndOfLine(Text, Pos);
}

// The reason a read failed: the system's, when the exception carries it.
std::string ReasonOf(const std::system_error& Failure) {
  const std::error_category& Category = Failure.code().category();
  if (Category == std::generic_category() || Category == std::system_category())
    return std::strerror(Failure.code().value());
  return "read error";
}

} // namespace

TPressReader::TPressReader(std::istream& ASource, const std::string& ASourceName)
    : Source(*ASource.rdbuf()), SourceName(Escaped(ASourceName)), Held(64 * 1024) {}

bool TPressReader::Refill() {
  // Only what the source holds already is taken in bulk: a stream's next line may not have
  // arrived, and a caller answering each press must not wait for more than one line.
  HeldFrom = HeldTo = 0;
  const std::streamsize Ready = Source.in_avail();
  if (Ready > 0) {
    HeldTo = size_t(Source.sgetn(Held.data(), std::min(Ready, std::streamsize(Held.size()))));
    return HeldTo > 0;
  }
  const int C = Source.sbumpc();
  if (C == std::char_traits<char>::eof())
    return false;
  Held[0] = char(C);
  HeldTo = 1;
  return true;
}

TPressReader::TLine TPressReader::ReadLine(std::string& Text) {
  Text.clear();
  for (;;) {
    if (HeldFrom == HeldTo && !Refill())
      return Text.empty() ? TLine::End : TLine::Read;
    const char* From = Held.data() + HeldFrom;
    const size_t Count = HeldTo - HeldFrom;
    const char* End = static_cast<const char*>(std::memchr(From, '\n', Count));
    const size_t Run = End ? size_t(End - From) : Count;
    if (Text.size() + Run > MaxLineLength)
      return TLine::TooLong;
    Text.append(From, Run);
    HeldFrom += Run + (End ? 1 : 0);
    if (End)
      return TLine::Read;
  }
}

TPressReader::TResult TPressReader::Next(TPress& Press, std::string& Error) {
  std::string Text;
  try {
    for (TLine Got; (Got = ReadLine(Text)) != TLine::End;) {
      ++Line;
      if (Got == TLine::TooLong) {
        Error = SourceName + ":" + std::to_string(Line) + ": line longer than " +
                std::to_string(MaxLineLength) + " bytes";
        return TResult::Failed;
      }
      // A UTF-8 byte order mark may open the file, and a line of column names may head it.
      if (Line == 1 && Text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        Text.erase(0, 3);
      if (Line == 1 && IsColumnNames(Text))
        continue;
      size_t First = 0;
      SkipBlanks(Text, First);
      if (First == Text.size() || Text[First] == '#')
        continue;
      Press.Line = Line;
      if (const std::string Problem = ParseLine(Text, Press.X, Press.Y); !Problem.empty()) {
        Error = SourceName + ":" + std::to_string(Line) + ": " + Problem;
        return TResult::Failed;
      }
      return TResult::Press;
    }
  } catch (const std::system_error& Failure) {
    // The descriptor's and the file's buffers throw the system's reason for a failed read.
    Error = "cannot read '" + SourceName + "': " + ReasonOf(Failure);
    return TResult::Failed;
  }
  return TResult::End;
}

bool ReadPresses(std::istream& Source, const std::string& SourceName, std::vector<TPress>& Presses,
                 std::string& Error) {
  Presses.clear();
  TPressReader Reader(Source, SourceName);
  TPress Press{};
  TPressReader::TResult Got;
  while ((Got = Reader.Next(Press, Error)) == TPressReader::TResult::Press)
    Presses.push_back(Press);
  if (Got == TPressReader::TResult::Failed)
    Presses.clear();
  return Got == TPressReader::TResult::End;
}
