// The checks of a run's outputs made before any work: every file can be written, none replaces
// the input or another output, and no binary picture goes to a terminal.
#pragma once

#include "tools/CliOptions.h"
#include "tools/DelaunayCli.h"

#include <string>

// What is wrong with the outputs Options asks for, or an empty string. Input is the file the
// presses are read from, when it is one.
std::string OutputProblem(const TCliOptions& Options, const TPictureFiles& Pictures,
                          const TFileId& Input, bool OutIsTerminal);
