// The command-line front end: replays presses from a file or standard input through the engine
// and prints the caption text, and on request the triangles.
#pragma once

#include "engine/Triangulation.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// Writes the picture the window of outer size Width x Height would show of Engine's last build
// to the file Path; false with Error set when it cannot. The text outputs need none.
using TPictureWriter =
    std::function<bool(const TTriangulation& Engine, int32_t Width, int32_t Height,
                       const std::string& Path, std::string& Error)>;

// Runs the tool with Args (without the program name); returns the exit status: 0 on success,
// 2 on bad usage or bad input, in which case nothing is written to Out. Without WritePicture,
// --png is refused.
int RunDelaunayCli(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out,
                   std::ostream& Err, const TPictureWriter& WritePicture = {});
