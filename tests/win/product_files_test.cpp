// The product files as users get them: they must load on Windows XP and
// carry their version, resources and exports. The import tables are read
// from the files themselves (a newer system's loader would accept what XP
// refuses).
#include <windows.h>
#include <objidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "imaging/file_bytes.h"
#include "os/win32/handles.h"
#include "support/pe_image.h"
#include "support/win32/zub_process.h"
#include "util/text.h"

namespace quellon::test {
namespace {

// Reads one product file and parses its headers. A failed read or parse records a non-fatal
// failure and returns a default-constructed PeInfo, so the calling test goes on to its own checks.
PeInfo ReadPe(const wchar_t* name) {
  auto bytes = imaging::ReadWholeFile(ProductFile(name));
  // gtest evaluates the streamed message only when the expectation fails, so bytes.error() is
  // reached only for a failed read.
  EXPECT_TRUE(bytes.ok()) << WideToUtf8(bytes.error().message) << " (build the windows preset first)";
  std::string why;
  auto info = ParsePe(bytes ? bytes.value() : std::vector<uint8_t>(), &why);
  EXPECT_TRUE(info) << WideToUtf8(name) << ": " << why;
  return info ? *info : PeInfo{};
}

// Puts each line after a newline and two spaces, so a failure message shows one problem per
// indented line; an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "\n  " + l;
  return s;
}

TEST(ProductFilesTest, ImportNothingWindowsXpLacks) {
  for (const wchar_t* name : {L"ZUB.exe", L"SH.dll"}) {
    // Tags every failure inside the loop with the file it came from.
    SCOPED_TRACE(WideToUtf8(name));
    const PeInfo pe = ReadPe(name);
    // An empty import list would let the XP check pass with nothing to check, so a parse that
    // found no imports fails here.
    EXPECT_FALSE(pe.imports.empty());
    const auto problems = FindXpImportProblems(pe.imports);
    EXPECT_TRUE(problems.empty()) << "imports XP cannot satisfy:" << Join(problems);
    // XP's loader refuses a file that asks for a later system: 5.1 is XP,
    // 5.2 XP x64.
    const unsigned wanted = pe.is64 ? 0x0502 : 0x0501;
    // Major goes in the high byte and minor in the low one, so one unsigned comparison orders
    // versions: 5.1 packs to 0x0501 and passes, while 6.0 packs to 0x0600 and fails against
    // 0x0501.
    EXPECT_LE(static_cast<unsigned>(pe.subsystemMajor << 8 | pe.subsystemMinor), wanted)
        << "subsystem version " << pe.subsystemMajor << "." << pe.subsystemMinor;
    // The image's operating system version fields are held to the same limit as the subsystem
    // version.
    EXPECT_LE(static_cast<unsigned>(pe.osMajor << 8 | pe.osMinor), wanted)
        << "system version " << pe.osMajor << "." << pe.osMinor;
  }
}

// The checker against a real file that does import a Vista function: this
// test program, built with the posix-thread runtime, which takes
// GetTickCount64 from kernel32 (the reason the product uses the win32 one).
TEST(ProductFilesTest, CheckerCatchesTheVistaImportOfThePosixRuntime) {
  wchar_t self[MAX_PATH + 1] = {};
  // With a null module, GetModuleFileNameW names the running test executable; a zero result means
  // the call failed.
  ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH + 1), 0u);
  auto bytes = imaging::ReadWholeFile(self);
  ASSERT_TRUE(bytes.ok());
  auto pe = ParsePe(bytes.value());
  // This is an assertion rather than an expectation because pe is dereferenced next.
  ASSERT_TRUE(pe);
  const auto problems = FindXpImportProblems(pe->imports);
  // std::find compares whole strings, so the problem text must match exactly, including the case
  // of the module name.
  EXPECT_NE(std::find(problems.begin(), problems.end(), "KERNEL32.dll!GetTickCount64: Vista and later"),
            problems.end())
      << Join(problems);
}

TEST(ProductFilesTest, ZubIsAGuiProgramAndShIsADll) {
  const PeInfo zub = ReadPe(L"ZUB.exe");
  EXPECT_EQ(zub.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_FALSE(zub.isDll);
  const PeInfo sh = ReadPe(L"SH.dll");
  EXPECT_TRUE(sh.isDll);
  EXPECT_EQ(zub.is64, sh.is64) << "a hook library must match the program's architecture";
}

// Reads the fixed-info record of a product file's version resource. If the size query or the read
// fails, it returns a zeroed record at once. If the root block is missing or too short, the zeroed
// record reaches the signature check and fails it.
VS_FIXEDFILEINFO FixedVersion(const wchar_t* name) {
  const std::wstring path = ProductFile(name);
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
  EXPECT_GT(size, 0u) << WideToUtf8(name) << " has no version resource";
  // Allocates at least one byte so data.data() is never empty; a zero size returns before the
  // buffer is used.
  std::vector<uint8_t> data(size ? size : 1);
  VS_FIXEDFILEINFO out{};
  if (!size || !::GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return out;
  void* block = nullptr;
  UINT len = 0;
  // The path L"\\" asks for the root block, which is the fixed-info record; checking len keeps a
  // short block from being copied.
  if (::VerQueryValueW(data.data(), L"\\", &block, &len) && len >= sizeof out) {
    out = *static_cast<VS_FIXEDFILEINFO*>(block);
  }
  // A real fixed-info record carries this signature; a zeroed record fails here.
  EXPECT_EQ(out.dwSignature, 0xFEEF04BDu);
  return out;
}

TEST(ProductFilesTest, VersionResourcesCarryTheRightNumbers) {
  const VS_FIXEDFILEINFO zub = FixedVersion(L"ZUB.exe");
  // The high word holds major and the low word minor: 2.50 gives 2 << 16 | 50 = 0x00020032.
  EXPECT_EQ(zub.dwFileVersionMS, static_cast<DWORD>(ZUB_VERSION_MAJOR << 16 | ZUB_VERSION_MINOR));
  EXPECT_EQ(zub.dwFileVersionLS, static_cast<DWORD>(ZUB_VERSION_RELEASE << 16 | ZUB_VERSION_BUILD));
  // Comparing against literals as well pins the numbers, so a change to the ZUB_VERSION_* macros
  // alone fails this test.
  EXPECT_EQ(zub.dwFileVersionMS, 0x00020032u) << "2.50";
  EXPECT_EQ(zub.dwFileVersionLS, 0x00020028u) << "2.40";
  EXPECT_EQ(zub.dwFileType, static_cast<DWORD>(VFT_APP));
  // The program loads only a hook library of exactly 0.22.
  const VS_FIXEDFILEINFO sh = FixedVersion(L"SH.dll");
  // 0.22 packs as 0 << 16 | 22 = 0x16.
  EXPECT_EQ(sh.dwFileVersionMS, 0x00000016u) << "0.22";
  EXPECT_EQ(sh.dwFileVersionLS, 0u);
  EXPECT_EQ(sh.dwFileType, static_cast<DWORD>(VFT_DLL));
}

TEST(ProductFilesTest, HookLibraryExportsItsThreeProceduresUndecorated) {
  const PeInfo sh = ReadPe(L"SH.dll");
  std::vector<std::string> names = sh.exports;
  // Sorting removes export-table order from the comparison; exact equality then fails on any extra
  // export or any other spelling of the three names.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GetMsgProc", "HookProc", "Init"}));
  // And the loader finds them by those names, where this process can load
  // the library (the 32-bit files are read, not loaded, by a 64-bit test).
  if (sh.is64 != (sizeof(void*) == 8)) return;
  win32::UniqueModule module(::LoadLibraryW(ProductFile(L"SH.dll").c_str()));
  ASSERT_TRUE(module);
  for (const char* fn : {"Init", "HookProc", "GetMsgProc"}) {
    EXPECT_NE(::GetProcAddress(module.get(), fn), nullptr) << fn;
  }
}

class ZubResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading the module as a data file gives access to its resources without running its code or
    // resolving its imports.
    zub_.reset(::LoadLibraryExW(ProductFile(L"ZUB.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(zub_);
  }
  // Returns a copy of one resource's bytes from the data-file module. It returns an empty string
  // when the resource is absent or cannot be loaded or locked.
  std::string Resource(const wchar_t* name, const wchar_t* type) {
    HRSRC r = ::FindResourceW(zub_.get(), name, type);
    if (!r) return {};
    HGLOBAL g = ::LoadResource(zub_.get(), r);
    const char* p = g ? static_cast<const char*>(::LockResource(g)) : nullptr;
    return p ? std::string(p, ::SizeofResource(zub_.get(), r)) : std::string();
  }
  win32::UniqueModule zub_;
};

TEST_F(ZubResources, ManifestAsksForCommonControls6DpiAwarenessAndAsInvoker) {
  // Type 24 is RT_MANIFEST, written as an integer id through MAKEINTRESOURCEW.
  const std::string manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_FALSE(manifest.empty()) << "no RT_MANIFEST 1";
  for (const char* needed : {
           "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
           "publicKeyToken=\"6595b64144ccf1df\"",
           "level=\"asInvoker\"",
           "uiAccess=\"false\"",
           "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
           "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
           "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
           "version=\"2.50.2.40\"",
       }) {
    // Each check is a plain substring search, so the manifest's attribute order, quoting and
    // spacing must match each fragment exactly.
    EXPECT_NE(manifest.find(needed), std::string::npos) << needed;
  }
}

// Callback for EnumResourceNamesW. It appends each name to the vector passed through the LONG_PTR,
// turning an integer id into "#" plus its number (id 101 gives "#101"). Returning TRUE keeps the
// enumeration going.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) {
  auto* names = reinterpret_cast<std::vector<std::wstring>*>(out);
  names->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<uintptr_t>(name)) : name);
  return TRUE;
}

TEST_F(ZubResources, FirstIconGroupIsTheProgramIconIn16_32And48Pixels) {
  std::vector<std::wstring> groups;
  ::EnumResourceNamesW(zub_.get(), RT_GROUP_ICON, CollectName, reinterpret_cast<LONG_PTR>(&groups));
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups[0], L"MAINICON");
  const std::string dir = Resource(L"MAINICON", RT_GROUP_ICON);
  // A group icon directory starts with a 6-byte header whose little-endian entry count sits at
  // offset 4.
  ASSERT_GE(dir.size(), 6u);
  const auto* p = reinterpret_cast<const uint8_t*>(dir.data());
  const unsigned count = p[4] | p[5] << 8;
  // Each entry is 14 bytes, so three icons need exactly 6 + 3 * 14 = 48 bytes.
  ASSERT_EQ(dir.size(), 6 + count * 14u);
  std::set<unsigned> sizes;
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* e = p + 6 + i * 14;
    // Byte 0 of an entry is the width; bytes 6 and 7 hold the bits per pixel.
    sizes.insert(e[0]);
    EXPECT_EQ(e[6] | e[7] << 8, 32) << "bits per pixel of entry " << i;
  }
  // Collecting into a set merges duplicate sizes; the comparison then requires exactly the sizes
  // 16, 32 and 48.
  EXPECT_EQ(sizes, (std::set<unsigned>{16, 32, 48}));
}

TEST_F(ZubResources, MenuPicturesAreRawPngData) {
  for (const wchar_t* name : {L"XMenu1", L"XMenu2"}) {
    const std::string data = Resource(name, RT_RCDATA);
    // A missing resource gives an empty string, and its empty prefix fails the comparison.
    EXPECT_EQ(data.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << WideToUtf8(name);
  }
}

// The help system's reader of compiled help files (itss.dll); MinGW's
// headers do not declare it. Methods after IUnknown, in order.
struct IITStorage : IUnknown {
  // The declaration order fixes each method's vtable slot after IUnknown, so reordering these
  // entries would make calls land in the wrong method.
  virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD, IStorage**) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**) = 0;
};
// These are the reader's class and interface ids passed to CoCreateInstance; they must match what
// the system registers.
const GUID kClsidITStorage = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const GUID kIidITStorage = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

// Opens one stream of the help storage by name and reads it in 4096-byte chunks until Read fails
// or returns nothing. A topic that cannot be opened gives an empty string, so the caller's search
// fails.
std::string ReadTopic(IStorage* chm, const wchar_t* topic) {
  win32::ComPtr<IStream> stream;
  if (FAILED(chm->OpenStream(topic, nullptr, STGM_READ, 0, stream.put()))) return {};
  std::string out;
  char buf[4096];
  ULONG got = 0;
  while (SUCCEEDED(stream->Read(buf, sizeof buf, &got)) && got > 0) out.append(buf, got);
  return out;
}

TEST(ProductFilesTest, HelpFileNextToTheProgramHoldsItsTwoTopics) {
  auto read = imaging::ReadWholeFile(ProductFile(L"ZUB.chm"));
  ASSERT_TRUE(read.ok()) << "ZUB.chm missing";
  const std::vector<uint8_t>& chm = read.value();
  // Guarantees the four-byte header comparison has enough bytes to read.
  ASSERT_GT(chm.size(), 4u);
  EXPECT_EQ(std::string(chm.begin(), chm.begin() + 4), "ITSF");
  // Read through the system's own reader, as the help viewer does.
  win32::ScopedCoInit com;
  // CoCreateInstance needs COM initialised on this thread, which the ScopedCoInit above provides
  // for the rest of the test.
  win32::ComPtr<IITStorage> its;
  ASSERT_HRESULT_SUCCEEDED(
      ::CoCreateInstance(kClsidITStorage, nullptr, CLSCTX_INPROC_SERVER, kIidITStorage, its.put_void()));
  win32::ComPtr<IStorage> storage;
  // Opens the compiled help file's inner file system as an IStorage whose streams are the topics,
  // so ReadTopic can open them by name.
  ASSERT_HRESULT_SUCCEEDED(its->StgOpenStorage(ProductFile(L"ZUB.chm").c_str(), nullptr,
                                               STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, storage.put()));
  // Each pair names a topic stream and a title that its page must contain.
  for (auto [topic, title] : {std::pair{L"ZUB.htm", "<title>Quellon</title>"},
                              std::pair{L"Advenced.htm", "<title>Advanced options</title>"}}) {
    EXPECT_NE(ReadTopic(storage.get(), topic).find(title), std::string::npos)
        << WideToUtf8(topic) << " not readable from ZUB.chm";
  }
}

}  // namespace
}  // namespace quellon::test
