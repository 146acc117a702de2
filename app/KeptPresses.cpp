// Kept presses go through the window's own press handler, so that opening them ends as
// clicking them does, and keeping them changes nothing of what the window does.
#include "app/KeptPresses.h"

#include <utility>

void AddPressesUnbuilt(TForm1& Form, const std::vector<TPress>& Presses) {
  TDelaunay& Engine = *Form.Engine;
  for (const TPress& Press : Presses) {
    Engine.AddVertex(Press.X, Press.Y);
    Engine.SortByX(1, Engine.NextVertex - 1);
  }
}

void ApplyPresses(TForm1& Form, const std::vector<TPress>& Presses) {
  if (Presses.empty())
    return;
  AddPressesUnbuilt(Form, {Presses.begin(), Presses.end() - 1});
  Form.FormMouseDown(&Form, TMouseButton::mbLeft, ssLeft, Presses.back().X, Presses.back().Y);
}

void KeepPresses(TForm1& Form, std::function<void(int32_t X, int32_t Y)> Keep) {
  Form.OnMouseDown = [Handle = std::move(Form.OnMouseDown),
                      Keep = std::move(Keep)](TObject* Sender, TMouseButton Button,
                                              TShiftState Shift, int32_t X, int32_t Y) {
    Handle(Sender, Button, Shift, X, Y);
    Keep(X, Y);
  };
}
