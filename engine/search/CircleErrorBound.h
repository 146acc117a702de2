// How far the circle test can stray from the truth for one triangle: a bound E such that when
// the test finds a point inside the computed circle, the point's power for the triangle's true
// circumcircle is at least -E. The search through the edges relies on it to miss nothing.
#pragma once

#include "engine/Circumcircle.h"
#include "engine/Records.h"

// A, B, C: the corners, whole coordinates; Circle: as computed for them (centre, root and
// unrooted squared radius); AuxSpan: the auxiliary triangle's diameter, which every point lies
// within. Covers both squared radii the test uses (before and after the root). Infinite for a
// triangle whose area cannot be told from zero.
double CircleTestErrorBound(const TVertex& A, const TVertex& B, const TVertex& C,
                            const TCircle& Circle, double AuxSpan);
