// The triangles as other tools read them: indices into the distinct presses in input order, and
// OFF meshes, each read back and compared with the corner coordinates of the same build, and
// the OFF files read by CGAL's reader.
#include "CliTestSupport.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/boost/graph/helpers.h>
#include <CGAL/convex_hull_2.h>
// GCC with the sanitizers on warns, wrongly, that CGAL 5.5's OFF reader may use a property map's
// default value uninitialised; the warning is about CGAL's code, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <CGAL/Surface_mesh.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <map>

namespace {

using TPoint = std::pair<int64_t, int64_t>;
using TCornerPoints = std::array<TPoint, 3>;

std::vector<std::string> LinesOf(const std::string& Text) {
  std::vector<std::string> Lines;
  std::istringstream Stream(Text);
  for (std::string Line; std::getline(Stream, Line);)
    Lines.push_back(Line);
  return Lines;
}

std::vector<int64_t> NumbersOf(const std::string& Line) {
  std::vector<int64_t> Numbers;
  std::istringstream Stream(Line);
  for (int64_t Number; Stream >> Number;)
    Numbers.push_back(Number);
  return Numbers;
}

// A distinct press and the line of the input it was first pressed on.
struct TFirstPress {
  TPoint Point;
  int Line;
};

// The distinct presses of an input of plain 'X Y' lines, each at its first occurrence, in input
// order: how the indices are documented to count.
std::vector<TFirstPress> DistinctPresses(const std::string& Input) {
  std::vector<TFirstPress> Distinct;
  std::map<TPoint, int> LineOf;
  const std::vector<std::string> Lines = LinesOf(Input);
  for (size_t I = 0; I < Lines.size(); ++I) {
    const std::vector<int64_t> XY = NumbersOf(Lines[I]);
    if (LineOf.emplace(TPoint{XY[0], XY[1]}, int(I + 1)).second)
      Distinct.push_back({{XY[0], XY[1]}, int(I + 1)});
  }
  return Distinct;
}

// The triangles of '--format coords', in list order.
std::vector<TCornerPoints> CoordTriangles(const std::string& Out) {
  std::vector<TCornerPoints> Triangles;
  for (const std::string& Line : LinesOf(Out)) {
    const std::vector<int64_t> N = NumbersOf(Line);
    EXPECT_EQ(N.size(), 6u) << Line;
    if (N.size() == 6)
      Triangles.push_back({TPoint{N[0], N[1]}, TPoint{N[2], N[3]}, TPoint{N[4], N[5]}});
  }
  return Triangles;
}

// Triangles given as index lines (after Skip numbers of each line), turned into the points they
// name in Points.
std::vector<TCornerPoints> IndexedTriangles(const std::vector<std::string>& Lines, size_t Skip,
                                            const std::vector<TPoint>& Points) {
  std::vector<TCornerPoints> Triangles;
  for (const std::string& Line : Lines) {
    const std::vector<int64_t> N = NumbersOf(Line);
    EXPECT_EQ(N.size(), Skip + 3) << Line;
    if (N.size() != Skip + 3)
      continue;
    TCornerPoints T;
    for (size_t K = 0; K < 3; ++K) {
      const int64_t Index = N[Skip + K];
      EXPECT_TRUE(Index >= 0 && Index < int64_t(Points.size())) << Line;
      T[K] = Index >= 0 && Index < int64_t(Points.size()) ? Points[size_t(Index)] : TPoint{};
    }
    Triangles.push_back(T);
  }
  return Triangles;
}

std::vector<TPoint> PointsOf(const std::vector<TFirstPress>& Presses) {
  std::vector<TPoint> Points;
  for (const TFirstPress& P : Presses)
    Points.push_back(P.Point);
  return Points;
}

std::string GridInReverseTwice() {
  std::string Text;
  for (int Y = 4; Y >= 0; --Y)
    for (int X = 4; X >= 0; --X)
      Text += std::to_string(10 * X) + ' ' + std::to_string(10 * Y) + '\n';
  return Text + Text;
}

const TRunCase RoundTripCases[] = {
    {"OneTriangle", {}, "100 100\n300 100\n200 250\n"},
    // By first occurrence (5,5) (0,0) (10,0); by last it would be (5,5) (10,0) (0,0).
    {"RepeatsBeforeANewPoint", {}, "5 5\n0 0\n5 5\n10 0\n0 0\n"},
    {"FourOnACircleWithRepeats", {}, "19 20\n21 20\n19 20\n17 26\n21 20\n23 26\n"},
    {"GridInReverseTwice", {}, GridInReverseTwice()},
    {"ManyRepeatsInASmallBox", {}, RandomPresses(2000, 30, 20, 7)},
    {"ReplayOfManyRepeats", {"--replay"}, RandomPresses(300, 15, 15, 11)},
    {"OnOneLine", {}, "0 0\n5 5\n10 10\n5 5\n"},
    {"NoPresses", {}, ""},
};

class TrianglesReadBack : public testing::TestWithParam<TRunCase> {
protected:
  // The standard output of the tool on the case's input, without captions, in Format.
  std::string Printed(const std::string& Format) const {
    std::vector<std::string> Args = GetParam().Args;
    Args.insert(Args.end(), {"--quiet", "--format", Format});
    const TCliResult R = RunCli(Args, GetParam().Input);
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(R.Err, "");
    return R.Out;
  }
};

TEST_P(TrianglesReadBack, FromIndicesAsTheCoordinatesGiveThem) {
  const std::vector<TPoint> Points = PointsOf(DistinctPresses(GetParam().Input));
  const std::vector<TCornerPoints> Expected = CoordTriangles(Printed("coords"));
  const std::vector<std::string> Lines = LinesOf(Printed("indices"));
  ASSERT_FALSE(Lines.empty());
  EXPECT_EQ(NumbersOf(Lines[0]),
            (std::vector<int64_t>{int64_t(Points.size()), int64_t(Expected.size())}));
  EXPECT_EQ(IndexedTriangles({Lines.begin() + 1, Lines.end()}, 0, Points), Expected);
}

TEST_P(TrianglesReadBack, FromOffAsTheCoordinatesGiveThem) {
  const std::vector<TFirstPress> Distinct = DistinctPresses(GetParam().Input);
  const std::vector<TCornerPoints> Expected = CoordTriangles(Printed("coords"));
  const std::vector<std::string> Lines = LinesOf(Printed("off"));
  ASSERT_EQ(Lines.size(), 2 + Distinct.size() + Expected.size());
  EXPECT_EQ(Lines[0], "OFF");
  EXPECT_EQ(NumbersOf(Lines[1]),
            (std::vector<int64_t>{int64_t(Distinct.size()), int64_t(Expected.size()), 0}));
  // Vertex I is the press first made on line Distinct[I].Line of the input.
  std::vector<TPoint> Vertices;
  for (size_t I = 0; I < Distinct.size(); ++I) {
    const std::vector<int64_t> XYZ = NumbersOf(Lines[2 + I]);
    ASSERT_EQ(XYZ.size(), 3u) << Lines[2 + I];
    EXPECT_EQ(XYZ[2], 0);
    EXPECT_EQ(TPoint(XYZ[0], XYZ[1]), Distinct[I].Point)
        << "vertex " << I << " should come from input line " << Distinct[I].Line;
    Vertices.push_back({XYZ[0], XYZ[1]});
  }
  const std::vector<std::string> Faces(Lines.begin() + 2 + long(Distinct.size()), Lines.end());
  for (const std::string& Face : Faces)
    EXPECT_EQ(NumbersOf(Face).front(), 3) << Face;
  EXPECT_EQ(IndexedTriangles(Faces, 1, Vertices), Expected);
}

// A reader of Triangle's .node and .ele files as Triangle's documentation gives them: '#' starts
// a comment, blank lines are skipped, a header line of counts, then numbered items counted from
// the first item's number (0 or 1).
struct TTriangleFile {
  std::vector<int64_t> Header;
  std::vector<std::vector<int64_t>> Items; // without their numbers
};
TTriangleFile ReadTriangleFile(const std::string& Text) {
  TTriangleFile File;
  int64_t First = -1;
  for (std::string Line : LinesOf(Text)) {
    Line = Line.substr(0, Line.find('#'));
    std::vector<int64_t> N = NumbersOf(Line);
    if (N.empty())
      continue;
    if (File.Header.empty()) {
      File.Header = N;
      continue;
    }
    if (First < 0)
      First = N[0];
    EXPECT_TRUE(First == 0 || First == 1) << Line;
    EXPECT_EQ(N[0], First + int64_t(File.Items.size())) << "items are numbered in turn";
    File.Items.emplace_back(N.begin() + 1, N.end());
  }
  EXPECT_FALSE(File.Header.empty());
  if (!File.Header.empty()) {
    EXPECT_EQ(File.Header[0], int64_t(File.Items.size())) << "the header counts the items";
  }
  File.Header.push_back(First < 0 ? 1 : First); // the first number, last
  return File;
}

// Triangle reads coordinates with y growing upwards and lists corners counter-clockwise so:
// positive area by the usual formula.
int64_t AreaTwiceYUp(const TCornerPoints& T) {
  const auto [AX, AY] = T[0];
  const auto [BX, BY] = T[1];
  const auto [CX, CY] = T[2];
  return (BX - AX) * (CY - AY) - (BY - AY) * (CX - AX);
}

TEST_P(TrianglesReadBack, FromEleAndNodeAsTriangleReadsThem) {
  const TScratchFolder Folder;
  const std::vector<TPoint> Expected = PointsOf(DistinctPresses(GetParam().Input));
  std::vector<std::string> Args = GetParam().Args;
  Args.insert(Args.end(), {"--format", "ele", "--node", Folder / "mesh.node"});
  const TCliResult R = RunCli(Args, GetParam().Input);
  ASSERT_EQ(R.Status, 0) << R.Err;
  const TTriangleFile Nodes = ReadTriangleFile(FileBytes(Folder / "mesh.node"));
  const TTriangleFile Elements = ReadTriangleFile(R.Out);
  ASSERT_EQ(Nodes.Header.size(), 5u);
  EXPECT_EQ(Nodes.Header[1], 2) << "two dimensions";
  ASSERT_EQ(Elements.Header.size(), 4u);
  EXPECT_EQ(Elements.Header[1], 3) << "three corners a triangle";
  std::vector<TPoint> Points;
  for (const std::vector<int64_t>& Node : Nodes.Items) {
    ASSERT_EQ(Node.size(), size_t(2 + Nodes.Header[2] + Nodes.Header[3]));
    Points.push_back({Node[0], Node[1]});
  }
  EXPECT_EQ(Points, Expected);
  const int64_t Base = Nodes.Header.back();
  std::vector<TCornerPoints> Triangles;
  for (const std::vector<int64_t>& Element : Elements.Items) {
    ASSERT_EQ(Element.size(), size_t(3 + Elements.Header[2]));
    TCornerPoints T;
    for (size_t K = 0; K < 3; ++K) {
      ASSERT_TRUE(Element[K] >= Base && Element[K] < Base + int64_t(Points.size()));
      T[K] = Points[size_t(Element[K] - Base)];
    }
    EXPECT_GT(AreaTwiceYUp(T), 0) << "counter-clockwise with y up";
    Triangles.push_back(T);
  }
  // The same triangles as the coordinates, in the same order, the other way round.
  std::vector<TCornerPoints> Coords = CoordTriangles(Printed("coords"));
  for (TCornerPoints& T : Coords)
    std::swap(T[1], T[2]);
  EXPECT_EQ(Triangles, Coords);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TrianglesReadBack, testing::ValuesIn(RoundTripCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The coordinate listing follows the captions as they come without a format (after the one
// build, or after every press of a replay); a listing for other tools is the whole of standard
// output unless --captions asks for them before it; --quiet leaves only the triangles.
TEST(TriangleFormats, CaptionsPrecedeCoordinatesAndOtherListingsOnlyWhenAsked) {
  const std::string Input = "19 20\n21 20\n19 20\n17 26\n23 26\n";
  for (const std::vector<std::string>& Mode :
       {std::vector<std::string>{}, std::vector<std::string>{"--replay"}}) {
    const std::string Captions = RunCli(Mode, Input).Out;
    for (const std::string Format : {"coords", "indices", "off", "ele"}) {
      SCOPED_TRACE(Format + (Mode.empty() ? "" : " --replay"));
      std::vector<std::string> Args = Mode;
      Args.insert(Args.end(), {"--format", Format});
      const std::string Plain = RunCli(Args, Input).Out;
      std::vector<std::string> Loud = Args, Quiet = Args;
      Loud.push_back("--captions");
      Quiet.push_back("--quiet");
      const std::string Listing = RunCli(Quiet, Input).Out;
      EXPECT_FALSE(Listing.empty());
      EXPECT_EQ(Listing.find("Points:"), std::string::npos) << Listing;
      EXPECT_EQ(RunCli(Loud, Input).Out, Captions + Listing);
      EXPECT_EQ(Plain, Format == "coords" ? Captions + Listing : Listing);
    }
  }
}

TEST(TriangleFormats, TrianglesAloneAreCoordinatesAndTakeAFormat) {
  const std::string Input = "19 20\n21 20\n17 26\n23 26\n";
  EXPECT_EQ(RunCli({"--triangles"}, Input).Out, RunCli({"--format=coords"}, Input).Out);
  EXPECT_EQ(RunCli({"--triangles", "--format=off"}, Input).Out,
            RunCli({"--format", "off"}, Input).Out);
  EXPECT_EQ(RunCli({"--quiet"}, Input).Out, "");
}

// A worked example: the two triangles of four points on a circle, by their first lines.
TEST(TriangleFormats, IndicesOfFourPointsOnACircle) {
  const TCliResult R = RunCli({"-q", "--format", "indices"}, "19 20\n21 20\n19 20\n17 26\n23 26\n");
  EXPECT_EQ(R.Out, "4 2\n1 0 3\n0 2 3\n");
}

using TKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using TMesh = CGAL::Surface_mesh<TKernel::Point_3>;

// A triangle's corners turned to start at the smallest, so that the same cycle compares equal.
TCornerPoints Turned(TCornerPoints T) {
  std::rotate(T.begin(), std::min_element(T.begin(), T.end()), T.end());
  return T;
}

double HullArea(const std::vector<TPoint>& Points) {
  std::vector<TKernel::Point_2> Plane, Hull;
  for (const TPoint& P : Points)
    Plane.emplace_back(double(P.first), double(P.second));
  CGAL::convex_hull_2(Plane.begin(), Plane.end(), std::back_inserter(Hull));
  return std::abs(CGAL::Polygon_2<TKernel>(Hull.begin(), Hull.end()).area());
}

class OffReadByCgal : public testing::TestWithParam<TRunCase> {};

// CGAL's reader takes the OFF file as one consistently oriented triangle mesh, with the same
// triangles as the coordinates give in the same corner cycles, tiling the points' convex hull.
TEST_P(OffReadByCgal, AsAMeshOfTheSameTriangles) {
  std::vector<std::string> Args = GetParam().Args;
  Args.insert(Args.end(), {"--quiet", "--format"});
  Args.push_back("coords");
  const TCliResult Coords = RunCli(Args, GetParam().Input);
  Args.back() = "off";
  const TCliResult Off = RunCli(Args, GetParam().Input);
  ASSERT_EQ(Off.Status, 0);

  TMesh Mesh;
  std::istringstream Stream(Off.Out);
  ASSERT_TRUE(CGAL::IO::read_OFF(Stream, Mesh));
  EXPECT_TRUE(Mesh.is_valid(false));
  EXPECT_TRUE(CGAL::is_triangle_mesh(Mesh));
  const std::vector<TFirstPress> Distinct = DistinctPresses(GetParam().Input);
  EXPECT_EQ(Mesh.number_of_vertices(), Distinct.size());

  std::vector<TCornerPoints> Read, Expected;
  for (const TMesh::Face_index Face : Mesh.faces()) {
    TCornerPoints T;
    size_t K = 0;
    for (const TMesh::Vertex_index V : Mesh.vertices_around_face(Mesh.halfedge(Face))) {
      const TKernel::Point_3& P = Mesh.point(V);
      EXPECT_EQ(P.z(), 0);
      T[K++] = {int64_t(P.x()), int64_t(P.y())};
    }
    Read.push_back(Turned(T));
  }
  for (const TCornerPoints& T : CoordTriangles(Coords.Out))
    Expected.push_back(Turned(T));
  std::sort(Read.begin(), Read.end());
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(Read, Expected);
  EXPECT_NEAR(CGAL::Polygon_mesh_processing::area(Mesh), HullArea(PointsOf(Distinct)), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OffReadByCgal,
    testing::Values(TRunCase{"OneTriangle", {}, "100 100\n300 100\n200 250\n"},
                    TRunCase{"GridInReverseTwice", {}, GridInReverseTwice()},
                    TRunCase{"ManyRepeatsInASmallBox", {}, RandomPresses(2000, 30, 20, 7)},
                    TRunCase{"RandomInAWideBox", {}, RandomPresses(3000, 100000, 50, 3)},
                    TRunCase{"ReplayOfManyRepeats", {"--replay"}, RandomPresses(300, 15, 15, 11)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
