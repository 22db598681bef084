// A system-class window's procedure replaced by one of ours until the
// window is destroyed. The window's own procedure is kept in a property
// of the window, named by the subclass; CallBaseProc calls it and, at
// WM_NCDESTROY, puts it back.
#pragma once
#include <windows.h>

namespace quellon::ui {

void SubclassWindow(HWND hwnd, const wchar_t* baseProcProperty, WNDPROC proc);
LRESULT CallBaseProc(const wchar_t* baseProcProperty, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace quellon::ui
