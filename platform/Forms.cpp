// Forms over Qt widgets, and the application's event loop over QApplication.
#include "platform/Forms.h"
#include "platform/DevicePresses.h"
#include "platform/EventLoop.h"
#include "platform/FormWidget.h"
#include "platform/QtStartup.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWindow>

#include <cstdlib>

TFormWidget::TFormWidget(TForm& AForm, TSurface& APicture) : Form(AForm), Picture(APicture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFormWidget::paintEvent(QPaintEvent* Event) {
  Picture.Release();
  QPainter Painter(this);
  Painter.fillRect(Event->rect(), ToQColor(Background));
  Painter.drawImage(Event->rect().topLeft(), Picture.Image, Event->rect());
}

void TFormWidget::moveEvent(QMoveEvent*) {
  KeepOuterBoundsOnceFramed();
}

void TFormWidget::resizeEvent(QResizeEvent*) {
  FitPictureToClient();
  KeepOuterBoundsOnceFramed();
}

void TFormWidget::FitPictureToClient() {
  if (Picture.Image.size() == size())
    return;
  Picture.Release();
  QImage Resized(size(), QImage::Format_ARGB32_Premultiplied);
  Resized.fill(Qt::transparent);
  if (!Picture.Image.isNull())
    QPainter(&Resized).drawImage(0, 0, Picture.Image);
  Picture.Image = std::move(Resized);
}

QSize TFormWidget::FrameSize() const {
  return frameGeometry().size() - size();
}

void TFormWidget::SetOuterBounds(const QRect& Outer) {
  const QSize Frame = FrameSize();
  move(Outer.topLeft());
  resize(Outer.size() - Frame);
  FitPictureToClient();
  if (Frame.isNull())
    UnframedOuterBounds = Outer;
  else
    UnframedOuterBounds.reset();
}

void TFormWidget::KeepOuterBoundsOnceFramed() {
  if (UnframedOuterBounds && !FrameSize().isNull())
    SetOuterBounds(*UnframedOuterBounds);
}

namespace {
TShiftState ShiftOf(const QMouseEvent& Event) {
  TShiftState Shift = 0;
  const Qt::KeyboardModifiers Keys = Event.modifiers();
  if (Keys & Qt::ShiftModifier)
    Shift |= ssShift;
  if (Keys & Qt::AltModifier)
    Shift |= ssAlt;
  if (Keys & Qt::ControlModifier)
    Shift |= ssCtrl;
  const Qt::MouseButtons Buttons = Event.buttons();
  if (Buttons & Qt::LeftButton)
    Shift |= ssLeft;
  if (Buttons & Qt::RightButton)
    Shift |= ssRight;
  if (Buttons & Qt::MiddleButton)
    Shift |= ssMiddle;
  return Shift;
}

// Whether Qt made this press from a touch on a touch screen.
bool FromTouch(const QMouseEvent& Event) {
  const QPointingDevice* Device = Event.pointingDevice();
  return Device && Device->type() == QInputDevice::DeviceType::TouchScreen;
}
} // namespace

void TFormWidget::mousePressEvent(QMouseEvent* Event) {
  // Once the devices' own presses come, Qt's presses repeat them (a mouse's, or those it makes
  // from a stylus), but for those it makes from touches, which have no device press.
  if (PressesFromDevice && !FromTouch(*Event))
    return;
  TMouseButton Button;
  switch (Event->button()) {
  case Qt::LeftButton:
    Button = TMouseButton::mbLeft;
    break;
  case Qt::RightButton:
    Button = TMouseButton::mbRight;
    break;
  case Qt::MiddleButton:
    Button = TMouseButton::mbMiddle;
    break;
  default:
    return; // buttons beyond the three a form knows
  }
  Press(Button, ShiftOf(*Event), Event->position().toPoint());
}

namespace {
// A device's press, posted to the form's widget so that it is handled in turn with the window's
// other events, not while Qt reads them from the display.
struct TDevicePressEvent : QEvent {
  static inline const Type Kind = static_cast<Type>(registerEventType());
  TDevicePressEvent(TMouseButton AButton, TShiftState AShift, QPoint AAt)
      : QEvent(Kind), Button(AButton), Shift(AShift), At(AAt) {}
  TMouseButton Button;
  TShiftState Shift;
  QPoint At;
};
} // namespace

void TFormWidget::PressFromDevice(TMouseButton Button, TShiftState Shift, QPoint At) {
  PressesFromDevice = true;
  QCoreApplication::postEvent(this, new TDevicePressEvent(Button, Shift, At));
}

void TFormWidget::customEvent(QEvent* Event) {
  if (Event->type() != TDevicePressEvent::Kind)
    return;
  // As Qt does with its own presses: none reaches a window behind a modal box.
  const QWidget* Modal = QApplication::activeModalWidget();
  if (Modal && Modal != this)
    return;
  const auto& Device = static_cast<const TDevicePressEvent&>(*Event);
  if (rect().contains(Device.At))
    Press(Device.Button, Device.Shift, Device.At);
}

void TFormWidget::Press(TMouseButton Button, TShiftState Shift, QPoint At) {
  Form.DoMouseDown(Button, Shift, At.x(), At.y());
}

TForm::TForm()
    : FSurface(new TSurface), FCanvas(new TCanvas(*FSurface)),
      FWidget(new TFormWidget(*this, *FSurface)) {
  FSurface->Changed = [this] { FWidget->update(); };
  FWidget->FitPictureToClient();
}

TForm::~TForm() = default;

int32_t TForm::Left() const {
  return FWidget->frameGeometry().left();
}
int32_t TForm::Top() const {
  return FWidget->frameGeometry().top();
}
int32_t TForm::Width() const {
  return FWidget->frameGeometry().width();
}
int32_t TForm::Height() const {
  return FWidget->frameGeometry().height();
}
int32_t TForm::ClientWidth() const {
  return FWidget->width();
}
int32_t TForm::ClientHeight() const {
  return FWidget->height();
}

void TForm::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  FWidget->SetOuterBounds(QRect(Left, Top, Width, Height));
}

std::string TForm::Caption() const {
  return FWidget->windowTitle().toStdString();
}
void TForm::SetCaption(const std::string& Caption) {
  FWidget->setWindowTitle(QString::fromStdString(Caption));
}

TColor TForm::Color() const {
  return FWidget->Background;
}
void TForm::SetColor(TColor Color) {
  FWidget->Background = Color;
  FWidget->update();
}

void TForm::Show() {
  FWidget->show();
}

namespace {
// The event loop over QApplication, with the devices' own presses read where there is an X
// display.
class TQtEventLoop : public TEventLoop {
public:
  TQtEventLoop(int& Argc, char** Argv, bool Headless) {
    if (Headless)
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application = StartQtApplication(Argc, Argv);
    DevicePresses = TDevicePresses::OnThisDisplay();
    if (DevicePresses)
      Application->installNativeEventFilter(DevicePresses.get());
  }

  void ShowModalBox(const std::string& Text) override {
    QMessageBox Box(QMessageBox::NoIcon, QApplication::applicationName(),
                    QString::fromStdString(Text), QMessageBox::Ok, QApplication::activeWindow());
    Box.exec();
  }

  int Run() override { return QApplication::exec(); }

private:
  std::unique_ptr<QApplication> Application;
  std::unique_ptr<TDevicePresses> DevicePresses; // null without an X display
};
} // namespace

std::unique_ptr<TEventLoop> StartEventLoop(int& Argc, char** Argv, bool Headless) {
  return std::make_unique<TQtEventLoop>(Argc, Argv, Headless);
}
