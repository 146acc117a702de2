// The pixels behind a canvas: a Qt image, with a painter kept open between drawing calls so
// that drawing many shapes does not pay for a new painter each time. Private to the platform.
#pragma once

#include "platform/Graphics.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <optional>

struct TSurface {
  QImage Image;
  // Called after every drawing operation; a form uses it to schedule a repaint.
  std::function<void()> Changed;

  // The painter for Image, opened on first use; null while the image has no pixels.
  QPainter* Painter();
  // Closes the painter, so that Image can be read, copied or resized.
  void Release();

private:
  std::optional<QPainter> FPainter;
};

QColor ToQColor(TColor Color);
