// The off-screen bitmap the labels draw into before one copy to the
// screen (no flicker when a caption changes every second). It is made once
// and stays selected in its memory device context between paints, growing
// to the largest label drawn: creating a context and selecting a bitmap
// for every paint costs, under Wine, several calls to its server each time.
#pragma once
#include <windows.h>

#include "os/win32/handles.h"

namespace quellon::ui {

class PaintBuffer {
 public:
  PaintBuffer() = default;
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;
  ~PaintBuffer();

  // A memory context compatible with `like` whose bitmap holds at least
  // width x height pixels; null when the system has none to give.
  HDC Get(HDC like, int width, int height);

 private:
  win32::UniqueGdiObject bitmap_;
  win32::UniqueDc dc_;
  HGDIOBJ original_ = nullptr;  // the context's own bitmap, selected back before the end
  int width_ = 0, height_ = 0;
};

}  // namespace quellon::ui
