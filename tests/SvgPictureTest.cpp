// The SVG pictures as other programs see them: parsed by libxml2's xmllint, drawn by librsvg's
// rsvg-convert, and compared with the PNG picture of the same build, away from the edges, where
// the two may smooth differently.
#include "CliTestSupport.h"

#include "platform/Colors.h"

#include <QImage>

#include <cmath>
#include <cstdio>

namespace {

// Runs a shell command; returns its exit status and hands back its standard output.
int RunCommand(const std::string& Command, std::string& Out) {
  Out.clear();
  FILE* Pipe = popen(Command.c_str(), "r");
  if (!Pipe)
    return -1;
  char Buffer[4096];
  for (size_t Got; (Got = fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
    Out.append(Buffer, Got);
  const int Status = pclose(Pipe);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Text for the shell, which takes it as it is; the texts here hold no single quote.
std::string Quoted(const std::string& Text) {
  EXPECT_EQ(Text.find('\''), std::string::npos) << Text;
  return "'" + Text + "'";
}

// The value of an XPath 1.0 expression over an SVG file, without the line end xmllint adds.
std::string XPathValue(const std::string& Svg, const std::string& Expression) {
  std::string Out;
  EXPECT_EQ(RunCommand(XMLLINT " --xpath " + Quoted(Expression) + " " + Quoted(Svg), Out), 0)
      << Expression;
  if (!Out.empty() && Out.back() == '\n')
    Out.pop_back();
  return Out;
}

// XPath for the first element with this name, whatever the namespace's prefix.
std::string Element(const std::string& Name) {
  return "(//*[local-name()=\"" + Name + "\"])[1]";
}

QImage Rendered(const std::string& Svg, const std::string& Png) {
  std::string Out;
  EXPECT_EQ(RunCommand(RSVG_CONVERT " " + Quoted(Svg) + " -o " + Quoted(Png), Out), 0);
  return QImage(QString::fromStdString(Png)).convertToFormat(QImage::Format_RGB32);
}

QImage Loaded(const std::string& Png) {
  return QImage(QString::fromStdString(Png)).convertToFormat(QImage::Format_RGB32);
}

// Whether two colours agree up to what a renderer may round.
bool Near(QRgb A, TColor B) {
  const int Tolerance = 4;
  return std::abs(qRed(A) - int(B >> 16 & 0xFF)) <= Tolerance &&
         std::abs(qGreen(A) - int(B >> 8 & 0xFF)) <= Tolerance &&
         std::abs(qBlue(A) - int(B & 0xFF)) <= Tolerance;
}

// Pixels this far from an edge of the drawing are the same whatever the smoothing.
constexpr int Margin = 2;

// Whether every pixel within Margin of (X, Y) is near Color.
bool AroundIs(const QImage& Image, int X, int Y, TColor Color) {
  for (int DY = -Margin; DY <= Margin; ++DY)
    for (int DX = -Margin; DX <= Margin; ++DX) {
      const int PX = X + DX, PY = Y + DY;
      if (PX >= 0 && PY >= 0 && PX < Image.width() && PY < Image.height() &&
          !Near(Image.pixel(PX, PY), Color))
        return false;
    }
  return true;
}

class SvgDrawnByRsvg : public testing::TestWithParam<TRunCase> {};

// Where the PNG picture is teal or silver all around a pixel, the rendered SVG has that colour
// there, and the other way round; both colours are seen.
TEST_P(SvgDrawnByRsvg, IsTealAndSilverWhereThePngIs) {
  const TScratchFolder Folder;
  std::vector<std::string> Args = GetParam().Args;
  Args.insert(Args.end(), {"--png", Folder / "picture.png", "--svg", Folder / "picture.svg"});
  const TCliResult R = RunCli(Args, GetParam().Input);
  ASSERT_EQ(R.Status, 0) << R.Err;
  const QImage Png = Loaded(Folder / "picture.png");
  const QImage Svg = Rendered(Folder / "picture.svg", Folder / "rendered.png");
  ASSERT_EQ(Svg.size(), Png.size());
  int Seen[2] = {0, 0};
  for (int Y = 0; Y < Png.height(); ++Y)
    for (int X = 0; X < Png.width(); ++X)
      for (int C = 0; C < 2; ++C) {
        const TColor Color = C == 0 ? clTeal : clSilver;
        const bool InPng = AroundIs(Png, X, Y, Color), InSvg = AroundIs(Svg, X, Y, Color);
        if (InPng) {
          ASSERT_TRUE(Near(Svg.pixel(X, Y), Color))
              << "pixel (" << X << ", " << Y << ") of the SVG is not " << (C ? "silver" : "teal");
        }
        if (InSvg) {
          ASSERT_TRUE(Near(Png.pixel(X, Y), Color))
              << "pixel (" << X << ", " << Y << ") of the PNG is not " << (C ? "silver" : "teal");
        }
        Seen[C] += InPng;
      }
  EXPECT_GT(Seen[0], 0) << "no teal";
  EXPECT_GT(Seen[1], 0) << "no silver";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SvgDrawnByRsvg,
    testing::Values(TRunCase{"OneTriangle", {}, "100 100\n300 100\n200 250\n"},
                    TRunCase{"RandomPoints", {}, RandomPresses(150, 600, 400, 1)},
                    TRunCase{"Replay", {"--replay"}, RandomPresses(60, 500, 300, 2)},
                    TRunCase{"PartlyOutsideASmallPicture",
                             {"--size", "320x200"},
                             RandomPresses(100, 600, 400, 3)},
                    TRunCase{"FittedLargeCoordinates",
                             {"--fit", "--size=300x200"},
                             RandomPresses(200, 100000000, 30000000, 4)},
                    TRunCase{"CornersFarBeyondThePicture",
                             {},
                             "-2000000000 100\n2000000000 100\n0 2000000000\n300 300\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every triangle is teal around the centre of its inscribed circle, when that circle is large
// enough to hold a pixel that no outline reaches.
TEST(SvgPicture, IsTealInsideEachTriangle) {
  const TScratchFolder Folder;
  const std::string Input = RandomPresses(40, 690, 470, 5);
  const TCliResult R = RunCli({"--quiet", "--triangles", "--svg", Folder / "picture.svg"}, Input);
  ASSERT_EQ(R.Status, 0);
  const QImage Svg = Rendered(Folder / "picture.svg", Folder / "rendered.png");
  int Checked = 0;
  std::istringstream Lines(R.Out);
  for (double X1, Y1, X2, Y2, X3, Y3; Lines >> X1 >> Y1 >> X2 >> Y2 >> X3 >> Y3;) {
    const double A = std::hypot(X2 - X3, Y2 - Y3), B = std::hypot(X3 - X1, Y3 - Y1),
                 C = std::hypot(X1 - X2, Y1 - Y2);
    const double Area = std::abs((X2 - X1) * (Y3 - Y1) - (X3 - X1) * (Y2 - Y1)) / 2;
    if (2 * Area / (A + B + C) < Margin + 2)
      continue;
    // The outlines run through the pixels' centres, half a pixel in from their corners.
    const double CX = (A * X1 + B * X2 + C * X3) / (A + B + C) + 0.5,
                 CY = (A * Y1 + B * Y2 + C * Y3) / (A + B + C) + 0.5;
    EXPECT_TRUE(Near(Svg.pixel(int(CX), int(CY)), clTeal))
        << "triangle " << X1 << ' ' << Y1 << ' ' << X2 << ' ' << Y2 << ' ' << X3 << ' ' << Y3;
    ++Checked;
  }
  EXPECT_GT(Checked, 10);
}

// The file is well-formed XML with the picture's size, the silver ground, the teal fill and the
// black one-pixel pen, and holds every triangle once.
TEST(SvgPicture, IsWellFormedWithTheGroundColoursPenAndSize) {
  const TScratchFolder Folder;
  const std::string Svg = Folder / "picture.svg";
  const TCliResult R =
      RunCli({"--size", "320x200", "--svg", Svg}, RandomPresses(3000, 320, 200, 6));
  ASSERT_EQ(R.Status, 0);
  std::string Out;
  EXPECT_EQ(RunCommand(XMLLINT " --noout " + Quoted(Svg) + " 2>&1", Out), 0) << Out;
  EXPECT_EQ(XPathValue(Svg, "namespace-uri(/*)"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(XPathValue(Svg, "string(/*/@width)"), "320");
  EXPECT_EQ(XPathValue(Svg, "string(/*/@height)"), "200");
  EXPECT_EQ(XPathValue(Svg, "string(" + Element("rect") + "/@fill)"), "#c0c0c0");
  EXPECT_EQ(XPathValue(Svg, "string(" + Element("rect") + "/@width)"), "320");
  EXPECT_EQ(XPathValue(Svg, "string(" + Element("rect") + "/@height)"), "200");
  EXPECT_EQ(XPathValue(Svg, "string(" + Element("g") + "/@fill)"), "#008080");
  EXPECT_EQ(XPathValue(Svg, "string(" + Element("g") + "/@stroke)"), "#000000");
  EXPECT_EQ(XPathValue(Svg, "string(" + Element("g") + "/@stroke-width)"), "1");
  const std::string Paths = XPathValue(Svg, "//*[local-name()=\"path\"]/@d");
  const size_t Triangles = std::stoul(R.Out.substr(R.Out.find("Triangles: ") + 11));
  EXPECT_GT(Triangles, 2000u);
  EXPECT_EQ(size_t(std::count(Paths.begin(), Paths.end(), 'M')), Triangles);
}

// 100,000 triangles make a file of a size a browser opens at once, which both programs read.
TEST(SvgPicture, StaysCompactAtAHundredThousandTriangles) {
  const TScratchFolder Folder;
  const std::string Svg = Folder / "picture.svg";
  const TCliResult R = RunCli({"--svg", Svg}, RandomPresses(55000, 696, 480, 7));
  ASSERT_EQ(R.Status, 0);
  const size_t Triangles = std::stoul(R.Out.substr(R.Out.find("Triangles: ") + 11));
  ASSERT_GE(Triangles, 100000u);
  const size_t BytesPerTriangle = 20;
  EXPECT_LT(FileBytes(Svg).size(), BytesPerTriangle * Triangles);
  std::string Out;
  EXPECT_EQ(RunCommand(XMLLINT " --noout " + Quoted(Svg) + " 2>&1", Out), 0) << Out;
  EXPECT_EQ(Rendered(Svg, Folder / "rendered.png").size(), QSize(696, 480));
}

} // namespace
