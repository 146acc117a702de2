// What --replay promises: after the same presses, its captions, triangles and picture are the
// window's own, even where many points share an x-coordinate (the window sorts them again after
// every press, one build sorts them once).
#include "CliTestSupport.h"
#include "app/Unit1.h"
#include "platform/FormWidget.h"
#include "tools/DelaunayCli.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

namespace {

struct TClick {
  int X;
  int Y;
};

// Seeded presses on a coarse grid of columns, so that many share an x-coordinate.
std::vector<TClick> ClicksOnFewColumns(int Count) {
  std::mt19937 Random(20261222);
  std::uniform_int_distribution<int> Column(0, 40), Row(5, 470);
  std::vector<TClick> Clicks;
  for (int I = 0; I < Count; ++I)
    Clicks.push_back({10 + 16 * Column(Random), Row(Random)});
  return Clicks;
}

std::string TrianglesOf(const TTriangulation& Engine) {
  std::ostringstream Out;
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    for (int32_t V : {T.V1, T.V2, T.V3})
      Out << int32_t(Engine.Vertices[size_t(V)].X) << ' ' << int32_t(Engine.Vertices[size_t(V)].Y)
          << (V == T.V3 ? '\n' : ' ');
  }
  return Out.str();
}

TEST(CliMatchesWindow, ReplayGivesTheWindowsCaptionsTrianglesAndPicture) {
  const std::vector<TClick> Clicks = ClicksOnFewColumns(100);
  TForm1 Form;
  Form.DoCreate();
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form.Widget()));
  std::string Presses, Captions;
  for (const TClick& Click : Clicks) {
    QTest::mouseClick(&Form.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(Click.X, Click.Y));
    Presses += std::to_string(Click.X) + " " + std::to_string(Click.Y) + "\n";
    Captions += Form.Caption() + "\n";
  }

  std::string Folder = testing::TempDir() + "cli_window.XXXXXX";
  ASSERT_NE(mkdtemp(Folder.data()), nullptr);
  const std::string Picture = Folder + "/replay.png";
  std::istringstream In(Presses);
  std::ostringstream Out, Err;
  const int Status = RunDelaunayCli({"--replay", "--triangles", "--png", Picture},
                                    TCliStreams{In, Out, Err}, ToolPictures());
  ASSERT_EQ(Status, 0) << Err.str();
  EXPECT_EQ(Out.str(), Captions + TrianglesOf(*Form.Engine));

  const QImage Drawn(QString::fromStdString(Picture));
  TBitmap& Window = Form.Engine->BackBuffer;
  ASSERT_EQ(Drawn.width(), Window.Width());
  ASSERT_EQ(Drawn.height(), Window.Height());
  int Differing = 0;
  for (int Y = 0; Y < Drawn.height(); ++Y)
    for (int X = 0; X < Drawn.width(); ++X)
      Differing += (Drawn.pixel(X, Y) & 0xFFFFFF) != Window.Pixel(X, Y);
  EXPECT_EQ(Differing, 0);
  std::filesystem::remove_all(Folder);
}

} // namespace
