// Forms as frame elements of the page, and the application over the browser's own event loop:
// the page calls back into the program for every press, and the program's start returns to the
// browser with everything it made still alive.
#include "platform/Forms.h"
#include "platform/EventLoop.h"
#include "platform/ProgramName.h"
#include "platform/web/Page.h"
#include "platform/web/Surface.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {
// A frame's border and its caption bar, in pixels: the client area is what they leave.
constexpr int32_t FrameBorder = 4;
constexpr int32_t CaptionBarHeight = 22;
} // namespace

// The frame element behind a form, and the outer geometry it was given.
class TFormWidget {
public:
  TFormWidget(TForm& Form, TSurface& Picture) : Frame(PageCreateFrame(&Form)), Picture(Picture) {
    Picture.Changed = [this](const TRect& Area) { Put(Area); };
  }

  const int Frame;
  TRect Outer{0, 0, 0, 0}; // Right and Bottom hold the width and height
  std::string Caption;     // as set, which the page's title need not keep exactly
  TColor Background = clBtnFace;
  int32_t ClientWidth() const { return std::max(Outer.Right - 2 * FrameBorder, 0); }
  int32_t ClientHeight() const {
    return std::max(Outer.Bottom - 2 * FrameBorder - CaptionBarHeight, 0);
  }

  // Lays the frame out for Outer and sizes the kept picture to the new client area; what was
  // drawn stays where it fits.
  void Place() {
    PagePlaceFrame(Frame, Outer.Left, Outer.Top, Outer.Right, Outer.Bottom, FrameBorder,
                   CaptionBarHeight);
    Picture.Resize(ClientWidth(), ClientHeight(), ClearPixel);
    Put({0, 0, Picture.Width, Picture.Height});
  }

private:
  void Put(const TRect& Area) {
    PagePutPixels(Frame, Picture.Pixels.data(), Picture.Width, Picture.Height, Area.Left, Area.Top,
                  Area.Right, Area.Bottom);
  }

  TSurface& Picture;
};

namespace {
TShiftState ShiftOf(int Keys, int Buttons) {
  TShiftState Shift = 0;
  if (Keys & 1)
    Shift |= ssShift;
  if (Keys & 2)
    Shift |= ssAlt;
  if (Keys & 4)
    Shift |= ssCtrl;
  if (Buttons & 1)
    Shift |= ssLeft;
  if (Buttons & 2)
    Shift |= ssRight;
  if (Buttons & 4)
    Shift |= ssMiddle;
  return Shift;
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void PageFramePressed(TForm* Form, int Button, int Keys,
                                                      int Buttons, int32_t X, int32_t Y) {
  static const TMouseButton ByNumber[] = {TMouseButton::mbLeft, TMouseButton::mbMiddle,
                                          TMouseButton::mbRight};
  Form->DoMouseDown(ByNumber[Button], ShiftOf(Keys, Buttons), X, Y);
}

TForm::TForm()
    : FSurface(new TSurface), FCanvas(new TCanvas(*FSurface)),
      FWidget(new TFormWidget(*this, *FSurface)) {
  SetColor(clBtnFace);
}

TForm::~TForm() = default;

int32_t TForm::Left() const {
  return FWidget->Outer.Left;
}
int32_t TForm::Top() const {
  return FWidget->Outer.Top;
}
int32_t TForm::Width() const {
  return FWidget->Outer.Right;
}
int32_t TForm::Height() const {
  return FWidget->Outer.Bottom;
}
int32_t TForm::ClientWidth() const {
  return FWidget->ClientWidth();
}
int32_t TForm::ClientHeight() const {
  return FWidget->ClientHeight();
}

void TForm::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  FWidget->Outer = {Left, Top, Width, Height};
  FWidget->Place();
}

std::string TForm::Caption() const {
  return FWidget->Caption;
}
void TForm::SetCaption(const std::string& Caption) {
  FWidget->Caption = Caption;
  PageSetCaption(FWidget->Frame, Caption.c_str());
}

TColor TForm::Color() const {
  return FWidget->Background;
}
void TForm::SetColor(TColor Color) {
  FWidget->Background = Color;
  PageSetBackground(FWidget->Frame, ColorToRGB(Color));
}

void TForm::Show() {
  PageShowFrame(FWidget->Frame);
}

namespace {
// The browser runs the event loop; the program's boxes are titled with its name.
class TPageEventLoop : public TEventLoop {
public:
  explicit TPageEventLoop(std::string Program) : Name(std::move(Program)) {}

  void ShowModalBox(const std::string& Text) override {
    PageShowModalBox(Name.c_str(), Text.c_str());
  }

  // The program's entry returns to the browser without unwinding, so the application, its forms
  // and everything on the entry's stack live on for the page's presses.
  int Run() override { emscripten_exit_with_live_runtime(); }

private:
  const std::string Name;
};
} // namespace

// The page is always on screen, so Headless changes nothing here.
std::unique_ptr<TEventLoop> StartEventLoop(int& Argc, char** Argv, bool) {
  return std::make_unique<TPageEventLoop>(ProgramName(Argc, Argv));
}
