// The description reader: one "Name = Value" property a line between "object" and "end".
#include "platform/FormDescription.h"

#include <functional>
#include <sstream>

namespace {

// Reads a form's text line by line, cutting each property line into name, value and line number,
// then looks the name up in a table of setters that convert the value and write it to the form.
// Outer geometry goes to a rectangle instead, applied only once the whole text has been accepted.
// A mismatch throws with its line number; properties set before it stay on the form, the geometry
// does not. The setters hold references to the caller's form, rectangle and handlers, so the table
// must not outlive them.
struct TProperty {
  std::string Name;
  std::string Value;
  int Line;
};

[[noreturn]] void Fail(const TProperty& P, const std::string& What) {
  const std::string Subject = P.Name.empty() ? "" : P.Name + ": ";
  throw EFormDescriptionError("form description, line " + std::to_string(P.Line) + ": " + Subject +
                              What);
}

std::string Trimmed(const std::string& Text) {
  const size_t First = Text.find_first_not_of(" \t\r");
  // A blank line has no first character to cut from: substr would throw at npos.
  if (First == std::string::npos)
    return {};
  // For "  end\r", First is 2 and the last kept index 4, giving 3 characters; dropping '\r' lets
  // CRLF text read alike.
  return Text.substr(First, Text.find_last_not_of(" \t\r") - First + 1);
}

int32_t IntegerOf(const TProperty& P) {
  size_t Used = 0;
  int Value = 0;
  try {
    Value = std::stoi(P.Value, &Used);
  } catch (const std::exception&) {
    // stoi throws both for text without a leading number and for one beyond int's range.
    Fail(P, "expected an integer, got '" + P.Value + "'");
  }
  // stoi stops quietly at the first character it cannot use: "12px" gives 12 with Used 2 of 4, and
  // is refused here.
  if (Used != P.Value.size())
    Fail(P, "expected an integer, got '" + P.Value + "'");
  return Value;
}

std::string StringOf(const TProperty& P) {
  // The size test comes first because a lone quote would pass as both front and back.
  if (P.Value.size() < 2 || P.Value.front() != '\'' || P.Value.back() != '\'')
    Fail(P, "expected a quoted string, got '" + P.Value + "'");
  return P.Value.substr(1, P.Value.size() - 2);
}

TColor ColorOf(const TProperty& P) {
  static const std::map<std::string, TColor> Named = {
      {"clBlack", clBlack}, {"clWhite", clWhite},     {"clSilver", clSilver},
      {"clTeal", clTeal},   {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}};
  const auto Found = Named.find(P.Value);
  if (Found == Named.end())
    Fail(P, "unknown colour '" + P.Value + "'");
  return Found->second;
}

void Expect(const TProperty& P, const std::string& Only) {
  if (P.Value != Only)
    Fail(P, "only '" + Only + "' is supported, got '" + P.Value + "'");
}

template <class TEvent>
TEvent HandlerOf(const TProperty& P, const std::map<std::string, TEvent>& Handlers) {
  const auto Found = Handlers.find(P.Value);
  if (Found == Handlers.end())
    Fail(P, "no handler named '" + P.Value + "'");
  return Found->second;
}

using TSetter = std::function<void(const TProperty&)>;

// What each property sets. The outer geometry is collected in Bounds and applied at the end.
std::map<std::string, TSetter> SettersFor(TForm& Form, TRect& Bounds,
                                          const TEventBindings& Handlers) {
  return {
      {"Left", [&](const TProperty& P) { Bounds.Left = IntegerOf(P); }},
      {"Top", [&](const TProperty& P) { Bounds.Top = IntegerOf(P); }},
      {"Width", [&](const TProperty& P) { Bounds.Right = IntegerOf(P); }},
      {"Height", [&](const TProperty& P) { Bounds.Bottom = IntegerOf(P); }},
      {"Caption", [&](const TProperty& P) { Form.SetCaption(StringOf(P)); }},
      {"Color", [&](const TProperty& P) { Form.SetColor(ColorOf(P)); }},
      {"Font.Name", [&](const TProperty& P) { Form.Font.Name = StringOf(P); }},
      {"Font.Height", [&](const TProperty& P) { Form.Font.Height = IntegerOf(P); }},
      {"Font.Color", [&](const TProperty& P) { Form.Font.Color = ColorOf(P); }},
      {"Font.Charset", [&](const TProperty& P) { Expect(P, "DEFAULT_CHARSET"); }},
      {"Font.Style", [&](const TProperty& P) { Expect(P, "[]"); }},
      {"PixelsPerInch", [&](const TProperty& P) { Form.PixelsPerInch = IntegerOf(P); }},
      {"OnCreate", [&](const TProperty& P) { Form.OnCreate = HandlerOf(P, Handlers.Notify); }},
      {"OnMouseDown", [&](const TProperty& P) { Form.OnMouseDown = HandlerOf(P, Handlers.Mouse); }},
  };
}

} // namespace

void ReadFormDescription(const std::string& Text, TForm& Form, const TEventBindings& Handlers) {
  // Width and height are kept in Right and Bottom until the geometry is applied.
  TRect Bounds{Form.Left(), Form.Top(), Form.Width(), Form.Height()};
  const std::map<std::string, TSetter> Setters = SettersFor(Form, Bounds, Handlers);
  std::istringstream Lines(Text);
  std::string Line;
  bool Opened = false, Closed = false;
  int Number = 1;
  for (; std::getline(Lines, Line); ++Number) {
    const std::string Content = Trimmed(Line);
    // The empty name makes Fail leave out the property prefix for errors about the line as a
    // whole.
    const TProperty Where{"", Content, Number};
    // Blank lines still count towards Number, and are allowed even after 'end'.
    if (Content.empty())
      continue;
    if (Closed)
      Fail(Where, "text after 'end'");
    if (!Opened) {
      if (Content.rfind("object ", 0) != 0)
        Fail(Where, "expected 'object Name: Class'");
      Opened = true;
    } else if (Content == "end") {
      Closed = true;
    } else {
      // Splitting at the first '=' leaves later ones in the value, as in Caption = 'a=b'.
      const size_t Equals = Content.find('=');
      if (Equals == std::string::npos)
        Fail(Where, "expected 'Name = Value'");
      const TProperty P{Trimmed(Content.substr(0, Equals)), Trimmed(Content.substr(Equals + 1)),
                        Number};
      const auto Setter = Setters.find(P.Name);
      if (Setter == Setters.end())
        Fail(P, "unknown property");
      // A repeated property runs its setter again, so the last value wins.
      Setter->second(P);
    }
  }
  if (!Closed)
    Fail(TProperty{"", "", Number - 1}, "missing 'end' after the last line");
  Form.SetBounds(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
}
