#include "app/field_colors.h"

#include <string>

#include "ui/combo_box.h"
#include "ui/types.h"
#include "util/exception.h"

namespace quellon::app {
namespace {

constexpr ui::Color kWrongColor = 0xE0E0FFu;      // light red, RGB(255, 224, 224)
constexpr ui::Color kEmptyColor = 0xE0FFE0u;      // light green, RGB(224, 255, 224)
constexpr ui::Color kWindowColor = 0xFF000005u;   // the system's window colour (COLOR_WINDOW)
constexpr ui::Color kBtnFaceColor = 0xFF00000Fu;  // the system's button face (COLOR_BTNFACE)

}  // namespace

bool SetBackgroundColor(ui::Control& control, bool notEmpty, bool valid) {
  switch (control.Kind()) {
    case ui::ControlKind::Edit:
    case ui::ControlKind::SpinEdit:
    case ui::ControlKind::TimePicker:
    case ui::ControlKind::ComboBox:
      break;
    default:
      throw Exception(L"Unsupported Class " + std::wstring(ui::KindName(control.Kind())) +
                      L" in SetBackgroundColor");
  }
  // A combo box keeps its colour while its list is open.
  const auto* combo = dynamic_cast<const ui::ComboBox*>(&control);
  if (combo && combo->DroppedDown()) return notEmpty && valid;
  ui::Color color = kEmptyColor;
  if (!control.Enabled())
    color = kBtnFaceColor;
  else if (notEmpty && valid)
    color = kWindowColor;
  else if (notEmpty)
    color = kWrongColor;
  control.SetColor(color);
  return notEmpty && valid;
}

}  // namespace quellon::app
