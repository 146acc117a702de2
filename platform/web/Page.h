// The page's side of the browser platform, written in JavaScript (Page.js): the frame elements
// that show forms, and the modal message box. Frames are named by the numbers PageCreateFrame
// hands out. Private to the platform.
#pragma once

#include <cstdint>

class TForm;

extern "C" {
// A hidden frame for Form, with a caption bar above a canvas; presses of a mouse button on the
// canvas come back through PageFramePressed with Form.
int PageCreateFrame(TForm* Form);
// Places the frame's outer edge at (Left, Top) with the given outer size, a border of Border
// pixels and a caption bar CaptionBarHeight pixels high; the canvas takes the rest.
void PagePlaceFrame(int Frame, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                    int32_t Border, int32_t CaptionBarHeight);
void PageShowFrame(int Frame);
// The caption bar's text, which is also the page's title.
void PageSetCaption(int Frame, const char* Caption);
// The colour the canvas shows where nothing has been drawn (0xRRGGBB).
void PageSetBackground(int Frame, uint32_t Rgb);
// Puts the area from (Left, Top) to (Right, Bottom) of a Width x Height picture (bytes red,
// green, blue, alpha) on the frame's canvas, which has the picture's size.
void PagePutPixels(int Frame, const uint32_t* Pixels, int32_t Width, int32_t Height, int32_t Left,
                   int32_t Top, int32_t Right, int32_t Bottom);
// Shows Text in a modal box titled Title and returns once its OK button has been pressed; until
// then no press reaches any frame.
void PageShowModalBox(const char* Title, const char* Text);

// The address's fragment with its '#' ("" without one), in memory the caller frees.
char* PageGetFragment();
// Replaces the address's fragment without a new history entry.
void PageSetFragment(const char* Fragment);
// Adds a line of Text to the page, above the frames.
void PageAddNotice(const char* Text);
// From now until it has been handled, a press of the left button at (X, Y) on Form's canvas
// goes ahead of any click: it comes back through PageFramePressed once the program's start has
// returned to the browser.
void PagePressAfterStart(TForm* Form, int32_t X, int32_t Y);

// Called by the page for a press on a frame's canvas: Button 0 left, 1 middle, 2 right; Keys the
// modifier keys (1 shift, 2 alt, 4 control); Buttons the buttons held (1 left, 2 right, 4
// middle); (X, Y) the position on the canvas.
void PageFramePressed(TForm* Form, int Button, int Keys, int Buttons, int32_t X, int32_t Y);
}
