// Fuzzes the press file reader: any bytes are either read as presses or refused with one error
// that names the source and the line, and never both.
#include "tools/PressReader.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  std::istringstream Source(Text);
  std::vector<TPress> Presses;
  std::string Error;
  const bool Read = ReadPresses(Source, "input", Presses, Error);
  if (Read != Error.empty())
    std::abort(); // success with an error, or a failure without one
  if (!Read && (!Presses.empty() || Error.rfind("input:", 0) != 0))
    std::abort(); // a partial result, or an error that does not say where
  for (size_t I = 1; I < Presses.size(); ++I)
    if (Presses[I].Line <= Presses[I - 1].Line)
      std::abort(); // presses out of line order
  return 0;
}
