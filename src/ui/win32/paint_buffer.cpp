/*
 * Hands out one memory device context whose bitmap only grows and never shrinks, so repeated
 * paints reuse it.
 */
#include "ui/win32/paint_buffer.h"

namespace quellon::ui {

PaintBuffer::~PaintBuffer() {
  if (dc_ && original_) ::SelectObject(dc_.get(), original_);
}

HDC PaintBuffer::Get(HDC like, int width, int height) {
  // Reuses the current bitmap when it covers the request. For example, when holding 300x40, a
  // 200x30 paint reuses it, while a 320x20 paint grows it to 320x40.
  if (dc_ && width <= width_ && height <= height_) return dc_.get();
  if (!dc_) {
    dc_.reset(::CreateCompatibleDC(like));
    if (!dc_) return nullptr;
  }
  const int w = width > width_ ? width : width_;
  const int h = height > height_ ? height : height_;
  win32::UniqueGdiObject bigger(::CreateCompatibleBitmap(like, w, h));
  if (!bigger) return nullptr;
  HGDIOBJ previous = ::SelectObject(dc_.get(), bigger.get());
  if (!previous || previous == HGDI_ERROR) return nullptr;
  if (!original_) original_ = previous;
  bitmap_ = std::move(bigger);  // the smaller one, no longer selected, goes
  width_ = w;
  height_ = h;
  return dc_.get();
}

}  // namespace quellon::ui
