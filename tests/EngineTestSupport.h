// Helpers shared by the engine tests: building an engine from presses, reading its triangles
// back as coordinates, and catching the messages it shows.
#pragma once

#include "engine/Triangulation.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TPixel {
  int32_t X;
  int32_t Y;
};

// A triangle by its corner coordinates, in the order V1, V2, V3.
using TCorners = std::array<int32_t, 6>;

// Adds the presses in order (no build).
template <class TEngine = TTriangulation>
std::unique_ptr<TEngine> EngineWith(const std::vector<TPixel>& Presses) {
  auto Engine = std::make_unique<TEngine>();
  for (const TPixel& P : Presses)
    Engine->AddVertex(P.X, P.Y);
  return Engine;
}

// The triangles of the last build, in list order.
inline std::vector<TCorners> CornersOf(const TTriangulation& Engine) {
  std::vector<TCorners> Result;
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    TCorners C;
    size_t K = 0;
    for (int32_t V : {T.V1, T.V2, T.V3}) {
      C[K++] = int32_t(Engine.Vertices[size_t(V)].X);
      C[K++] = int32_t(Engine.Vertices[size_t(V)].Y);
    }
    Result.push_back(C);
  }
  return Result;
}

// Collects the messages the engine shows while it lives, in place of any dialog.
class TMessageRecorder {
public:
  explicit TMessageRecorder(TTriangulation& AEngine)
      : Engine(AEngine),
        Previous(std::exchange(AEngine.OnFlatTriangle,
                               [this](const std::string& Text) { Messages.push_back(Text); })) {}
  ~TMessageRecorder() { Engine.OnFlatTriangle = Previous; }
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;

  std::vector<std::string> Messages;

private:
  TTriangulation& Engine;
  TMessageHook Previous;
};
