// Presses kept in a link: the page's address carries them in its fragment, "#v1:" followed by
// the presses' coordinates, X then Y, each a little-endian 32-bit integer, in base64url without
// padding.
#pragma once

#include "tools/PressReader.h"

#include <string>
#include <vector>

// The fragment of a link holding Presses, with its '#'.
std::string PressLinkFragment(const std::vector<TPress>& Presses);

// Reads the presses of Link: a whole address or its fragment alone, with or without the '#'.
// An address without a fragment holds no presses. On anything else returns false with Error
// saying what is wrong and where; Presses then holds nothing. Each press's Line is its number
// in the link, from 1.
bool ReadPressLink(const std::string& Link, std::vector<TPress>& Presses, std::string& Error);
