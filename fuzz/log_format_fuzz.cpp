// The format routine with any format text and arguments of every kind, as
// the log and the messages use it: only a format error may come out, a
// text without placeholders stays as it is, and the logger writes every
// event, formatted or with the format text it could not use, on one line.
#include "fakes/fake_log_fs.h"
#include "fuzz_input.h"
#include "log/logger.h"
#include "util/format.h"

using namespace quellon;
using quellon::fuzz::Require;

namespace {

const std::wstring kFolder = L"C:\\Users\\me\\AppData\\Roaming\\Brightlode\\";

FormatArg Arg(fuzz::FuzzInput& in) {
  switch (in.Byte() % 4) {
    case 0: return FormatArg(static_cast<int64_t>(in.U64()));
    case 1: return FormatArg(in.U64());
    case 2: return FormatArg(in.Double());
    default: return FormatArg(in.ShortText());
  }
}

std::wstring OneLine(std::wstring text) {
  for (wchar_t& c : text)
    if (c == L'\r' || c == L'\n') c = L'-';
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const FormatArg a = Arg(in), b = Arg(in), c = Arg(in), d = Arg(in);
  const std::wstring format = in.RestText();

  std::wstring text;
  bool formatted = true;
  try {
    text = Format(format, {a, b, c, d});
    Require(format.find(L'%') != std::wstring::npos || text == format, "a text without placeholders stays", text);
  } catch (const FormatError& e) {
    formatted = false;
    Require(e.Format() == format, "a format error names its format", format);
  }

  test::FakeLogFileSystem fs;
  fs.AddFolder(kFolder);
  LoggerServices services;
  services.fileSystem = &fs;
  services.folder = kFolder;
  services.executablePath = L"C:\\Program Files\\Tarnwick\\ZUB\\ZUB.exe";
  services.localNow = [] { return 41000.5; };
  services.debugOutput = [](const std::wstring&) {};
  TMsgLogger logger(0, true, services);
  logger.Log(format, {a, b, c, d});
  const std::wstring line = formatted ? text : L"Error in log format \"" + format + L"\"";
  const std::string file = fs.Contents(kFolder + L"ZUB.log").value_or("");
  const std::string tail = ": " + WideToUtf8(OneLine(line)) + "\r\n";
  Require(file.size() >= tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0,
          "the logger writes the event on one line", line);
  return 0;
}
