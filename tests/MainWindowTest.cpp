// The main window, driven through Qt as a user would: its state at start, presses with every
// button, the picture they leave, repeated presses, and the modal message from inside a build.
#include "app/Unit1.h"
#include "platform/FormWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A main window created as the application creates it, and shown.
class MainWindow : public testing::Test {
protected:
  void SetUp() override {
    Form.DoCreate();
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form.Widget()));
  }

  void Press(int X, int Y, Qt::MouseButton Button = Qt::LeftButton,
             Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QTest::mousePress(&Form.Widget(), Button, Keys, QPoint(X, Y));
    QTest::mouseRelease(&Form.Widget(), Button, Keys, QPoint(X, Y));
  }

  // Delivers a press straight to the window, at a position the window system would not send
  // (above the client area): the only presses that reach the flat-triangle case.
  void PressDirectly(int X, int Y) {
    const QPointF At(X, Y);
    QMouseEvent Event(QEvent::MouseButtonPress, At, Form.Widget().mapToGlobal(At), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Form.Widget(), &Event);
  }

  QRgb ShownPixel(int X, int Y) { return Form.Widget().grab().toImage().pixel(X, Y) & 0xFFFFFF; }

  TForm1 Form;
};

TEST_F(MainWindow, StartsAsDesigned) {
  EXPECT_EQ(Form.Caption(), "Click on the form!");
  EXPECT_EQ(Form.Left(), 217);
  EXPECT_EQ(Form.Top(), 172);
  EXPECT_EQ(Form.Width(), 696);
  EXPECT_EQ(Form.Height(), 480);
  EXPECT_EQ(Form.Color(), clBtnFace);
  EXPECT_EQ(Form.Font.Name, "MS Sans Serif");
  EXPECT_EQ(Form.Font.Height, -10);
  EXPECT_EQ(Form.PixelsPerInch, 96);
  EXPECT_EQ(ShownPixel(50, 60), ColorToRGB(clBtnFace));
  ASSERT_NE(Form.Engine, nullptr);
  EXPECT_EQ(Form.Engine->HostForm, &Form);
}

TEST_F(MainWindow, FirstPressTurnsTheWindowSilver) {
  Press(50, 60);
  EXPECT_EQ(Form.Caption(), "Points: 1  Triangles: 0");
  EXPECT_EQ(ShownPixel(50, 60), clSilver);
  EXPECT_EQ(ShownPixel(600, 400), clSilver);
}

TEST_F(MainWindow, EveryButtonAndModifierAddsAPoint) {
  struct TPressCase {
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Keys;
    const char* Caption;
  };
  const TPressCase Cases[] = {
      {Qt::LeftButton, Qt::NoModifier, "Points: 1  Triangles: 0"},
      {Qt::RightButton, Qt::ShiftModifier, "Points: 2  Triangles: 0"},
      {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, "Points: 3  Triangles: 1"},
  };
  const QPoint At[] = {{100, 100}, {300, 100}, {200, 250}};
  for (int I = 0; I < 3; ++I) {
    Press(At[I].x(), At[I].y(), Cases[I].Button, Cases[I].Keys);
    EXPECT_EQ(Form.Caption(), Cases[I].Caption) << "press " << I + 1;
  }
  EXPECT_EQ(ShownPixel(200, 150), clTeal);
  EXPECT_EQ(ShownPixel(100, 100), clBlack);
  EXPECT_EQ(ShownPixel(200, 90), clSilver);
}

TEST_F(MainWindow, RepeatedPressKeepsTheCountsButRedraws) {
  // The square's diagonal flips on every rebuild, so a redraw shows in the picture.
  for (const QPoint& P : {QPoint(100, 100), QPoint(300, 100), QPoint(100, 300), QPoint(300, 300)})
    Press(P.x(), P.y());
  ASSERT_EQ(Form.Caption(), "Points: 4  Triangles: 2");
  const QImage Before = Form.Widget().grab().toImage();
  Press(300, 300, Qt::RightButton);
  EXPECT_EQ(Form.Caption(), "Points: 4  Triangles: 2");
  EXPECT_NE(Form.Widget().grab().toImage(), Before);
}

TEST_F(MainWindow, FlatTriangleMessageIsModalAndThePressFinishesAfterIt) {
  std::vector<std::string> Seen;
  // Closes each message box as a user would, recording its text and buttons.
  std::function<void()> CloseBox = [&] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!Box) {
      QTimer::singleShot(10, CloseBox);
      return;
    }
    Seen.push_back(Box->text().toStdString());
    EXPECT_EQ(Box->buttons().size(), 1);
    EXPECT_EQ(Form.Caption(), "Points: 2  Triangles: 0"); // the press is still in progress
    Box->button(QMessageBox::Ok)->click();
  };
  PressDirectly(0, -1);
  PressDirectly(1, -1);
  QTimer::singleShot(10, CloseBox);
  PressDirectly(0, 0);
  EXPECT_EQ(Seen, std::vector<std::string>{"INCIRCUM - F - Points are coincident !!"});
  EXPECT_EQ(Form.Caption(), "Points: 3  Triangles: 1");
}

} // namespace
