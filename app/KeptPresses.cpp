// Kept presses go through the window's own press handler, so that opening them is the same as
// clicking them, and keeping them changes nothing of what the window does.
#include "app/KeptPresses.h"

#include <utility>

void ApplyPresses(TForm1& Form, const std::vector<TPress>& Presses) {
  for (const TPress& Press : Presses)
    Form.OnMouseDown(&Form, TMouseButton::mbLeft, ssLeft, Press.X, Press.Y);
}

void KeepPresses(TForm1& Form, std::function<void(int32_t X, int32_t Y)> Keep) {
  Form.OnMouseDown = [Handle = std::move(Form.OnMouseDown),
                      Keep = std::move(Keep)](TObject* Sender, TMouseButton Button,
                                              TShiftState Shift, int32_t X, int32_t Y) {
    Handle(Sender, Button, Shift, X, Y);
    Keep(X, Y);
  };
}
