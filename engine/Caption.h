// The caption text that reports a build: shared by the window and the command-line tool.
#pragma once

#include "engine/Triangulation.h"

#include <string>

inline std::string CountsCaption(int32_t Points, int32_t Triangles) {
  return "Points: " + std::to_string(Points) + "  Triangles: " + std::to_string(Triangles);
}

inline std::string CountsCaption(const TTriangulation& Engine) {
  return CountsCaption(Engine.VertexCount(), Engine.TriangleCount);
}
