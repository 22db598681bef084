/*
 * Writes the built-in special-programs rows into the machine registry, reads them back into the
 * table the program uses, and reports missing or damaged records with a numbered error. The writer
 * stores each class with its display name under SpecPrograms and the watch values under its
 * TrueWindows subkey; the loader reads that same layout. MissedLine builds the one text shared by
 * the exception's message and the log line, so the two always match.
 */
#include "install/special_programs.h"

#include "install/error_box.h"
#include "util/text.h"

namespace quellon {


namespace {

// Gives "Error 2 - Missed installation info" for code 2.
std::wstring MissedLine(int code) {
  return L"Error " + std::to_wstring(code) + L" - Missed installation info";
}

}  // namespace

MissingInstallInfoError::MissingInstallInfoError(int code) : Exception(MissedLine(code)), code(code) {}

// A function-local static, built on the first call and returned unchanged afterwards. Every row
// has an empty class to watch, so only its caption is written to TrueWindows.
const std::vector<SpecProgramRecord>& BuiltInSpecialPrograms() {
  static const std::vector<SpecProgramRecord> rows = {
      {L"PIXELFMCLASS", L"PixelView Station FM", L"ActiveMovie Window", L""},
      {L"PIXELTVCLASS", L"PixelView Station TV", L"ActiveMovie Window", L""},
      {L"IVCAP", L"PixelView Station TV", L"ActiveMovie Window", L""},
      {L"PV878FMCLASS", L"PixelView FM Radio", L"ActiveMovie Window", L""},
      {L"PV878TVCLASS", L"PixelView TV Application", L"ActiveMovie Window", L""},
  };
  return rows;
}

Status WriteSpecPrograms(os::Registry& registry, const std::vector<SpecProgramRecord>& rows) {
  // The key is created when missing. The first failing write returns its status, and the values
  // written before it stay in place.
  auto key = registry.OpenKey(os::RootKey::LocalMachine, kSpecProgramsKey, os::RegAccess::Full, true);
  if (!key) return key.error();
  for (const auto& r : rows)
    if (auto s = key.value()->WriteString(r.windowClass, r.displayName); !s) return s;
  auto tw = registry.OpenKey(os::RootKey::LocalMachine, std::wstring(kSpecProgramsKey) + L"\\TrueWindows",
                             os::RegAccess::Full, true);
  if (!tw) return tw.error();
  for (const auto& r : rows) {
    // Empty cells are detected by their first character. The "(class)" suffix keeps a
    // class-to-watch value apart from the caption value stored under the same class name.
    if (*r.classToWatch)
      if (auto s = tw.value()->WriteString(std::wstring(r.windowClass) + L"(class)", r.classToWatch); !s)
        return s;
    if (*r.captionToWatch)
      if (auto s = tw.value()->WriteString(r.windowClass, r.captionToWatch); !s) return s;
  }
  return {};
}

Status WriteSpecPrograms(os::Registry& registry) {
  return WriteSpecPrograms(registry, BuiltInSpecialPrograms());
}

std::vector<TSpecPrg> LoadSpecialPrograms(os::Registry& registry) {
  // Opened read-only and never created, so a machine without the key gives code 1 rather than an
  // empty table.
  auto key = registry.OpenKey(os::RootKey::LocalMachine, kSpecProgramsKey, os::RegAccess::Read, false);
  if (!key) throw MissingInstallInfoError{1};
  auto names = key.value()->ValueNames();
  if (!names) throw MissingInstallInfoError{1};
  std::vector<TSpecPrg> table;
  table.reserve(names.value().size());
  for (const auto& name : names.value()) {
    TSpecPrg row;
    row.szukana_klasa = UpperCase(name);
    // A failed read leaves the display name empty, which the next check reports as code 2.
    auto display = key.value()->ReadString(name);
    if (display) row.widoczna_nazwa = display.value();
    if (row.szukana_klasa.empty() || row.widoczna_nazwa.empty()) throw MissingInstallInfoError{2};
    table.push_back(std::move(row));
  }
  // Without a TrueWindows subkey the lookups run against SpecPrograms
  // itself, where every name exists.
  auto tw = registry.OpenKey(os::RootKey::LocalMachine, std::wstring(kSpecProgramsKey) + L"\\TrueWindows",
                             os::RegAccess::Read, false);
  const os::RegKey& lookup = tw ? *tw.value() : *key.value();
  // Index i matches names[i] because the first loop added exactly one row per name, in order, or
  // threw.
  for (size_t i = 0; i < table.size(); ++i) {
    const std::wstring& name = names.value()[i];
    if (auto v = lookup.ReadString(name)) table[i].mon_prg = UpperCase(v.value());
    if (auto v = lookup.ReadString(name + L"(class)")) table[i].mon_class = UpperCase(v.value());
    // A row needs at least one of the two watch values; a row with neither is treated as damaged.
    if (table[i].mon_prg.empty() && table[i].mon_class.empty()) throw MissingInstallInfoError{3};
  }
  return table;
}

// Shows the box, then writes the log line when a sink is given; a null log skips only the logging.
void MissingInstallInfo(int code, os::AppShell& shell, LogSink* log) {
  ShowErrorBox(shell,
               L"Quellon is not installed or previous installation has been damaged.\r\n"
               L"You need to reinstall the program!",
               true);
  if (log) log->LogEvent(MissedLine(code));
  throw SilentAbort();
}

// Empty until a caller fills it, for example with the result of LoadSpecialPrograms.
std::vector<TSpecPrg>& SpecialPrograms() {
  static std::vector<TSpecPrg> table;
  return table;
}

}  // namespace quellon
