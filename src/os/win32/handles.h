// Owners for Win32 handles: each handle, key, module, GDI object and COM
// pointer has exactly one owner, which releases it on every path.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <utility>
#ifdef QUELLON_COUNT_OWNERS
#include <atomic>
#endif

namespace quellon::win32 {

#ifdef QUELLON_COUNT_OWNERS
// Test builds count the owners that hold something, for the leak tests on
// systems that count no handles or GUI objects of a process (Wine).
inline std::atomic<long>& LiveOwnersCount() {
  static std::atomic<long> count{0};
  return count;
}
inline long LiveOwners() { return LiveOwnersCount().load(); }
// Follows whether one owner holds something; a value written through
// put() is seen at the owner's next use.
class OwnerTally {
 public:
  void Now(bool holds) {
    if (holds == counted_) return;
    LiveOwnersCount() += holds ? 1 : -1;
    counted_ = holds;
  }

 private:
  bool counted_ = false;
};
#define QUELLON_TALLY(holds) tally_.Now(holds)
#else
class OwnerTally {};
#define QUELLON_TALLY(holds) ((void)0)
#endif

// What "nothing owned" is for a kind of value. Most handles use null; file
// and find handles use INVALID_HANDLE_VALUE, which is not a constant
// expression and so cannot be a template argument itself. A file handle
// owner also takes null as nothing (it is never a file, and a zeroed slot
// must not be closed).
template <typename T>
struct NullIsNone {
  static T None() { return T(); }
  static bool Owns(T value) { return value != T(); }
};
struct InvalidHandleIsNone {
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static bool Owns(HANDLE value) { return value != INVALID_HANDLE_VALUE && value != nullptr; }
};

// Move-only owner of a value released by Close.
template <typename T, typename CloseFn, CloseFn Close, typename NonePolicy = NullIsNone<T>>
class UniqueAny {
 public:
  UniqueAny() = default;
  explicit UniqueAny(T value) : value_(value) { QUELLON_TALLY(NonePolicy::Owns(value_)); }
  ~UniqueAny() { reset(); }
  UniqueAny(const UniqueAny&) = delete;
  UniqueAny& operator=(const UniqueAny&) = delete;
  UniqueAny(UniqueAny&& other) noexcept : value_(other.release()) { QUELLON_TALLY(NonePolicy::Owns(value_)); }
  UniqueAny& operator=(UniqueAny&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  T get() const {
    QUELLON_TALLY(NonePolicy::Owns(value_));
    return value_;
  }
  explicit operator bool() const {
    QUELLON_TALLY(NonePolicy::Owns(value_));
    return NonePolicy::Owns(value_);
  }
  T release() {
    T old = std::exchange(value_, NonePolicy::None());
    QUELLON_TALLY(false);
    return old;
  }
  void reset(T value = NonePolicy::None()) {
    T old = std::exchange(value_, value);
    QUELLON_TALLY(NonePolicy::Owns(value_));
    if (NonePolicy::Owns(old)) Close(old);
  }
  // For out-parameters: releases what is owned and hands out the slot.
  T* put() {
    reset();
    return &value_;
  }

 private:
  T value_ = NonePolicy::None();
  mutable OwnerTally tally_;
};

inline void CloseHandleValue(HANDLE h) { ::CloseHandle(h); }
inline void CloseRegKey(HKEY k) { ::RegCloseKey(k); }
inline void FreeLibraryValue(HMODULE m) { ::FreeLibrary(m); }
inline void DeleteGdiObject(HGDIOBJ o) { ::DeleteObject(o); }
inline void DeleteDcValue(HDC dc) { ::DeleteDC(dc); }
inline void DestroyIconValue(HICON i) { ::DestroyIcon(i); }
inline void CloseFind(HANDLE h) { ::FindClose(h); }
inline void UnmapView(void* p) { ::UnmapViewOfFile(p); }
inline void DestroyWindowValue(HWND w) { ::DestroyWindow(w); }
inline void DestroyMenuValue(HMENU m) { ::DestroyMenu(m); }
inline void UnhookValue(HHOOK h) { ::UnhookWindowsHookEx(h); }
template <typename P>
inline void LocalFreeValue(P p) {
  ::LocalFree(reinterpret_cast<HLOCAL>(p));
}

using UniqueHandle = UniqueAny<HANDLE, decltype(&CloseHandleValue), CloseHandleValue>;
using UniqueRegKey = UniqueAny<HKEY, decltype(&CloseRegKey), CloseRegKey>;
using UniqueModule = UniqueAny<HMODULE, decltype(&FreeLibraryValue), FreeLibraryValue>;
using UniqueGdiObject = UniqueAny<HGDIOBJ, decltype(&DeleteGdiObject), DeleteGdiObject>;
using UniqueDc = UniqueAny<HDC, decltype(&DeleteDcValue), DeleteDcValue>;
using UniqueIcon = UniqueAny<HICON, decltype(&DestroyIconValue), DestroyIconValue>;
using UniqueWindow = UniqueAny<HWND, decltype(&DestroyWindowValue), DestroyWindowValue>;
using UniqueMenu = UniqueAny<HMENU, decltype(&DestroyMenuValue), DestroyMenuValue>;
using UniqueMappedView = UniqueAny<void*, decltype(&UnmapView), UnmapView>;
using UniqueHook = UniqueAny<HHOOK, decltype(&UnhookValue), UnhookValue>;
// CreateFileW's handles.
using UniqueFile = UniqueAny<HANDLE, decltype(&CloseHandleValue), CloseHandleValue, InvalidHandleIsNone>;
// CreateToolhelp32Snapshot's handles (INVALID_HANDLE_VALUE on failure).
using UniqueSnapshot = UniqueAny<HANDLE, decltype(&CloseHandleValue), CloseHandleValue, InvalidHandleIsNone>;
// FindFirstFileW's handles.
using UniqueFindHandle = UniqueAny<HANDLE, decltype(&CloseFind), CloseFind, InvalidHandleIsNone>;
// Memory the system allocated with LocalAlloc for the caller to free, such
// as CommandLineToArgvW's array: UniqueLocal<LPWSTR*>.
template <typename P>
using UniqueLocal = UniqueAny<P, decltype(&LocalFreeValue<P>), LocalFreeValue<P>>;
// Memory the shell allocated with the COM allocator for the caller to free,
// such as SHBrowseForFolderW's item list: UniqueCoTaskMem<PIDLIST_ABSOLUTE>.
template <typename P>
inline void CoTaskMemFreeValue(P p) {
  ::CoTaskMemFree(const_cast<void*>(static_cast<const void*>(p)));
}
template <typename P>
using UniqueCoTaskMem = UniqueAny<P, decltype(&CoTaskMemFreeValue<P>), CoTaskMemFreeValue<P>>;

// COM pointer owner.
template <typename I>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& o) noexcept : p_(o.Take()) { QUELLON_TALLY(p_ != nullptr); }
  ComPtr& operator=(ComPtr&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = o.Take();
      QUELLON_TALLY(p_ != nullptr);
    }
    return *this;
  }
  I* get() const {
    QUELLON_TALLY(p_ != nullptr);
    return p_;
  }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    QUELLON_TALLY(false);
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  I** put() {
    reset();
    return &p_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

 private:
  I* Take() {
    QUELLON_TALLY(false);
    return std::exchange(p_, nullptr);
  }
  I* p_ = nullptr;
  mutable OwnerTally tally_;
};

// Scope guards for paired calls.
class ScopedCoInit {
 public:
  ScopedCoInit() : hr_(::CoInitialize(nullptr)) {}
  ~ScopedCoInit() {
    if (SUCCEEDED(hr_)) ::CoUninitialize();
  }
  ScopedCoInit(const ScopedCoInit&) = delete;
  ScopedCoInit& operator=(const ScopedCoInit&) = delete;
  HRESULT result() const { return hr_; }

 private:
  HRESULT hr_;
};

class ScopedGetDc {
 public:
  explicit ScopedGetDc(HWND wnd) : wnd_(wnd), dc_(::GetDC(wnd)) {}
  ~ScopedGetDc() {
    if (dc_) ::ReleaseDC(wnd_, dc_);
  }
  ScopedGetDc(const ScopedGetDc&) = delete;
  ScopedGetDc& operator=(const ScopedGetDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND wnd_;
  HDC dc_;
};

class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ obj) : dc_(dc), old_(::SelectObject(dc, obj)) {}
  ~ScopedSelectObject() {
    if (old_ && old_ != HGDI_ERROR) ::SelectObject(dc_, old_);
  }
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace quellon::win32
