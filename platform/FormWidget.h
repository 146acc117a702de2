// The Qt window behind a TForm: it keeps the last picture drawn onto the form, paints it over the
// background colour, and turns mouse presses, Qt's or a device's own, into the form's
// OnMouseDown. Private to the platform and to tests that drive the window through Qt.
#pragma once

#include "platform/Forms.h"
#include "platform/Surface.h"

#include <QWidget>

#include <optional>

class TFormWidget : public QWidget {
public:
  TFormWidget(TForm& Form, TSurface& Picture);

  TColor Background = clBtnFace;

  // Sizes the kept picture to the client area; what was drawn stays where it fits.
  void FitPictureToClient();

  // The size of the frame around the client area; zero until a window manager has framed it.
  QSize FrameSize() const;
  // Places the frame's top-left corner at Outer's and gives frame plus client area Outer's size.
  // Before the window is framed the client area takes the whole size, and Outer is applied
  // again as soon as the frame is known.
  void SetOuterBounds(const QRect& Outer);

  // A press read from a pointing device's own event (DevicePresses.h), handled in turn with the
  // window's other events. Once one has come, presses come that way, and Qt's presses, which
  // repeat them, are left out but for those Qt makes from touches.
  void PressFromDevice(TMouseButton Button, TShiftState Shift, QPoint At);

protected:
  void paintEvent(QPaintEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void customEvent(QEvent* Event) override;

private:
  // A window manager frames the window some time after it is shown, and the frame's size is
  // known from the move or resize that comes with it.
  void KeepOuterBoundsOnceFramed();
  void Press(TMouseButton Button, TShiftState Shift, QPoint At);

  TForm& Form;
  TSurface& Picture;
  std::optional<QRect> UnframedOuterBounds; // asked for before the frame was known
  bool PressesFromDevice = false;
};
