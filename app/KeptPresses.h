// Presses kept beyond the window's life: the presses a window starts with, and a hook that
// sees every press the window handles.
#pragma once

#include "app/Unit1.h"
#include "tools/PressReader.h"

#include <functional>
#include <vector>

// Presses the window Form in the order of Presses, each as a click of the left button at its
// position, so that it shows the caption and the picture after the last.
void ApplyPresses(TForm1& Form, const std::vector<TPress>& Presses);

// From now on calls Keep for every press of Form once it has been handled. A press that adds
// no point (on an existing one, or beyond the window's room) is kept too: it sorts the points
// again, and the sort can change the order of points that share an x-coordinate, with it the
// triangles that later presses build.
void KeepPresses(TForm1& Form, std::function<void(int32_t X, int32_t Y)> Keep);
