// The pointing devices' own press events, read as they come from the X display and passed on to
// the form whose window they land in.
#include "platform/DevicePresses.h"
#include "platform/FormWidget.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <optional>

namespace {

// The press of one device, or null for any other event: the combined pointer's events name
// another device than their source, and are those a window manager holds.
const xcb_input_button_press_event_t* DevicePress(const xcb_generic_event_t& Event,
                                                  uint8_t XInputOpcode) {
  if ((Event.response_type & ~0x80) != XCB_GE_GENERIC)
    return nullptr;
  const auto& Generic = reinterpret_cast<const xcb_ge_generic_event_t&>(Event);
  if (Generic.extension != XInputOpcode || Generic.event_type != XCB_INPUT_BUTTON_PRESS)
    return nullptr;
  const auto& Press = reinterpret_cast<const xcb_input_button_press_event_t&>(Event);
  return Press.deviceid == Press.sourceid ? &Press : nullptr;
}

std::optional<TMouseButton> FormButton(uint32_t Button) {
  switch (Button) {
  case 1:
    return TMouseButton::mbLeft;
  case 2:
    return TMouseButton::mbMiddle;
  case 3:
    return TMouseButton::mbRight;
  default:
    return std::nullopt; // wheels and buttons beyond the three a form knows
  }
}

// Modifier keys, and the buttons held with this one pressed (the event's mask, which follows
// it, holds those already down).
TShiftState ShiftOf(const xcb_input_button_press_event_t& Press) {
  TShiftState Shift = 0;
  const uint32_t Keys = Press.mods.effective;
  if (Keys & XCB_MOD_MASK_SHIFT)
    Shift |= ssShift;
  if (Keys & XCB_MOD_MASK_1)
    Shift |= ssAlt;
  if (Keys & XCB_MOD_MASK_CONTROL)
    Shift |= ssCtrl;
  const auto* Held = reinterpret_cast<const uint32_t*>(&Press + 1);
  const auto IsDown = [&](uint32_t Button) {
    return Button == Press.detail ||
           (Button / 32 < Press.buttons_len && (Held[Button / 32] >> Button % 32 & 1));
  };
  if (IsDown(1))
    Shift |= ssLeft;
  if (IsDown(3))
    Shift |= ssRight;
  if (IsDown(2))
    Shift |= ssMiddle;
  return Shift;
}

// The press's place in the window, in the widget's own (device-independent) pixels.
QPoint ClientPosition(const xcb_input_button_press_event_t& Press, const QWidget& Window) {
  constexpr double FixedOne = 65536.0; // the event's coordinates are 16.16 fixed point
  return (QPointF(Press.event_x / FixedOne, Press.event_y / FixedOne) / Window.devicePixelRatioF())
      .toPoint();
}

} // namespace

std::unique_ptr<TDevicePresses> TDevicePresses::OnThisDisplay() {
  const auto* X11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  // No connection on Qt's offscreen platform.
  xcb_connection_t* Connection = X11 ? X11->connection() : nullptr;
  if (!Connection)
    return nullptr;
  const xcb_query_extension_reply_t* XInput = xcb_get_extension_data(Connection, &xcb_input_id);
  if (!XInput || !XInput->present)
    return nullptr;
  return std::unique_ptr<TDevicePresses>(new TDevicePresses(XInput->major_opcode));
}

bool TDevicePresses::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) {
  if (EventType != "xcb_generic_event_t")
    return false;
  const auto* Press = DevicePress(*static_cast<const xcb_generic_event_t*>(Message), XInputOpcode);
  if (!Press)
    return false;
  auto* Form = dynamic_cast<TFormWidget*>(QWidget::find(Press->event));
  const std::optional<TMouseButton> Button = FormButton(Press->detail);
  if (Form && Button)
    Form->PressFromDevice(*Button, ShiftOf(*Press), ClientPosition(*Press, *Form));
  return false; // Qt handles the event as ever
}
