// The command-line front end: replays presses from a file or standard input through the engine
// and prints the caption text, and on request the triangles.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs the tool with Args (without the program name); returns the exit status: 0 on success,
// 2 on bad usage or bad input, in which case nothing is written to Out.
int RunDelaunayCli(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out,
                   std::ostream& Err);
