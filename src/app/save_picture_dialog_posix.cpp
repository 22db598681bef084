/*
 * Without the system dialog, no dialog is made: callers get null.
 */
#include "app/save_picture_dialog.h"

namespace quellon::app {

std::unique_ptr<SavePictureDialog> CreateSavePictureDialog() { return nullptr; }

}  // namespace quellon::app
