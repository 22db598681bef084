#include "app/last_warning_layout.h"

#include <iterator>

#include "app/last_warning.h"
#include "app/last_warning_form.h"

namespace quellon::app {

using ui::ControlKind;
using ui::Row;
using namespace ui::keys;

// A small tool window above all others, shown without taking the focus.
const ui::FormDesc kLastWarningDesc = {
    L"TLastWarningForm", L"LastWarningForm", L"Last warning", 310, 97, ui::BorderStyle::ToolWindow,
    ui::kSystemMenu, true, ui::kStayOnTop | ui::kShowWithoutFocus};

namespace {

using F = TLastWarningForm;
constexpr ControlKind kButton = ControlKind::Button;

}  // namespace

// Client area 310 x 97: what will happen, the seconds left, three buttons.
const ui::ControlDesc kLastWarningControls[] = {
    Row(ControlKind::Label, L"lblWarningAction").Bind<&F::lblWarningAction>().At(8, 8, 294, 16)
        .Flags(ui::kFixedSize | ui::kNoAccelChar).Font(ui::Font::Pixels(0, true)),
    Row(ControlKind::Label, L"lblSecondsLeft").Bind<&F::lblSecondsLeft>().At(8, 28, 294, 28)
        .Flags(ui::kFixedSize).Font(ui::Font::Pixels(20, true, ui::kMaroon)),
    // Enter postpones; Cancel is the watch's, so Escape is not its key.
    Row(kButton, L"btnPostpone").Bind<&F::btnPostpone>().Caption(kPostponeCaption).At(8, 64, 136, 25)
        .TabOrder(0).Flags(ui::kDefault),
    Row(kButton, L"btnCancelWatch").Bind<&F::btnCancelWatch>().Caption(L"Cancel").At(150, 64, 72, 25).TabOrder(1),
    Row(kButton, L"btnDoItNow").Bind<&F::btnDoItNow>().Caption(L"Do it now").At(228, 64, 74, 25).TabOrder(2),
    // Escape closes the warning; the count runs on.
    Row(ControlKind::Action, L"actCloseWarning").Bind<&F::actCloseWarning>().ShortCut(kEscape),
};

const size_t kLastWarningControlCount = std::size(kLastWarningControls);

}  // namespace quellon::app
