// Writing the triangles of a build: the corners of each triangle by coordinates, or by their
// places in the input, found through a table from each point's pixel to its input index.
#include "tools/TriangleFormats.h"

#include "tools/PixelKey.h"

#include <unordered_map>

namespace {

// The pixel of one of the engine's points; they are whole pixels, stored as doubles.
int32_t PixelOf(double Coordinate) {
  return int32_t(Coordinate);
}

void WriteCoords(const TTriangulation& Engine, std::ostream& Out) {
  const auto Corner = [&Engine](int32_t V) {
    return std::to_string(PixelOf(Engine.Vertices[size_t(V)].X)) + ' ' +
           std::to_string(PixelOf(Engine.Vertices[size_t(V)].Y));
  };
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    Out << Corner(T.V1) << ' ' << Corner(T.V2) << ' ' << Corner(T.V3) << '\n';
  }
}

// For each of Engine's points (by its index in Engine), its 0-based index in InputOrder.
std::vector<int32_t> InputIndexOfVertices(const TTriangulation& Engine,
                                          const std::vector<TPress>& InputOrder) {
  std::unordered_map<uint64_t, int32_t> IndexOfPixel;
  IndexOfPixel.reserve(InputOrder.size());
  for (size_t I = 0; I < InputOrder.size(); ++I)
    IndexOfPixel.emplace(PixelKey(InputOrder[I].X, InputOrder[I].Y), int32_t(I));
  std::vector<int32_t> InputIndex(size_t(Engine.VertexCount()) + 1);
  for (int32_t V = 1; V <= Engine.VertexCount(); ++V) {
    const TVertex& P = Engine.Vertices[size_t(V)];
    InputIndex[size_t(V)] = IndexOfPixel.at(PixelKey(PixelOf(P.X), PixelOf(P.Y)));
  }
  return InputIndex;
}

// One line a triangle: its three input indices, after Prefix.
void WriteCornerIndices(const TTriangulation& Engine, const std::vector<TPress>& InputOrder,
                        const char* Prefix, std::ostream& Out) {
  const std::vector<int32_t> InputIndex = InputIndexOfVertices(Engine, InputOrder);
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    Out << Prefix << InputIndex[size_t(T.V1)] << ' ' << InputIndex[size_t(T.V2)] << ' '
        << InputIndex[size_t(T.V3)] << '\n';
  }
}

// Triangle's .ele: a header of the triangle count, three nodes a triangle and no attributes,
// then each triangle's number and its nodes, numbered from 1 as Triangle numbers them. Triangle
// takes y as growing upwards and lists corners counter-clockwise so, which is clockwise on the
// screen: the drawing order reversed.
void WriteEle(const TTriangulation& Engine, const std::vector<TPress>& InputOrder,
              std::ostream& Out) {
  const std::vector<int32_t> InputIndex = InputIndexOfVertices(Engine, InputOrder);
  Out << Engine.TriangleCount << " 3 0\n";
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    Out << I << ' ' << InputIndex[size_t(T.V1)] + 1 << ' ' << InputIndex[size_t(T.V3)] + 1 << ' '
        << InputIndex[size_t(T.V2)] + 1 << '\n';
  }
}

// The header gives the numbers of points and of triangles.
void WriteIndices(const TTriangulation& Engine, const std::vector<TPress>& InputOrder,
                  std::ostream& Out) {
  Out << InputOrder.size() << ' ' << Engine.TriangleCount << '\n';
  WriteCornerIndices(Engine, InputOrder, "", Out);
}

// OFF: the header, the counts of vertices, faces and edges (0: not given), the vertices in the
// plane z = 0, then the faces by their vertex count and indices.
void WriteOff(const TTriangulation& Engine, const std::vector<TPress>& InputOrder,
              std::ostream& Out) {
  Out << "OFF\n" << InputOrder.size() << ' ' << Engine.TriangleCount << " 0\n";
  for (const TPress& Point : InputOrder)
    Out << Point.X << ' ' << Point.Y << " 0\n";
  WriteCornerIndices(Engine, InputOrder, "3 ", Out);
}

} // namespace

bool TriangleFormatNamed(const std::string& Name, TTriangleFormat& Format) {
  const std::pair<const char*, TTriangleFormat> Names[] = {{"coords", TTriangleFormat::Coords},
                                                           {"indices", TTriangleFormat::Indices},
                                                           {"off", TTriangleFormat::Off},
                                                           {"ele", TTriangleFormat::Ele}};
  for (const auto& [Known, Value] : Names)
    if (Name == Known) {
      Format = Value;
      return true;
    }
  return false;
}

void WriteTriangles(const TTriangulation& Engine, const std::vector<TPress>& InputOrder,
                    TTriangleFormat Format, std::ostream& Out) {
  switch (Format) {
  case TTriangleFormat::Coords:
    return WriteCoords(Engine, Out);
  case TTriangleFormat::Indices:
    return WriteIndices(Engine, InputOrder, Out);
  case TTriangleFormat::Off:
    return WriteOff(Engine, InputOrder, Out);
  case TTriangleFormat::Ele:
    return WriteEle(Engine, InputOrder, Out);
  }
}

// Triangle's .node: a header of the point count, two dimensions, no attributes and no boundary
// markers, then each point's number from 1 and its coordinates.
void WriteNodes(const std::vector<TPress>& InputOrder, std::ostream& Out) {
  Out << InputOrder.size() << " 2 0 0\n";
  for (size_t I = 0; I < InputOrder.size(); ++I)
    Out << I + 1 << ' ' << InputOrder[I].X << ' ' << InputOrder[I].Y << '\n';
}
