// Scanline fill and clipped Bresenham lines.
#include "platform/TriangleRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Pixel (X, Y) covers the unit square from (X, Y) to (X + 1, Y + 1); the fill samples each pixel
// at its centre, half a pixel in, so that a pixel belongs to the triangle its centre lies in.
constexpr double PixelCentreOffset = 0.5;

// The first pixel whose centre lies at or beyond Coordinate along one axis.
double FirstPixelFrom(double Coordinate) {
  return std::ceil(Coordinate - PixelCentreOffset);
}

// The fill in doubles, for corners of any size: each row's run lies between the two edges that
// cross the centre of its pixels.
void FillInside(const TPixels& P, const TPoint C[3], uint32_t Color) {
  const double YLow = std::min({C[0].Y, C[1].Y, C[2].Y}),
               YHigh = std::max({C[0].Y, C[1].Y, C[2].Y});
  const int32_t First = int32_t(std::max(0.0, FirstPixelFrom(YLow)));
  const int32_t Last = int32_t(std::min(double(P.Height - 1), FirstPixelFrom(YHigh) - 1));
  for (int32_t Y = First; Y <= Last; ++Y) {
    const double Centre = Y + PixelCentreOffset;
    double Left = INFINITY, Right = -INFINITY;
    for (int E = 0; E < 3; ++E) {
      const TPoint A = C[E], B = C[(E + 1) % 3];
      if ((A.Y <= Centre) == (B.Y <= Centre))
        continue; // the edge does not cross this row's centre
      // The differences are taken in doubles: in 32 bits they can wrap round.
      const double X =
          A.X + (Centre - A.Y) * (double(B.X) - double(A.X)) / (double(B.Y) - double(A.Y));
      Left = std::min(Left, X);
      Right = std::max(Right, X);
    }
    const double From = std::max(0.0, FirstPixelFrom(Left));
    const double To = std::min(double(P.Width - 1), FirstPixelFrom(Right) - 1);
    if (!(From <= To))
      continue; // the run lies beside the pixels: its ends may not fit 32 bits
    uint32_t* Row = P.Bits + size_t(Y) * size_t(P.Stride);
    for (int32_t X = int32_t(From); X <= int32_t(To); ++X)
      Row[X] = Color;
  }
}

// Corners this close to the origin are filled in whole numbers: there the rounding of the
// doubles above moves no crossing past a pixel centre, so both fills give the same pixels.
constexpr int32_t WholeNumberReach = 1 << 20;

bool IsWithinWholeNumberReach(const TPoint C[3]) {
  return std::all_of(C, C + 3, [](TPoint A) {
    // In 64 bits: the magnitude of the lowest 32-bit value does not fit 32.
    return std::abs(int64_t(A.X)) <= WholeNumberReach && std::abs(int64_t(A.Y)) <= WholeNumberReach;
  });
}

// True when the triangle lies wholly beside the pixels, where neither its fill nor its outline,
// both inside its bounding box, can reach any.
bool MissesPixels(const TPixels& P, const TPoint C[3]) {
  return std::max({C[0].X, C[1].X, C[2].X}) < 0 || std::min({C[0].X, C[1].X, C[2].X}) >= P.Width ||
         std::max({C[0].Y, C[1].Y, C[2].Y}) < 0 || std::min({C[0].Y, C[1].Y, C[2].Y}) >= P.Height;
}

// One edge's crossings of the rows' centres, row after row, in whole numbers: First() is the
// first pixel whose centre lies at or right of the crossing. The crossing less half a pixel is
// N / Denominator, with N = (2 Top.X - 1) DY + (2 (Row - Top.Y) + 1) DX and Denominator = 2 DY;
// First is its ceiling, kept as First * Denominator - Rest.
class TEdgeWalk {
public:
  // For an edge going down from Top to Bottom (Top.Y < Bottom.Y), starting at Row.
  TEdgeWalk(TPoint Top, TPoint Bottom, int32_t Row) : Denominator(2 * int64_t(Bottom.Y - Top.Y)) {
    const int64_t DX = Bottom.X - Top.X, DY = Bottom.Y - Top.Y;
    Ceiling((2 * int64_t(Top.X) - 1) * DY + (2 * int64_t(Row - Top.Y) + 1) * DX, FFirst, Rest);
    Ceiling(2 * DX, Step, StepRest);
  }

  int64_t First() const { return FFirst; }

  void NextRow() {
    FFirst += Step, Rest += StepRest;
    // The rests add up to less than two denominators: one carry at most, taken without a branch.
    const bool Carry = Rest >= Denominator;
    Rest -= Carry ? Denominator : 0;
    FFirst -= Carry;
  }

private:
  // Splits N into Quotient * Denominator - Rest with 0 <= Rest < Denominator.
  void Ceiling(int64_t N, int64_t& Quotient, int64_t& Remainder) const {
    Quotient = N / Denominator + (N % Denominator > 0);
    Remainder = Quotient * Denominator - N;
  }

  int64_t Denominator, FFirst = 0, Rest = 0, Step = 0, StepRest = 0;
};

// Runs up to this long, most of a small triangle's, are written as one fixed block of pixels.
constexpr int32_t ShortRun = 8;

// Sets pixels Left to Right - 1 of a row Width long (0 <= Left, Right <= Width) to Color. A short
// run rewrites the block of pixels round it, each with Color or with its own value, the same
// every time: a loop over the run would end at a different, unforeseeable count on every row.
void FillRun(uint32_t* Row, int32_t Left, int32_t Right, int32_t Width, uint32_t Color) {
  if (Right - Left <= ShortRun && Width >= ShortRun) {
    const int32_t Start = std::min(Left, Width - ShortRun);
    uint32_t* Block = Row + Start;
    for (int32_t K = 0; K < ShortRun; ++K) {
      const int32_t X = Start + K;
      Block[K] = X >= Left && X < Right ? Color : Block[K];
    }
    return;
  }
  for (int32_t X = Left; X < Right; ++X)
    Row[X] = Color;
}

// Fills rows From to To - 1 between two edges that both cross all of them; A is left stepped past
// them, ready for the rows below. Folded into each of its two calls, which keeps both walks in
// registers: left to itself the compiler makes it a call, with the walks passed through memory.
[[gnu::always_inline]] inline void FillRows(const TPixels& P, TEdgeWalk& A, TEdgeWalk B,
                                            int32_t From, int32_t To, uint32_t Color) {
  uint32_t* Row = P.Bits + size_t(From) * size_t(P.Stride);
  for (int32_t Y = From; Y < To; ++Y, Row += P.Stride, A.NextRow(), B.NextRow()) {
    const int64_t Left = std::clamp<int64_t>(std::min(A.First(), B.First()), 0, P.Width);
    const int64_t Right = std::min<int64_t>(std::max(A.First(), B.First()), P.Width);
    FillRun(Row, int32_t(Left), int32_t(Right), P.Width, Color);
  }
}

// The fill above in whole numbers, stepped from row to row: the upper part of the triangle lies
// between its long edge and the edge to the middle corner, the lower part between it and the other.
void FillInsideInWholeNumbers(const TPixels& P, const TPoint C[3], uint32_t Color) {
  TPoint Top = C[0], Middle = C[1], Bottom = C[2];
  if (Middle.Y < Top.Y)
    std::swap(Middle, Top);
  if (Bottom.Y < Middle.Y)
    std::swap(Bottom, Middle);
  if (Middle.Y < Top.Y)
    std::swap(Middle, Top);
  const int32_t From = std::max(Top.Y, 0), To = std::min(Bottom.Y, P.Height);
  if (From >= To)
    return;
  TEdgeWalk Long(Top, Bottom, From);
  const int32_t Split = std::clamp(Middle.Y, From, To);
  if (From < Split)
    FillRows(P, Long, TEdgeWalk(Top, Middle, From), From, Split, Color);
  if (Split < To)
    FillRows(P, Long, TEdgeWalk(Middle, Bottom, Split), Split, To, Color);
}

// Clips the segment to the pixel rectangle (Liang-Barsky); false when nothing is left.
bool Clip(const TPixels& P, double& X0, double& Y0, double& X1, double& Y1) {
  double T0 = 0, T1 = 1;
  const double DX = X1 - X0, DY = Y1 - Y0;
  const double Q[4] = {X0, P.Width - 1 - X0, Y0, P.Height - 1 - Y0};
  const double D[4] = {-DX, DX, -DY, DY};
  for (int K = 0; K < 4; ++K) {
    if (D[K] == 0) {
      if (Q[K] < 0)
        return false;
      continue;
    }
    const double T = Q[K] / D[K];
    if (D[K] < 0)
      T0 = std::max(T0, T);
    else
      T1 = std::min(T1, T);
  }
  if (T0 > T1)
    return false;
  X1 = X0 + T1 * DX, Y1 = Y0 + T1 * DY;
  X0 = X0 + T0 * DX, Y0 = Y0 + T0 * DY;
  return true;
}

// Bresenham's line from Pixel: Long steps of Major, each with a step of Minor as well where the
// line has drifted half a pixel off; both axes share this one walk, the longer one as Major.
void Walk(uint32_t* Pixel, std::ptrdiff_t Major, std::ptrdiff_t Minor, int32_t Long, int32_t Short,
          uint32_t Color) {
  // Twice the drift less Long + 1, so that it is negative exactly where the line steps across:
  // a sign to test, a short chain from one step to the next.
  int32_t Drift = Long - 2 * Short - 1;
  // The steps are counted, not compared with the end; and taken without branches, as which
  // way a line steps next is too irregular to predict.
  for (int32_t Steps = Long;; --Steps) {
    *Pixel = Color;
    if (Steps == 0)
      return;
    // All ones when the line steps across as well; a mask, as a compiler would turn a choice
    // between two values back into a branch.
    const int32_t Across = -int32_t(Drift < 0);
    Drift += (2 * Long & Across) - 2 * Short;
    Pixel += Major + (Minor & std::ptrdiff_t(Across));
  }
}

bool IsInside(const TPixels& P, TPoint A) {
  return A.X >= 0 && A.X < P.Width && A.Y >= 0 && A.Y < P.Height;
}

void DrawLine(const TPixels& P, TPoint A, TPoint B, uint32_t Color) {
  int32_t X = A.X, Y = A.Y, XEnd = B.X, YEnd = B.Y;
  // Clipping leaves a segment with both ends inside as it is; only others need it.
  if (!IsInside(P, A) || !IsInside(P, B)) {
    double X0 = A.X, Y0 = A.Y, X1 = B.X, Y1 = B.Y;
    if (!Clip(P, X0, Y0, X1, Y1))
      return;
    X = int32_t(std::lround(X0)), Y = int32_t(std::lround(Y0));
    XEnd = int32_t(std::lround(X1)), YEnd = int32_t(std::lround(Y1));
  }
  const int32_t DX = std::abs(XEnd - X), DY = std::abs(YEnd - Y);
  const std::ptrdiff_t SX = X < XEnd ? 1 : -1, SY = Y < YEnd ? P.Stride : -P.Stride;
  uint32_t* Pixel = P.Bits + size_t(Y) * size_t(P.Stride) + size_t(X);
  if (DX >= DY)
    Walk(Pixel, SX, SY, DX, DY, Color);
  else
    Walk(Pixel, SY, SX, DY, DX, Color);
}

} // namespace

void DrawTriangle(const TPixels& Pixels, const TPoint Corners[3], uint32_t Fill, uint32_t Outline) {
  if (MissesPixels(Pixels, Corners))
    return;
  if (IsWithinWholeNumberReach(Corners))
    FillInsideInWholeNumbers(Pixels, Corners, Fill);
  else
    FillInside(Pixels, Corners, Fill);
  for (int E = 0; E < 3; ++E)
    DrawLine(Pixels, Corners[E], Corners[(E + 1) % 3], Outline);
}
