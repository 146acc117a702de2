// The caption text that reports a build: shared by the window and the command-line tool.
#pragma once

#include "engine/Triangulation.h"

#include <string>

inline std::string CountsCaption(const TTriangulation& Engine) {
  return "Points: " + std::to_string(Engine.VertexCount()) +
         "  Triangles: " + std::to_string(Engine.TriangleCount);
}
