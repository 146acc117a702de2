// Reads a form's design-time description, the text that gives a window its position, size,
// caption, colours, font and event bindings, and applies it to a form.
#pragma once

#include "platform/Forms.h"

#include <map>
#include <stdexcept>
#include <string>

// The handlers a description may bind, by the names it uses for them.
struct TEventBindings {
  std::map<std::string, TNotifyEvent> Notify;
  std::map<std::string, TMouseEvent> Mouse;
};

// A description that cannot be applied; the message names the line and what is wrong.
class EFormDescriptionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Applies Text to Form, binding events from Handlers. The text reads:
//   object Form1: TForm1
//     Left = 217
//     Caption = 'Form1'
//     OnCreate = FormCreate
//   end
void ReadFormDescription(const std::string& Text, TForm& Form, const TEventBindings& Handlers);
