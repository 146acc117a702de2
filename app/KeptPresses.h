// Presses kept beyond the window's life: the presses a window starts with, and a hook that
// sees every press the window handles.
#pragma once

#include "app/Unit1.h"
#include "tools/PressReader.h"

#include <functional>
#include <vector>

// Adds Presses to Form's engine and sorts its points after each as clicks on them would, without
// the builds: a build leaves nothing that later presses build on but the order its sort gives
// the points. Their flat-triangle messages are therefore not shown; the window shows the
// result after its next press.
void AddPressesUnbuilt(TForm1& Form, const std::vector<TPress>& Presses);

// Brings Form to where clicks on Presses, in that order, would bring it: the points, their
// order, and the caption and picture after the last, which is clicked; the others are added
// unbuilt.
void ApplyPresses(TForm1& Form, const std::vector<TPress>& Presses);

// From now on calls Keep for every press of Form once it has been handled. A press that adds
// no point (on an existing one, or beyond the window's room) is kept too: it sorts the points
// again, and the sort can change the order of points that share an x-coordinate, with it the
// triangles that later presses build.
void KeepPresses(TForm1& Form, std::function<void(int32_t X, int32_t Y)> Keep);
