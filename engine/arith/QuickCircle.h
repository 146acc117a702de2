// The circle the extended formulas give, found in plain doubles where that is certain: each value
// the formulas round to a double is computed as a pair of doubles, with a bound on how far the
// 64-bit-significand evaluation can be from it, and taken when no rounding boundary of doubles
// lies within that bound. Near a boundary nothing is decided and the formulas run as written.
#pragma once

#include "engine/arith/Circumcircle.h"

// True, with Circle the one CircleThrough gives bit for bit, for corners at whole coordinates
// up to 2^50 in size, a triangle that is not flat and whose values each lie clear of a rounding
// boundary; false, leaving Circle unspecified, otherwise.
bool QuickCircleThrough(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                        TCircle& Circle);
