// Option parsing of delaunay-demo, in the tool's form: "--name FILE" or "--name=FILE".
#include "app/DemoOptions.h"

namespace {

// The option's field in Options, or null when Name takes no file.
std::string* FileOption(const std::string& Name, TDemoOptions& Options) {
  // Both spellings fill the same field, so when both are given the later one wins.
  if (Name == "--open" || Name == "--presses")
    return &Options.Open;
  return Name == "--record" ? &Options.Record : nullptr;
}

} // namespace

// Reads left to right and stops at the first problem; fields set before it keep their values.
std::string ParseDemoOptions(const std::vector<std::string>& Args, TDemoOptions& Options) {
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    if (Arg == "-h" || Arg == "--help") {
      // Parsing goes on after help, so a bad argument later in the line is still reported instead.
      Options.Help = true;
      continue;
    }
    // Only the first '=' splits: "--open=a=b" names the file "a=b". Without one, substr up to npos
    // yields the whole argument.
    const size_t Equals = Arg.find('=');
    const std::string Name = Arg.substr(0, Equals);
    std::string* File = FileOption(Name, Options);
    // A lone "-" or an empty argument counts as unexpected, not as an option.
    if (!File)
      return (Arg.size() > 1 && Arg[0] == '-' ? "unknown option '" : "unexpected argument '") +
             Arg + "'";
    if (Equals == std::string::npos && I + 1 == Args.size())
      return "option '" + Name + "' needs a file name";
    *File = Equals == std::string::npos ? Args[++I] : Arg.substr(Equals + 1);
    // Catches "--open=" and an empty following argument, since an empty field means the option was
    // not given.
    if (File->empty())
      return "option '" + Name + "' needs a file name";
  }
  return {};
}

std::string DemoHelp() {
  return "Usage: delaunay-demo [OPTION]...\n"
         "Opens the window of the Delaunay demonstration: every mouse press adds a point,\n"
         "and the triangulation of all points is built again and drawn.\n"
         "\n"
         "Options:\n"
         "      --record=FILE   append every press to FILE, a line 'X Y' written as\n"
         "                      soon as the press is handled; FILE must be new or\n"
         "                      empty, unless it is the file of --open\n"
         "      --open=FILE     start with the presses of FILE applied in order, as\n"
         "                      clicked; FILE is read as delaunay-cli reads presses\n"
         "      --presses=FILE  the same as --open\n"
         "  -h, --help          print this help and exit\n"
         "\n"
         "With --open and --record on the same FILE, the work goes on where it stopped.\n"
         "'delaunay-cli --replay FILE' prints the captions the window showed.\n"
         "\n"
         "Exit status: 0 when the window is closed, 1 without a display, 2 on bad usage\n"
         "or a file that cannot be read or written.\n";
}
