// The arithmetic of the engine's formulas: every operation inside one formula runs on a 64-bit
// significand, and a value is rounded to a double only where it is stored in a named variable.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64,
              "The triangulation needs long double to be the x87 extended type (64-bit "
              "significand); on this target it is not, and the build would choose other "
              "triangles for points on a common circle. Build for x86 or x86-64.");

// Operands are widened to this type before a formula is evaluated; assigning the result to a
// double is the one rounding step.
using TExtended = long double;
