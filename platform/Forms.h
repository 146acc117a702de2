// Forms and the application object: a top-level window with a caption, a background colour,
// mouse-press and creation events, and a canvas onto its client area; and the message loop.
#pragma once

#include "platform/Graphics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
  virtual ~TObject() = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and mouse buttons held during a mouse event, as a set of flags.
using TShiftState = unsigned;
enum : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;

struct TFont {
  std::string Name = "Sans Serif";
  int32_t Height = -11; // negative: the character height in pixels
  TColor Color = clWindowText;
};

class TFormWidget; // the platform's window behind a form: a Qt widget, or a page's frame element
class TEventLoop;  // the platform's event loop: Qt's, or the browser's

class TForm : public TObject {
public:
  TForm();
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Outer geometry: the whole window, frame and caption bar included.
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  // The client area, where the canvas draws and mouse positions are measured.
  int32_t ClientWidth() const;
  int32_t ClientHeight() const;

  std::string Caption() const;
  void SetCaption(const std::string& Caption);
  TColor Color() const;
  void SetColor(TColor Color);

  TFont Font;
  int32_t PixelsPerInch = 96;
  TNotifyEvent OnCreate;
  TMouseEvent OnMouseDown;

  // Draws into the client area, origin at its top-left corner, clipped to it. The window keeps
  // what was drawn and shows it again whenever it is repainted.
  TCanvas& Canvas() { return *FCanvas; }

  void Show();
  // Runs OnCreate, if bound; the application calls it once the form is constructed.
  void DoCreate();
  // Runs OnMouseDown, if bound; the platform calls it for each press on the client area.
  void DoMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  TFormWidget& Widget() { return *FWidget; }

private:
  std::unique_ptr<TSurface> FSurface;
  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<TFormWidget> FWidget;
};

class TApplication {
public:
  // Headless runs without a display (Qt's offscreen platform), for tools and tests; a page in a
  // browser is always shown.
  TApplication(int& Argc, char** Argv, bool Headless = false);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates a form of class T, stores it in Reference, runs its OnCreate and shows it. The
  // first form created is the main form: closing it ends Run.
  template <class T> void CreateForm(T*& Reference) {
    auto Form = std::make_unique<T>();
    Reference = Form.get();
    Adopt(std::move(Form));
  }
  // Runs the message loop until the main form is closed; returns the exit status. In a browser
  // the page's own event loop runs the program: Run leaves the entry at once, and the
  // application and its forms live on with the page.
  int Run();

  // The application object of this process, or null before one is created.
  static TApplication* Instance();

private:
  void Adopt(std::unique_ptr<TForm> Form);
  std::unique_ptr<TEventLoop> FLoop;
  std::vector<std::unique_ptr<TForm>> FForms;
};
