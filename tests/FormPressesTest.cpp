// A form's presses when they come from the pointing device's own events as well as from Qt:
// each press reaches OnMouseDown once, none behind a modal box or outside the client area, and
// presses Qt makes from touches still count.
#include "platform/FormWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>

#include <ostream>
#include <tuple>
#include <vector>

namespace {

// Sends presses to a shown form by two routes, the device's own and Qt's mouse events, and checks
// which of them arrive at OnMouseDown. The fixture's handler appends each arrival to a list, so a
// test makes its presses in order and then looks at the list's size and positions. Order matters:
// a device press changes how later Qt presses are treated. Tests of dropped presses end with one
// that must arrive, or count the ones that did.
struct TPress {
  TMouseButton Button;
  TShiftState Shift;
  int32_t X, Y;
  bool operator==(const TPress& Other) const {
    return std::tie(Button, Shift, X, Y) == std::tie(Other.Button, Other.Shift, Other.X, Other.Y);
  }
};

// Lets a failed comparison of press lists show readable values.
void PrintTo(const TPress& Press, std::ostream* Out) {
  *Out << "button " << static_cast<int>(Press.Button) << " shift " << Press.Shift << " at ("
       << Press.X << ", " << Press.Y << ")";
}

// A shown form that records every OnMouseDown.
class FormPresses : public testing::Test {
protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 300, 200);
    Form.OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int32_t X,
                              int32_t Y) {
      Seen.push_back({Button, Shift, X, Y});
    };
    Form.Show();
    // A fatal failure here keeps the test body from running against a window that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form.Widget()));
  }

  // A press as the device's event brings it, handled once the window's events are.
  void PressFromDevice(const TPress& Press) {
    Form.Widget().PressFromDevice(Press.Button, Press.Shift, QPoint(Press.X, Press.Y));
    // Delivers what is queued for the widget now, so the list is up to date when this returns.
    QCoreApplication::sendPostedEvents(&Form.Widget());
  }

  void PressThroughQt(int X, int Y, Qt::MouseEventSource Source = Qt::MouseEventNotSynthesized,
                      const QPointingDevice* Device = QPointingDevice::primaryPointingDevice()) {
    const QPointF At(X, Y);
    // The defaults describe a real left press of the primary mouse; source and device are
    // parameters because the form's decision is tested against both.
    QMouseEvent Event(QEvent::MouseButtonPress, At, At, Form.Widget().mapToGlobal(At),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, Source, Device);
    QApplication::sendEvent(&Form.Widget(), &Event);
  }

  TForm Form;
  std::vector<TPress> Seen;
};

TEST_F(FormPresses, DevicePressReachesTheFormWithItsButtonKeysAndPlace) {
  const TPress Press{TMouseButton::mbMiddle, ssShift | ssMiddle, 120, 45};
  PressFromDevice(Press);
  EXPECT_EQ(Seen, std::vector<TPress>{Press});
}

TEST_F(FormPresses, QtsPressOfTheSameMouseIsLeftOutOnceDevicePressesCome) {
  PressThroughQt(10, 10); // before any device press: counts
  PressFromDevice({TMouseButton::mbLeft, ssLeft, 20, 20});
  PressThroughQt(20, 20); // the same press as Qt reports it
  // Two, not three: the press at 10 and the device's at 20, with Qt's repeat at 20 dropped.
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0].X, 10);
  EXPECT_EQ(Seen[1].X, 20);
}

TEST_F(FormPresses, PressQtMakesFromAStylusIsLeftOutOnceDevicePressesCome) {
  const QPointingDevice Stylus("stylus", 2, QInputDevice::DeviceType::Stylus,
                               QPointingDevice::PointerType::Pen,
                               QInputDevice::Capability::Position, 1, 3);
  PressFromDevice({TMouseButton::mbLeft, ssLeft, 20, 20});
  PressThroughQt(20, 20, Qt::MouseEventSynthesizedByQt, &Stylus);
  EXPECT_EQ(Seen.size(), 1u);
}

TEST_F(FormPresses, PressQtMakesFromATouchStillCounts) {
  const QPointingDevice TouchScreen("touch screen", 3, QInputDevice::DeviceType::TouchScreen,
                                    QPointingDevice::PointerType::Finger,
                                    QInputDevice::Capability::Position, 10, 0);
  PressFromDevice({TMouseButton::mbLeft, ssLeft, 20, 20});
  // Same synthesized source as in the stylus test, but from a touch screen, so the device type
  // makes the difference.
  PressThroughQt(30, 30, Qt::MouseEventSynthesizedByQt, &TouchScreen);
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[1].X, 30);
}

TEST_F(FormPresses, DevicePressBehindAModalBoxIsLeftOut) {
  QDialog Box;
  Box.setWindowModality(Qt::ApplicationModal);
  Box.show();
  PressFromDevice({TMouseButton::mbLeft, ssLeft, 20, 20});
  Box.close();
  PressFromDevice({TMouseButton::mbLeft, ssLeft, 40, 40});
  ASSERT_EQ(Seen.size(), 1u);
  // The survivor is the press made after closing, so the one at 20 was dropped, not merely held
  // back until the box went.
  EXPECT_EQ(Seen[0].X, 40);
}

TEST_F(FormPresses, DevicePressOutsideTheClientAreaIsLeftOut) {
  const int32_t Width = Form.ClientWidth(), Height = Form.ClientHeight();
  // One point just past each of the four sides. Coordinates run from 0 to size minus 1: with a
  // client width of 300, x = 300 is outside and 299 inside.
  for (const QPoint Outside : {QPoint(-1, 5), QPoint(5, -1), QPoint(Width, 5), QPoint(5, Height)})
    PressFromDevice({TMouseButton::mbLeft, ssLeft, Outside.x(), Outside.y()});
  PressFromDevice({TMouseButton::mbLeft, ssLeft, Width - 1, Height - 1});
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].X, Width - 1);
}

} // namespace
