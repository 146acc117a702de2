// Mouse presses on a form taken from the pointing devices' own XInput 2 events under X11, where
// a window manager cannot hold them back. Private to the Qt implementation of the platform.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <memory>

// A window manager that binds presses on client windows (openbox focuses and raises the window
// on every press) freezes the combined pointer at each press until it lets that press through.
// Presses that come meanwhile reach the window late, and some arrive merged with the next one
// or where the pointer has moved on to. The device's own event of each press comes at once,
// with its place, unheld: forms take their presses from these.
class TDevicePresses : public QAbstractNativeEventFilter {
public:
  // Reads the presses of this application's X display; null when it has no X display or the
  // display has no XInput extension.
  static std::unique_ptr<TDevicePresses> OnThisDisplay();

  bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
  explicit TDevicePresses(uint8_t AXInputOpcode) : XInputOpcode(AXInputOpcode) {}

  uint8_t XInputOpcode; // the extension's events carry it
};
