// The log writer on real files and the real registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "log/logger.h"
#include "os/win32/handles.h"
#include "support/temp_folder.h"
#include "support/win32/small_drive.h"
#include "util/text.h"

namespace quellon {
namespace {

using test::TempFolder;

// UTF-8 byte order mark that a newly created log begins with; a log that already exists gets none.
const std::string kBom = "\xEF\xBB\xBF";
// Regex for the stamp before each event: eight digits, a space, six digits, a dot, three digits,
// then a colon and a space.
const char kStamp[] = "[0-9]{8} [0-9]{6}\\.[0-9]{3}: ";
// Regex for the header line, built from the executable path and version text that Services
// supplies; dots and backslashes are escaped so they match literally.
const char kHeader[] =
    "Application: \\[C:\\\\Program Files\\\\Quellon\\\\ZUB\\.exe\\] Version: \\[2\\.50\\.2\\.40\\]";

// Wraps a pattern as one whole log line: Event("after") matches a stamp, then "after", then CR LF.
std::string Event(const std::string& pattern) { return kStamp + pattern + "\r\n"; }

// Fixture giving each test its own temporary folder, logger services that point at it, and helpers
// to read a file back and match it whole against a regex.
class LoggerWin32Test : public testing::Test {
 protected:
  // Only folder, executable path and version are set, so every logger built from it writes into
  // this test's folder.
  LoggerServices Services() {
    LoggerServices s;
    s.folder = temp.Path();
    s.executablePath = L"C:\\Program Files\\Quellon\\ZUB.exe";
    s.versionText = L"2.50.2.40";
    return s;  // the real file system, clock and debugger output
  }
  // A missing file yields "<missing>", so a failed match shows that text instead of an empty
  // string.
  std::string File(const wchar_t* name) {
    return TempFolder::Contents(temp.File(name)).value_or("<missing>");
  }
  // regex_match must cover the whole text, so any extra or missing line fails the test.
  static bool Matches(const std::string& text, const std::string& pattern) {
    return std::regex_match(text, std::regex(pattern));
  }

  // Made per test, so every test starts with no log and no backup.
  TempFolder temp{L"quellon-log"};
};

// A fresh log opens with the BOM, a separator of forty dashes and the header, each line stamped
// and ending in CR LF.
TEST_F(LoggerWin32Test, NewFileHasBomSeparatorAndHeaderWithCrLf) {
  TMsgLogger log(kLogMaxSize, true, Services());
  EXPECT_EQ(log.FileName(), temp.File(L"ZUB.log"));
  std::string content = File(L"ZUB.log");
  ASSERT_GE(content.size(), 3u);
  EXPECT_EQ(content.substr(0, 3), kBom);
  EXPECT_TRUE(Matches(content.substr(3), Event("-{40}") + Event(kHeader))) << content;

  // The CR LF inside the message is written as two dashes and the umlaut as its two UTF-8 bytes,
  // as the expected pattern spells out.
  log.LogEvent(L"a\r\nb \u00e4");
  EXPECT_TRUE(Matches(File(L"ZUB.log"),
                      kBom + Event("-{40}") + Event(kHeader) + Event("a--b \xC3\xA4")));
}

// The logger must write at the file's current end each time: text appended through another handle
// lands between the header and the next event.
TEST_F(LoggerWin32Test, LinesGoAfterWhatAnotherProgramAppended) {
  TMsgLogger log(kLogMaxSize, true, Services());
  {
    // Append-only access with both share flags succeeds only while the logger holds the file open
    // with write sharing.
    HANDLE h = CreateFileW(temp.File(L"ZUB.log").c_str(), FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << "the log is shared for writing";
    DWORD written = 0;
    WriteFile(h, "other\r\n", 7, &written, nullptr);
    CloseHandle(h);
  }
  log.LogEvent(L"after");
  EXPECT_TRUE(Matches(File(L"ZUB.log"),
                      kBom + Event("-{40}") + Event(kHeader) + "other\r\n" + Event("after")));
}

// An existing log is appended to: no BOM, and the separator and header follow its earlier content.
TEST_F(LoggerWin32Test, ExistingFileGetsNoBom) {
  TempFolder::PutFile(temp.File(L"ZUB.log"), "earlier\r\n");
  TMsgLogger log(kLogMaxSize, true, Services());
  EXPECT_TRUE(Matches(File(L"ZUB.log"), "earlier\r\n" + Event("-{40}") + Event(kHeader)));
}

// With a 300-byte limit, logging goes on until the backup's content changes, which marks the first
// rotation; 100 lines is only an upper bound.
TEST_F(LoggerWin32Test, FullFileRotatesToBak) {
  TempFolder::PutFile(temp.File(L"ZUB.bak"), "older backup");
  TMsgLogger log(300, true, Services());
  for (int i = 0; i < 100 && File(L"ZUB.bak") == "older backup"; ++i)
    log.LogEvent(L"line " + std::to_wstring(i));
  std::string bak = File(L"ZUB.bak"), now = File(L"ZUB.log");
  // The backup holds the whole full log: BOM, separator, header and the lines written up to the
  // rotation.
  EXPECT_TRUE(Matches(bak,
                      kBom + Event("-{40}") + Event(kHeader) + "(" + Event("line [0-9]+") + ")+"))
      << bak;
  // Rotation happens only after the limit is passed, so the backup is larger than 300 bytes.
  EXPECT_GT(bak.size(), 300u);
  // The new log starts with BOM and header but no separator, and holds one line because the loop
  // stops right after the write that rotated.
  EXPECT_TRUE(Matches(now, kBom + Event(kHeader) + Event("line [0-9]+"))) << now;
  EXPECT_EQ(log.FileName(), temp.File(L"ZUB.log"));
}

// A backup that cannot be replaced, because it is read-only or because
// another program holds it open without sharing its deletion: the logger
// goes on in ZUB.log1 and loses neither the full file nor the backup.
TEST_F(LoggerWin32Test, ABakThatCannotBeReplacedMovesTheLogToLog1) {
  enum class Holder { ReadOnly, OpenElsewhere };
  // Both ways of blocking the backup run the same steps, each round starting without a .log or
  // .log1 file.
  for (Holder holder : {Holder::ReadOnly, Holder::OpenElsewhere}) {
    SCOPED_TRACE(holder == Holder::ReadOnly ? "read-only" : "held open");
    for (const wchar_t* name : {L"ZUB.log", L"ZUB.log1"}) ::DeleteFileW(temp.File(name).c_str());
    std::wstring bakPath = temp.File(L"ZUB.bak");
    TempFolder::PutFile(bakPath, "kept backup");
    // Holds the backup open with read sharing only, so it can be neither deleted nor replaced
    // while the handle lives.
    win32::UniqueFile held;
    if (holder == Holder::ReadOnly)
      TempFolder::SetReadOnly(bakPath, true);
    else
      held.reset(::CreateFileW(bakPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    // In the held-open case a failed open would block nothing, so the round stops there.
    ASSERT_TRUE(holder == Holder::ReadOnly || held);
    {
      TMsgLogger log(300, true, Services());
      // Logs until the file name moves away from the .log name, at most 100 lines.
      for (int i = 0; i < 100 && log.FileName() == temp.File(L"ZUB.log"); ++i)
        log.LogEvent(L"line " + std::to_wstring(i));
      EXPECT_EQ(log.FileName(), temp.File(L"ZUB.log1"));
      // A failed rotation must not switch logging off.
      EXPECT_TRUE(log.Enabled());
      log.LogEvent(L"goes on");
      EXPECT_EQ(File(L"ZUB.bak"), "kept backup");
      // The full .log is kept, not truncated, and the backup keeps its content.
      EXPECT_GT(File(L"ZUB.log").size(), 300u) << "the full file stays";
      // The .log1 starts like a rotated log: BOM and header, no separator, then the lines.
      EXPECT_TRUE(Matches(File(L"ZUB.log1"), kBom + Event(kHeader) + Event("line [0-9]+") + Event("goes on")));
    }
    // Releasing the handle and clearing read-only let the next round and the folder cleanup delete
    // the backup.
    held.reset();
    TempFolder::SetReadOnly(bakPath, false);
  }
}

// The log's drive with 10 MB or less free, or none: lines are dropped
// without a word and the logger stays on; once there is room again the
// next lines are written. The log is on the run's small drive, written full.
TEST(LoggerNearlyFullDrive, DropsLinesUntilThereIsRoomAgain) {
  auto drive = test::SmallDrive::Open();
  // The test needs a small drive set up for the run, and it must have more free space than the
  // minimum so it can be filled down to it.
  if (!drive) GTEST_SKIP() << "the run has no small drive (QUELLON_SMALL_DRIVE) to fill";
  ASSERT_GT(drive->FreeBytes(), kLogMinFreeBytes) << "the small drive is too small for the rule";
  LoggerServices services;
  services.folder = drive->Folder();
  services.executablePath = L"C:\\Program Files\\Quellon\\ZUB.exe";
  services.versionText = L"2.50.2.40";
  TMsgLogger log(kLogMaxSize, true, services);
  const std::wstring file = drive->Folder() + L"ZUB.log";
  // First round leaves exactly kLogMinFreeBytes free, second leaves none; in both the line written
  // while the drive is full must be dropped, so the minimum itself already counts as too little.
  for (uint64_t leave : {kLogMinFreeBytes, uint64_t{0}}) {
    SCOPED_TRACE(leave);
    log.LogEvent(L"before " + std::to_wstring(leave));
    ASSERT_TRUE(drive->Fill(leave));
    log.LogEvent(L"dropped " + std::to_wstring(leave));
    EXPECT_TRUE(log.Enabled());
    // Emptying the drive frees space again, so the next line must be written.
    drive->Empty();
    log.LogEvent(L"after " + std::to_wstring(leave));
  }
  const std::string content = TempFolder::Contents(file).value_or("<missing>");
  // Only the before and after lines of each round appear: the dropped lines are gone and no note
  // about the drop was written.
  EXPECT_TRUE(std::regex_match(content, std::regex(kBom + Event("-{40}") + Event(kHeader) + Event("before 10485761") +
                                                   Event("after 10485761") + Event("before 0") + Event("after 0"))))
      << content;
}

// HKCU "SOFTWARE\Tarnwick\<key>" with the "Logger" value as a test arranges it.
class RegEnabledTest : public testing::Test {
 protected:
  // RegDeleteKeyW removes only a key without subkeys, and Put creates none.
  void TearDown() override {
    RegDeleteKeyW(HKEY_CURRENT_USER, (L"SOFTWARE\\Tarnwick\\" + key_).c_str());
  }
  // Creates the key if missing; with null data only the key is made and the value stays absent,
  // otherwise each call overwrites the value and its type.
  void Put(DWORD type, const void* data, DWORD size) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (L"SOFTWARE\\Tarnwick\\" + key_).c_str(), 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    if (data) RegSetValueExW(k, L"Logger", 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(k);
  }

  // The process id keeps parallel runs from sharing a key.
  std::wstring key_ = L"QuellonLogTest" + std::to_wstring(GetCurrentProcessId());
};

// Only REG_DWORD with non-zero data switches logging on; a string "1" or binary bytes do not.
TEST_F(RegEnabledTest, OnlyANonZeroDwordSwitchesLoggingOn) {
  EXPECT_FALSE(TMsgLogger::RegEnabled(key_)) << "missing key";
  Put(REG_DWORD, nullptr, 0);
  EXPECT_FALSE(TMsgLogger::RegEnabled(key_)) << "missing value";

  const DWORD zero = 0, one = 1, two = 2;
  const wchar_t text[] = L"1";
  // These bytes equal a little-endian DWORD 1, so only the value type tells this case from "dword
  // 1".
  const BYTE binary[4] = {1, 0, 0, 0};
  struct Case {
    const char* what;
    DWORD type;
    const void* data;
    DWORD size;
    bool enabled;
  } cases[] = {
      {"dword 1", REG_DWORD, &one, 4, true},
      {"dword 2", REG_DWORD, &two, 4, true},
      {"dword 0", REG_DWORD, &zero, 4, false},
      {"text 1", REG_SZ, text, sizeof text, false},
      {"binary 1", REG_BINARY, binary, 4, false},
  };
  // Cases run in order on the same value, each replacing the last.
  for (const auto& c : cases) {
    Put(c.type, c.data, c.size);
    EXPECT_EQ(TMsgLogger::RegEnabled(key_), c.enabled) << c.what;
  }
}

// Not a check: measures one event line on a real file. Run with
// --gtest_also_run_disabled_tests --gtest_filter=LoggerBench.*
TEST(LoggerBench, DISABLED_TimePerLogEvent) {
  // A plain TEST without the fixture, so it makes its own folder and services.
  TempFolder temp{L"quellon-logbench"};
  LoggerServices s;
  s.folder = temp.Path();
  s.executablePath = L"C:\\Program Files\\Quellon\\ZUB.exe";
  s.versionText = L"2.50.2.40";
  TMsgLogger log(kLogMaxSize, true, s);
  constexpr int kLines = 20000;
  LARGE_INTEGER freq, start, end;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&start);
  for (int i = 0; i < kLines; ++i) log.LogEvent(L"Countdown: 42 seconds left, beep 3 of 5");
  QueryPerformanceCounter(&end);
  // Elapsed ticks over ticks per second give seconds, times 1e6 over kLines gives microseconds per
  // line: 2,000,000 ticks at 10,000,000 per second over 20000 lines is 0.2 s, 10 us per line.
  double us = static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
              static_cast<double>(freq.QuadPart) / kLines;
  std::printf("LogEvent: %.2f us per line over %d lines (limit %lld bytes)\n", us, kLines,
              static_cast<long long>(kLogMaxSize));
  // RecordProperty also puts the figure in gtest's XML output.
  RecordProperty("us_per_line", std::to_string(us));
}

}  // namespace
}  // namespace quellon
