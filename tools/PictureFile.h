// The tool's picture files: the window's picture of a build, drawn off-screen and saved.
#pragma once

#include "tools/DelaunayCli.h"

// Picture files in every format the platform can write, chosen by the file's suffix; PNG on
// standard output.
TPictureFiles PictureFiles();
