// The Qt window behind a TForm: it keeps the last picture drawn onto the form, paints it over the
// background colour, and turns mouse presses into the form's OnMouseDown. Private to the platform
// and to tests that drive the window through Qt.
#pragma once

#include "platform/Forms.h"
#include "platform/Surface.h"

#include <QWidget>

class TFormWidget : public QWidget {
public:
  TFormWidget(TForm& Form, TSurface& Picture);

  TColor Background = clBtnFace;

  // Sizes the kept picture to the client area; what was drawn stays where it fits.
  void FitPictureToClient();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

private:
  TForm& Form;
  TSurface& Picture;
};
