// Reads mouse presses from text: one press a line, "X Y" or "X,Y" as decimal 32-bit integers,
// optionally followed by a '#' comment; blank lines and lines starting with '#' are skipped, and
// so is a first line of two column names ("x,y", "x y").
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct TPress {
  int32_t X;
  int32_t Y;
  int32_t Line; // 1-based line number in the source, for messages
};

// Reads the presses of one source in order, a line at a time, so that a caller may answer each
// press before the next line has arrived.
class TPressReader {
public:
  enum class TResult { Press, End, Failed };
  // A press line is two numbers and a comment: a longer line is refused as soon as it is this
  // long, without holding it all (an endless one never ends).
  static constexpr size_t MaxLineLength = 64 * 1024;

  TPressReader(std::istream& Source, const std::string& SourceName);
  // Reads up to the next press. Failed, with Error naming the source, the line and what is
  // wrong, on a bad or overlong line or when the source cannot be read.
  TResult Next(TPress& Press, std::string& Error);

private:
  enum class TLine { Read, End, TooLong };
  // Reads the next line without its newline; TooLong once it passes MaxLineLength.
  TLine ReadLine(std::string& Text);
  // Takes into Held what Source holds ready, or waits for one byte; false at the end.
  bool Refill();

  std::streambuf& Source; // read directly, so that a failed read's reason comes through
  std::string SourceName; // escaped for messages
  int32_t Line = 0;
  // Bytes taken from Source and not yet read: Held[HeldFrom .. HeldTo).
  std::vector<char> Held;
  size_t HeldFrom = 0, HeldTo = 0;
};

// Reads every press of Source. On a bad line returns false with Error naming SourceName, the
// line number and what is wrong; Presses then holds nothing.
bool ReadPresses(std::istream& Source, const std::string& SourceName, std::vector<TPress>& Presses,
                 std::string& Error);
