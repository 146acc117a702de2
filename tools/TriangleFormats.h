// The triangles of a build as text for people and for other tools: corner coordinates, indices
// into the distinct points in input order, an OFF mesh, or Triangle's .ele (with its .node).
#pragma once

#include "engine/Triangulation.h"
#include "tools/PressReader.h"

#include <ostream>
#include <string>
#include <vector>

enum class TTriangleFormat { Coords, Indices, Off, Ele };

// The format a --format value names; false when it names none.
bool TriangleFormatNamed(const std::string& Name, TTriangleFormat& Format);

// Writes the triangles of Engine's last build in Format, each with its corners in the build's
// order. InputOrder holds Engine's points in the order they were first pressed (Engine keeps
// them sorted by x); the indices count from 0 in that order.
void WriteTriangles(const TTriangulation& Engine, const std::vector<TPress>& InputOrder,
                    TTriangleFormat Format, std::ostream& Out);

// Writes the points of InputOrder as Triangle's .node file, the one --format ele refers to.
void WriteNodes(const std::vector<TPress>& InputOrder, std::ostream& Out);
