// The main window: owns the triangulation engine and turns every mouse press into
// add point -> rebuild -> draw -> caption.
#pragma once

#include "engine/drawing/Delaunay.h"
#include "platform/Forms.h"

#include <memory>

class TForm1 : public TForm {
public:
  std::unique_ptr<TDelaunay> Engine; // created in FormCreate, kept for the life of the window

  // Applies the window's design-time description and binds its events.
  TForm1();

  void FormCreate(TObject* Sender);
  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
};

// The main window of the running program.
extern TForm1* Form1;
