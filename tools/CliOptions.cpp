// Option parsing of delaunay-cli, in the usual form: "--name VALUE" or "--name=VALUE", "--" ends
// the options, and "-" names standard input or output.
#include "tools/CliOptions.h"

#include "engine/Records.h"
#include "tools/DesignSize.h"
#include "tools/Escaped.h"

#include <cctype>

namespace {

// Largest side of a picture, so that a mistyped size cannot ask for gigabytes.
constexpr int32_t MaxSide = 16384;

// The most distinct points the window takes: it keeps room for the auxiliary corners.
constexpr int32_t WindowPointRoom = VertexCapacity - 3;

// Reads a side of a picture: digits only, from 1 to MaxSide.
bool ParseSide(const std::string& Text, int32_t& Side) {
  // Five characters hold any size up to MaxSide and keep Value at 99999 or less, so the sum below
  // cannot overflow. Leading zeros count towards the five: "00640" is read as 640, "000640" is
  // refused.
  if (Text.empty() || Text.size() > 5)
    return false;
  int32_t Value = 0;
  for (const char C : Text) {
    // Signs and blanks fail here too, so "-5" and " 5" are refused rather than read leniently.
    if (C < '0' || C > '9')
      return false;
    Value = Value * 10 + (C - '0');
  }
  if (Value < 1 || Value > MaxSide)
    return false;
  // Side is written only on success; a refused text leaves the caller's value alone.
  Side = Value;
  return true;
}

// Reads "WxH": digits, 'x', digits, nothing else.
bool ParseSize(const std::string& Text, int32_t& Width, int32_t& Height) {
  // The split is at the first 'x', so in "10x20x30" the second part is "20x30", which ParseSide
  // refuses. A capital 'X' is no separator.
  const size_t X = Text.find('x');
  int32_t W = 0, H = 0;
  if (X == std::string::npos || !ParseSide(Text.substr(0, X), W) ||
      !ParseSide(Text.substr(X + 1), H))
    return false;
  // Both sides are stored only once both have parsed: "800x0" changes neither.
  Width = W;
  Height = H;
  return true;
}

// The long options, and whether each takes a value.
struct TLongOption {
  // Held with its dashes, because it is compared with the argument as typed and quoted in
  // messages.
  const char* Name;
  bool TakesValue;
};
// A new entry also needs its branch in ApplyFlag or ApplyValue: a flag without one is accepted and
// does nothing, and an option with a value would be parsed as a size. The order here is the order
// of the candidates in the message about an ambiguous prefix.
const TLongOption LongOptions[] = {
    {"--replay", false},   {"--triangles", false}, {"--format", true}, {"--quiet", false},
    {"--captions", false}, {"--png", true},        {"--svg", true},    {"--node", true},
    {"--size", true},      {"--fit", false},       {"--help", false},  {"--version", false},
    {"--from-link", true}};

// The long option Written names, whole or by a unique prefix; empty with Problem set when it
// names none or more than one.
std::string LongOptionNamed(const std::string& Written, std::string& Problem) {
  // Found is empty while nothing matches, the full name after one match and "-" after more. The
  // mark cannot be mistaken for an option, as the names in the table start with two dashes.
  std::string Found, Candidates;
  for (const TLongOption& Option : LongOptions) {
    const std::string Name = Option.Name;
    // A name written in full wins at once, so it would stay usable even if a longer option began
    // with it.
    if (Name == Written)
      return Name;
    // "--fo" matches only --format, while "--f" matches --format, --fit and --from-link and is
    // reported with all three. A text longer than Name compares unequal.
    if (Name.compare(0, Written.size(), Written) == 0) {
      Candidates += (Candidates.empty() ? "" : ", ") + Name;
      // A third match finds "-" here, which is not empty, and so leaves it as it is.
      Found = Found.empty() ? Name : "-";
    }
  }
  if (Found.empty())
    Problem = "unknown option '" + Escaped(Written) + "'";
  else if (Found == "-")
    Problem = "option '" + Escaped(Written) + "' is ambiguous: " + Candidates;
  // This relies on Problem being empty on entry; text left in it by the caller would turn a match
  // into a failure.
  return Problem.empty() ? Found : std::string();
}

// Expects the full name that LongOptionNamed returned; a prefix would match nothing and give
// false.
bool TakesValue(const std::string& Name) {
  for (const TLongOption& Option : LongOptions)
    if (Name == Option.Name)
      return Option.TakesValue;
  return false;
}

// Whether Name names an SVG file: it ends in ".svg", in any case.
bool HasSvgSuffix(const std::string& Name) {
  const std::string Suffix = ".svg";
  // A bare ".svg" is refused too, as it has nothing before the suffix. The check also keeps the
  // subtraction in the loop from wrapping below zero.
  if (Name.size() <= Suffix.size())
    return false;
  // The cast matters for names with bytes above 127: where char is signed they would be negative,
  // which std::tolower does not allow.
  for (size_t I = 0; I < Suffix.size(); ++I)
    if (std::tolower(static_cast<unsigned char>(Name[Name.size() - Suffix.size() + I])) !=
        Suffix[I])
      return false;
  return true;
}

// Applies an option that takes a value.
std::string ApplyValue(const std::string& Name, const std::string& Value, TCliOptions& Options) {
  // Returns the message for the user, or an empty string when the value was taken. A repeated
  // option replaces its earlier value, so the last one counts.
  if (Name == "--png" || Name == "--svg" || Name == "--node") {
    // An empty value, as in "--png=", has to stop here, because CheckCombination reads an empty
    // path as the option not being given.
    if (Value.empty())
      return "option '" + Name + "' needs a file name";
    if (Name == "--svg" && Value != "-" && !HasSvgSuffix(Value))
      return "option '--svg' takes a file name ending in '.svg' or '-', not '" + Escaped(Value) +
             "'";
    (Name == "--png" ? Options.Png : Name == "--svg" ? Options.Svg : Options.Node) = Value;
    return {};
  }
  if (Name == "--from-link") {
    if (Value.empty())
      return "option '--from-link' needs a link or a file holding one";
    // ParseCliOptions later tells from this being non-empty that the presses are already named,
    // and then refuses a FILE as well.
    Options.Link = Value;
    return {};
  }
  if (Name == "--format") {
    if (!TriangleFormatNamed(Value, Options.Format))
      return "unknown format '" + Escaped(Value) + "': expected coords, indices, off or ele";
    // Remembers which option last asked for the triangles, so that CheckCombination can quote it.
    // After "--format=off --triangles" it is "--triangles", while the format stays off.
    Options.TrianglesOption = Name;
    return {};
  }
  // Of the options with a value only --size is left. The flag is needed because Width and Height
  // hold defaults from the start, so their values cannot tell whether a size was given.
  Options.SizeGiven = true;
  if (!ParseSize(Value, Options.Width, Options.Height))
    return "bad size '" + Escaped(Value) + "': expected WxH, each from 1 to " +
           std::to_string(MaxSide);
  return {};
}

// Applies a long option without a value.
void ApplyFlag(const std::string& Name, TCliOptions& Options) {
  // A name without a branch here falls through silently; the caller has already checked it against
  // LongOptions.
  if (Name == "--replay")
    Options.Replay = true;
  else if (Name == "--triangles")
    Options.TrianglesOption = Name;
  else if (Name == "--quiet")
    Options.Quiet = true;
  else if (Name == "--captions")
    Options.Captions = true;
  else if (Name == "--fit")
    Options.Fit = true;
  else if (Name == "--help")
    Options.Help = true;
  else if (Name == "--version")
    Options.Version = true;
}

// Applies short options, which may come bundled ("-qV"); none takes a value.
std::string ApplyShortOptions(const std::string& Arg, TCliOptions& Options) {
  // Starts after the dash. Letters take effect one by one, so "-qx" has already set Quiet when 'x'
  // is refused, and the message names only "-x".
  for (size_t I = 1; I < Arg.size(); ++I) {
    const char C = Arg[I];
    if (C == 'q')
      Options.Quiet = true;
    else if (C == 'h')
      Options.Help = true;
    else if (C == 'V')
      Options.Version = true;
    else
      return "unknown option '-" + Escaped(std::string(1, C)) + "'";
  }
  return {};
}

// What is wrong with options that each are fine but do not go together.
std::string CheckCombination(const TCliOptions& Options) {
  // An empty path means that no such picture was asked for.
  const bool Picture = !Options.Png.empty() || !Options.Svg.empty();
  if (!Picture && Options.SizeGiven)
    return "option '--size' sizes the picture, and needs '--png' or '--svg'";
  if (!Picture && Options.Fit)
    return "option '--fit' fits the picture, and needs '--png' or '--svg'";
  if (Options.Png == "-" && Options.Svg == "-")
    return "'--png -' and '--svg -' would both write to standard output";
  // Pointers let one loop test both paths against the same rivals for standard output without
  // copying the strings.
  for (const auto& [Name, Path] :
       {std::pair{"--png", &Options.Png}, std::pair{"--svg", &Options.Svg}}) {
    if (*Path == "-" && Options.PrintTriangles())
      return std::string("'") + Name + " -' and '" + Options.TrianglesOption +
             "' would both write to standard output";
    if (*Path == "-" && Options.Captions)
      return std::string("'") + Name + " -' and '--captions' would both write to standard output";
  }
  if (Options.Captions && Options.Quiet)
    return "options '--captions' and '--quiet' ask for opposite things";
  // This has to come before the next check, whose message takes it for granted that a listing is
  // going to standard output.
  if (!Options.Node.empty() && Options.Format != TTriangleFormat::Ele)
    return "option '--node' writes the points of '--format ele', and needs it";
  if (Options.Node == "-")
    return "'--node -' and '--format' would both write to standard output";
  return {};
}

} // namespace

// CliHelp builds the default size it states from the same two constants, so the help and the
// behaviour change together.
TCliOptions::TCliOptions() : Width(Form1Width), Height(Form1Height) {}

// Returns an empty string on success, otherwise the first problem found; Options then keeps
// whatever was applied before it.
std::string ParseCliOptions(const std::vector<std::string>& Args, TCliOptions& Options) {
  // A flag of its own, since an empty argument also counts as a file name and would leave
  // Options.File looking unset.
  bool FileGiven = false;
  bool OptionsEnded = false;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    // A lone "-" is too short to be an option and is taken as FILE, as is an empty argument; the
    // length test also guards the look at Arg[0]. After "--" everything is a file name, so "-- -q"
    // reads a file called "-q".
    const bool IsOption = !OptionsEnded && Arg.size() > 1 && Arg[0] == '-';
    if (IsOption && Arg == "--") {
      OptionsEnded = true;
      continue;
    }
    if (IsOption && Arg[1] != '-') {
      if (std::string Problem = ApplyShortOptions(Arg, Options); !Problem.empty())
        return Problem;
      continue;
    }
    if (IsOption) {
      // Only the first '=' separates, so "--png=a=b.png" names the file "a=b.png". Without one,
      // the substr below takes the whole argument.
      const size_t Equals = Arg.find('=');
      std::string Problem;
      // From here on Name is the full name, so the comparisons in ApplyValue and ApplyFlag also
      // work for a shortened option: "--fo=off" arrives as "--format".
      const std::string Name = LongOptionNamed(Arg.substr(0, Equals), Problem);
      if (Name.empty())
        return Problem;
      if (!TakesValue(Name)) {
        // Even an empty value is refused: "--quiet=" is an error.
        if (Equals != std::string::npos)
          return "option '" + Name + "' takes no value";
        ApplyFlag(Name, Options);
        continue;
      }
      if (Equals == std::string::npos && I + 1 == Args.size())
        return "option '" + Name + "' needs a value";
      const std::string Value = Equals == std::string::npos ? Args[++I] : Arg.substr(Equals + 1);
      if (Problem = ApplyValue(Name, Value, Options); !Problem.empty())
        return Problem;
      continue;
    }
    if (FileGiven)
      return "more than one input file given";
    Options.File = Arg;
    FileGiven = true;
  }
  if (FileGiven && !Options.Link.empty())
    return "both '--from-link' and FILE name the presses";
  // Combinations are judged only after the last argument, so the order of options does not matter:
  // "--size=10x10 --png=a.png" is fine. Asking for help or the version skips this check, but not
  // the errors returned above.
  return Options.Help || Options.Version ? std::string() : CheckCombination(Options);
}

// The default size, the largest side and the window's point limit come from the constants. The
// rest is literal text, to be changed by hand along with LongOptions, the short options and the
// rules in CheckCombination.
std::string CliHelp() {
  const std::string DesignSize = std::to_string(Form1Width) + "x" + std::to_string(Form1Height);
  return "Usage: delaunay-cli [OPTION]... [FILE]\n"
         "Runs mouse presses through the triangulation of the Delaunay demonstration\n"
         "and prints the caption its window would show, 'Points: N  Triangles: M'.\n"
         "\n"
         "FILE holds one press a line, 'X Y' or 'X,Y' in whole pixels (32-bit\n"
         "integers), which a '# comment' may follow. Blank lines, lines starting with\n"
         "'#' and a first line of two column names ('x,y') are skipped; a line longer\n"
         "than 65536 bytes is refused. Without FILE, or when FILE is -, the presses\n"
         "are read from standard input. A regular file is read and checked whole\n"
         "first: a bad line is reported with its number, and then nothing is written.\n"
         "With --replay, presses from a pipe, a FIFO or a terminal are answered as\n"
         "each line arrives, and a bad line ends the run after the answers so far.\n"
         "When standard error is a terminal, long work shows a progress line there.\n"
         "\n"
         "Options:\n"
         "      --replay          rebuild after every press and print the caption each\n"
         "                        time\n"
         "      --from-link=LINK  read the presses from a link of the demonstration's\n"
         "                        page: an address or its fragment '#v1:...', or a\n"
         "                        file holding one (- for standard input), in place\n"
         "                        of FILE\n"
         "      --triangles       then print the triangles of the last build, in the\n"
         "                        format --format names (coords without it)\n"
         "      --format=FORMAT   print the triangles of the last build in FORMAT:\n"
         "                        coords, indices, off or ele (see below)\n"
         "  -q, --quiet           print no caption lines\n"
         "      --captions        print the captions also before a listing in indices,\n"
         "                        off or ele, which is otherwise all that standard\n"
         "                        output holds\n"
         "      --node=FILE       with --format ele, write the points to FILE as the\n"
         "                        .node file of Triangle that the listing refers to\n"
         "      --png=FILE        write the picture of the last build to FILE, in the\n"
         "                        format its suffix names (.png, .jpg, .bmp, .ppm, ...;\n"
         "                        PNG without one); FILE - writes PNG to standard\n"
         "                        output (not to a terminal) in place of the captions\n"
         "      --svg=FILE        write the same picture as SVG to FILE, whose name\n"
         "                        ends in .svg; FILE - writes it to standard output in\n"
         "                        place of the captions\n"
         "      --size=WxH        outer size of the window the pictures are drawn for,\n"
         "                        each side from 1 to " +
         std::to_string(MaxSide) + " (default " + DesignSize +
         ")\n"
         "      --fit             scale the pictures so that the points' bounding box\n"
         "                        fills them\n"
         "  -h, --help            print this help and exit\n"
         "  -V, --version         print the version and exit\n"
         "Long options may be shortened to a unique prefix (--tri), and short ones\n"
         "bundled (-qV). No output may replace the input file or another output.\n"
         "\n"
         "Triangle formats:\n"
         "  coords   'X1 Y1 X2 Y2 X3 Y3' a line, the corners in drawing order\n"
         "  indices  a line 'P T', the numbers of points and of triangles, then\n"
         "           'I1 I2 I3' a line, the corners in drawing order by their\n"
         "           indices among the points\n"
         "  off      an OFF mesh: 'OFF', a line 'P T 0', then 'X Y 0' a point and\n"
         "           '3 I1 I2 I3' a triangle, as for indices\n"
         "  ele      Triangle's .ele: a line 'T 3 0', then 'K I1 I2 I3' a triangle,\n"
         "           numbered from 1, its corners numbered from 1 and listed\n"
         "           counter-clockwise with y upwards (the drawing order reversed)\n"
         "  The points are the distinct presses in input order, indexed from 0: each\n"
         "  comes from the first line with its pixel, and a later line with the same\n"
         "  pixel is a repeat, left out. The drawing order is counter-clockwise on the\n"
         "  screen, where y grows downwards.\n"
         "\n"
         "What each mode reproduces:\n"
         "  With --replay, every caption, the triangles and the PNG picture are the\n"
         "  window's own after the same presses, pixel for pixel (the picture is the\n"
         "  window's off-screen picture; the window shows the part that fits its client\n"
         "  area), up to the " +
         std::to_string(WindowPointRoom) +
         " distinct points the window takes.\n"
         "  Without --replay, all presses are added and built once: a Delaunay\n"
         "  triangulation of the same points, but the window sorts its points again\n"
         "  after every press, and where points share an x-coordinate its order can\n"
         "  differ from the one sort's; with it may differ the corner order of\n"
         "  triangles, the choice between equally valid triangles of points on a common\n"
         "  circle, some pixels along edges, and rarely the number of triangles.\n"
         "  --fit draws the same triangles with every corner scaled from the points'\n"
         "  bounding box onto the picture (aspect ratio kept, centred), so that data\n"
         "  larger than the window can be seen whole; that picture is not the window's.\n"
         "  --svg draws the triangles of --png in the same order, colours and places\n"
         "  as shapes; which pixels along their edges a viewer paints is its own.\n"
         "\n"
         "Exit status:\n"
         "  0  the presses were read and every output was written\n"
         "  2  bad usage, an input that cannot be read or holds a bad line, an output\n"
         "     that cannot be written (standard output included; the system's reason\n"
         "     is given, and an existing file is left as it was), or memory running\n"
         "     out (said with about how much the points need)\n"
         "  A reader of standard output that goes away ends the run at once.\n";
}

// DELAUNAY_VERSION has to be a macro giving a string literal, because it is joined to its
// neighbours at compile time.
std::string CliVersion() {
  return "delaunay-cli (Delaunay demonstration) " DELAUNAY_VERSION "\n";
}
