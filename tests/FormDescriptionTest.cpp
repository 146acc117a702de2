// The design-time description reader: what a good description sets, and a clear error naming
// the line for what it cannot apply.
#include "platform/FormDescription.h"

#include <gtest/gtest.h>

namespace {

// Feeds short descriptions as text to ReadFormDescription and checks either the form they leave
// behind or the exact error they raise. The good case binds a handler by name and fires it through
// the form; the bad cases are a table of inputs and messages run through one parameterised test.
TEST(FormDescription, AppliesGeometryCaptionColourFontAndEvents) {
  TForm Form;
  int Created = 0;
  TEventBindings Handlers;
  Handlers.Notify["Made"] = [&Created](TObject*) { ++Created; };
  ReadFormDescription("object F: TF\n  Left = 10\n  Top = 20\n  Width = 300\n  Height = 200\n"
                      "  Caption = 'Hello'\n  Color = clTeal\n  Font.Name = 'Sans'\n"
                      "  Font.Height = -12\n  OnCreate = Made\nend\n",
                      Form, Handlers);
  EXPECT_EQ(Form.Width(), 300);
  EXPECT_EQ(Form.Height(), 200);
  EXPECT_EQ(Form.Caption(), "Hello");
  EXPECT_EQ(Form.Color(), clTeal);
  EXPECT_EQ(Form.Font.Name, "Sans");
  EXPECT_EQ(Form.Font.Height, -12);
  // The description only attaches the handler; running the creation event here shows that the name
  // Made led to the lambda, which counts one call.
  Form.DoCreate();
  EXPECT_EQ(Created, 1);
}

struct TBadDescription {
  const char* Name;
  const char* Text;
  const char* Error;
};
// GoogleTest finds this by argument type and prints the case name in place of raw bytes.
void PrintTo(const TBadDescription& C, std::ostream* Out) {
  *Out << C.Name;
}

class FormDescriptionRefuses : public testing::TestWithParam<TBadDescription> {};

TEST_P(FormDescriptionRefuses, WithTheLineAndWhatIsWrong) {
  TForm Form;
  try {
    ReadFormDescription(GetParam().Text, Form, {});
    // Reached only when nothing was thrown.
    FAIL() << "no error";
  } catch (const EFormDescriptionError& Error) {
    EXPECT_STREQ(Error.what(), GetParam().Error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, FormDescriptionRefuses,
    testing::Values(
        TBadDescription{"UnknownProperty", "object F: TF\n  Shape = 3\nend\n",
                        "form description, line 2: Shape: unknown property"},
        TBadDescription{"NotAnInteger", "object F: TF\n  Width = wide\nend\n",
                        "form description, line 2: Width: expected an integer, got 'wide'"},
        TBadDescription{"UnknownColour", "object F: TF\n  Color = clPink\nend\n",
                        "form description, line 2: Color: unknown colour 'clPink'"},
        TBadDescription{"MissingHandler", "object F: TF\n  OnCreate = Nowhere\nend\n",
                        "form description, line 2: OnCreate: no handler named 'Nowhere'"},
        TBadDescription{"MissingEnd", "object F: TF\n  Left = 1\n",
                        "form description, line 2: missing 'end' after the last line"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
