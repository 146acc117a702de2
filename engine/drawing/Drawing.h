// The picture of a triangulation, shared by the window's engine and the command-line tool's
// picture files: a silver ground, then every triangle filled teal and outlined in black.
#pragma once

#include "engine/Triangulation.h"
#include "platform/Graphics.h"

// Sizes Picture to Width x Height and fills it with the ground colour.
void ClearPicture(TBitmap& Picture, int32_t Width, int32_t Height);

// Draws the triangles of the last build onto Canvas in list order, corners truncated to pixels;
// a later triangle's outline is drawn over the edge it shares with an earlier one.
void DrawTriangles(const TTriangulation& Engine, TCanvas& Canvas);
