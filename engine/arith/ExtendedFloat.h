// The arithmetic of the engine's formulas: every operation inside one formula runs on a 64-bit
// significand, and a value is rounded to a double only where it is stored in a named variable.
#pragma once

#include "engine/arith/SoftExtended.h"

#include <cfloat>

// 1 where long double is the x87 extended type and the formulas can run on the x87 unit.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define DELAUNAY_HAS_X87 1
#else
#define DELAUNAY_HAS_X87 0
#endif

// The plain doubles of the filters and bounds must round on every operation, as SSE does; x87
// code for doubles (32-bit x86 without -mfpmath=sse) keeps excess precision and breaks them.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
#error "doubles must be evaluated as doubles: build with -msse2 -mfpmath=sse"
#endif

// Operands are widened to this type before a formula is evaluated; assigning the result to a
// double is the one rounding step. Elsewhere, or when DELAUNAY_SOFT_EXTENDED asks for it, the
// software type gives the x87 results bit for bit.
#if DELAUNAY_HAS_X87 && !defined(DELAUNAY_SOFT_EXTENDED)
using TExtended = long double;
#else
using TExtended = TSoftExtended;
#endif
