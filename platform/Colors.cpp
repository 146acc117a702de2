// Resolves system colours through Qt's palette.
#include "platform/Colors.h"

#include <QGuiApplication>
#include <QPalette>

// Compares with clBtnFace alone: clWindowText and any other value get the palette's window-text
// colour, and alpha is dropped.
TColor SystemColorToRGB(TColor Color) {
  const QPalette Palette = QGuiApplication::palette();
  const QColor Resolved =
      Color == clBtnFace ? Palette.color(QPalette::Button) : Palette.color(QPalette::WindowText);
  return RGB(uint8_t(Resolved.red()), uint8_t(Resolved.green()), uint8_t(Resolved.blue()));
}
