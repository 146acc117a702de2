// The --fit view of a build: the same triangles with every corner scaled from the points'
// bounding box onto a picture, so that data larger than the window can be seen whole.
#pragma once

#include "engine/Triangulation.h"

#include <memory>

// A copy of Engine's points and last build with the points' bounding box scaled, aspect ratio
// kept, to fill a Width x Height picture and centred in it, corners rounded to whole pixels.
// Only for drawing: it is not built again.
std::unique_ptr<TTriangulation> FittedToPicture(const TTriangulation& Engine, int32_t Width,
                                                int32_t Height);
