// The program's name as its messages and boxes give it. Private to the platform.
#pragma once

#include <string>

// The last part of the path the program was started by (Argv[0]); empty without one.
std::string ProgramName(int Argc, char** Argv);
