/*
 * Holds the filter text: pipe-separated pairs whose order fixes indices 1 to 3.
 */
#include "app/save_picture_dialog.h"

namespace quellon::app {

const wchar_t kSavePictureFilter[] =
    L"JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp";

}  // namespace quellon::app
