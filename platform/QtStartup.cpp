// Qt reports a platform that cannot start with a few warnings, then a fatal message and abort().
// While the application object is made, its messages are held back: the fatal one becomes a
// single line and exit status 1, and after a good start the held ones are passed on, through a
// filter that stays for the whole run and leaves out notices the user has nothing to do about.
#include "platform/QtStartup.h"
#include "platform/ProgramName.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct THeldMessage {
  QtMsgType Type;
  std::string Category;
  QString Text;
};

std::vector<THeldMessage> Held;
std::string Program;
QtMessageHandler PassedOn = nullptr;

std::string EnvironmentValue(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value ? Value : "";
}

// Why no window can be opened, from what the environment asked Qt for.
std::string MissingDisplay() {
  if (const std::string Platform = EnvironmentValue("QT_QPA_PLATFORM"); !Platform.empty())
    return "the Qt platform '" + Platform + "' cannot start";
  if (const std::string Display = EnvironmentValue("DISPLAY"); !Display.empty())
    return "cannot connect to display '" + Display + "'";
  if (const std::string Wayland = EnvironmentValue("WAYLAND_DISPLAY"); !Wayland.empty())
    return "cannot connect to Wayland display '" + Wayland + "'";
  return "DISPLAY is not set";
}

void HoldStartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type != QtFatalMsg) {
    Held.push_back({Type, Context.category ? Context.category : "", Text});
    return;
  }
  std::fprintf(stderr, "%s: needs a display to open its window (%s)\n", Program.c_str(),
               MissingDisplay().c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// Qt's notice that XDG_RUNTIME_DIR is not set, as for root or a program started outside a login
// session: Qt then makes and uses a private directory of its own (and still warns when that
// directory or a set one is unsafe), which is all this program needs.
bool IsRuntimeDirectoryNotice(const QString& Text) {
  return Text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void LeaveOutNotices(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type == QtWarningMsg && IsRuntimeDirectoryNotice(Text))
    return;
  PassedOn(Type, Context, Text);
}

} // namespace

std::unique_ptr<QApplication> StartQtApplication(int& Argc, char** Argv) {
  Program = ProgramName(Argc, Argv);
  const QtMessageHandler Previous = qInstallMessageHandler(HoldStartMessage);
  auto Application = std::make_unique<QApplication>(Argc, Argv);
  PassedOn = Previous;
  qInstallMessageHandler(LeaveOutNotices);
  for (const THeldMessage& Message : Held)
    qt_message_output(Message.Type,
                      QMessageLogContext(nullptr, 0, nullptr, Message.Category.c_str()),
                      Message.Text);
  Held.clear();
  return Application;
}
