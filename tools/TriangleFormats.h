// The triangles of a build as text for people and for other tools: corner coordinates, indices
// into the distinct points in input order (as qhull's 'i' or Triangle's .ele), or an OFF mesh.
#pragma once

#include "engine/Triangulation.h"
#include "tools/PressReader.h"

#include <ostream>
#include <string>
#include <vector>

enum class TTriangleFormat { Coords, Indices, Off };

// The format a --format value names; false when it names none.
bool TriangleFormatNamed(const std::string& Name, TTriangleFormat& Format);

// Writes the triangles of Engine's last build in Format, each with its corners in the build's
// order. InputOrder holds Engine's points in the order they were first pressed (Engine keeps
// them sorted by x); the indices count from 0 in that order.
void WriteTriangles(const TTriangulation& Engine, const std::vector<TPress>& InputOrder,
                    TTriangleFormat Format, std::ostream& Out);
