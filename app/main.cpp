// Entry of delaunay-demo: one window, run until it is closed. The command line is ignored.
#include "app/Unit1.h"

int main(int, char** argv) {
  int Argc = 1; // Qt sees only the program name
  TApplication Application(Argc, argv);
  Application.CreateForm(Form1);
  return Application.Run();
}
