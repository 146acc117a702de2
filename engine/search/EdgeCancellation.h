// Cancelling the edges shared by two removed triangles: what remains of the edge buffer is the
// boundary of the hole the new point is joined to.
#pragma once

#include <cstdint>

// Entries 1 .. NEdge of End1/End2 are edges End1[J]->End2[J]. In order of J, and for each J in
// order of K > J, an entry whose reverse is met later cancels with it: both get zero ends. An
// edge listed twice in the same direction is not cancelled. Cost grows with NEdge squared.
void CancelSharedEdges(int32_t* End1, int32_t* End2, int32_t NEdge);

// The same result in time proportional to NEdge, for the large holes of points on a common
// circle; small buffers take the plain loop above.
void CancelSharedEdgesQuickly(int32_t* End1, int32_t* End2, int32_t NEdge);
