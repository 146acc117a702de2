// The presses of delaunay-cli's --from-link: a link of the page given on the command line, or
// read from a file or standard input.
#pragma once

#include "tools/PressReader.h"

#include <istream>
#include <string>
#include <vector>

// Whether Link is an address or its fragment (it holds a '#' or a "://") rather than the name of
// a file holding one.
bool IsLinkText(const std::string& Link);

// Link is an address or its fragment (IsLinkText); anything else names a file holding one
// ("-": In). False with Error when the file cannot be read or the link is bad.
bool ReadLinkedPresses(const std::string& Link, std::istream& In, std::vector<TPress>& Presses,
                       std::string& Error);
