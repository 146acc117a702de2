// The tool's picture files: the window's picture of a build, drawn off-screen and saved.
#pragma once

#include "engine/Triangulation.h"

#include <string>

// Draws Engine's last build as a window of outer size Width x Height shows it and writes it to
// Path as PNG; false with Error set when the file cannot be written.
bool WritePictureFile(const TTriangulation& Engine, int32_t Width, int32_t Height,
                      const std::string& Path, std::string& Error);
