// The picture of a build as SVG: the same silver ground, teal triangles and black one-pixel
// outlines as the window's picture, as text that needs no drawing library to write.
#pragma once

#include "engine/Triangulation.h"
#include "tools/DelaunayCli.h"

#include <ostream>

// Writes the SVG picture of Engine's last build as Request asks (its size, and whether the
// points are scaled to fill it); Request.Path is not used.
void WriteSvgPicture(const TTriangulation& Engine, const TPictureRequest& Request,
                     std::ostream& Out);
