// The tool's picture files: the window's picture of a build, encoded by a picture codec and
// written as any other output file.
#pragma once

#include "tools/DelaunayCli.h"
#include "tools/PictureCodec.h"

#include <functional>
#include <string>

// Where the picture files take their codec from, on their first use: the codec, or null with
// Error set when there is none.
using TPictureCodecSource = std::function<const TPictureCodec*(std::string& Error)>;

// Picture files in every format the codec can write, chosen by the file's suffix; PNG on
// standard output.
TPictureFiles PictureFiles(TPictureCodecSource Codec);
