// The taskbar button's progress display and thumbnail tooltip (Windows 7
// and later).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace quellon::os {

class TaskbarProgress {
 public:
  virtual ~TaskbarProgress() = default;
  virtual bool SetIndeterminate() = 0;
  virtual bool SetValue(uint64_t completed, uint64_t total) = 0;
  virtual bool SetNoProgress() = 0;
  // The tooltip of the button's thumbnail; empty: the window's caption.
  // The caption itself stays, so the window is still found by it.
  virtual bool SetTooltip(const std::wstring& text) = 0;
};

// Creates the shell's taskbar list object for the window; null when the
// system cannot give one.
using TaskbarProgressFactory = std::unique_ptr<TaskbarProgress> (*)(uintptr_t window);
std::unique_ptr<TaskbarProgress> CreateTaskbarProgress(uintptr_t window);

}  // namespace quellon::os
