// The program's name from its arguments, the same in every implementation of the layer.
#include "platform/ProgramName.h"

std::string ProgramName(int Argc, char** Argv) {
  const std::string Whole = Argc > 0 && Argv[0] ? Argv[0] : "";
  return Whole.substr(Whole.find_last_of('/') + 1);
}
