// The application object and its forms, the same in every implementation of the layer: each
// supplies its event loop and modal box (EventLoop.h) and the windows behind the forms.
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/Forms.h"

namespace {
TApplication* TheApplication = nullptr;
} // namespace

TApplication::TApplication(int& Argc, char** Argv, bool Headless)
    : FLoop(StartEventLoop(Argc, Argv, Headless)) {
  SetMessageHandler([this](const std::string& Text) { FLoop->ShowModalBox(Text); });
  TheApplication = this;
}

TApplication::~TApplication() {
  TheApplication = nullptr;
  SetMessageHandler(nullptr);
  // The forms' windows go before the event loop they belong to.
  FForms.clear();
}

TApplication* TApplication::Instance() {
  return TheApplication;
}

void TApplication::Adopt(std::unique_ptr<TForm> Form) {
  TForm& Created = *Form;
  FForms.push_back(std::move(Form));
  Created.DoCreate();
  Created.Show();
}

int TApplication::Run() {
  return FLoop->Run();
}

void TForm::DoCreate() {
  if (OnCreate)
    OnCreate(this);
}

void TForm::DoMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown)
    OnMouseDown(this, Button, Shift, X, Y);
}
