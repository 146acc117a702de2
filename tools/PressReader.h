// Reads mouse presses from text: one press a line, "X Y" or "X,Y" as decimal 32-bit integers;
// blank lines and lines starting with '#' are skipped.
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

// Reads every press of Source. On a bad line returns false with Error naming SourceName, the
// line number and what is wrong; Presses then holds nothing.
bool ReadPresses(std::istream& Source, const std::string& SourceName, std::vector<TPress>& Presses,
                 std::string& Error);
