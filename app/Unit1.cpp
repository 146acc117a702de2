// Creation and click handling of the main window.
#include "app/Unit1.h"

#include "engine/Caption.h"
#include "platform/FormDescription.h"

extern const char* const Form1Description; // the contents of Unit1.form, compiled in

TForm1* Form1 = nullptr;

TForm1::TForm1() {
  using namespace std::placeholders;
  TEventBindings Handlers;
  Handlers.Notify["FormCreate"] = std::bind(&TForm1::FormCreate, this, _1);
  Handlers.Mouse["FormMouseDown"] = std::bind(&TForm1::FormMouseDown, this, _1, _2, _3, _4, _5);
  ReadFormDescription(Form1Description, *this, Handlers);
}

void TForm1::FormCreate(TObject*) {
  Engine = std::make_unique<TDelaunay>();
  Engine->HostForm = this;
  SetCaption("Click on the form!");
}

void TForm1::FormMouseDown(TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
  // Every button and modifier adds a point; the whole picture is rebuilt even when the press
  // repeats an existing point.
  Engine->AddVertex(X, Y);
  Engine->Rebuild();
  Engine->Render();
  SetCaption(CountsCaption(*Engine));
}
