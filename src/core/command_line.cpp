/*
 * Splits the lower-cased command line into tokens with one scanner, CutToken, which moves a shared
 * position forward past each token it cuts. GetParam, GetParams and GetParamCount each rescan from
 * the start of the text. GetInstanceNumber reads the parsed parameters to choose the instance
 * number.
 */
#include "core/command_line.h"

#include "core/datetime.h"
#include "util/text.h"

namespace quellon {
namespace {

// Cuts one token from text at pos; pos moves past it.
std::wstring CutToken(const std::wstring& text, size_t& pos) {
  std::wstring result;
  bool inQuotes = false;
  while (pos < text.size() && static_cast<unsigned>(text[pos]) <= 32) ++pos;
  while (pos < text.size()) {
    // Quoting opens only when the next character is not also a quote; a doubled quote outside
    // quotes is kept as a literal character.
    if (!inQuotes && text[pos] == L'"' && !(pos + 1 < text.size() && text[pos + 1] == L'"')) {
      inQuotes = true;
      ++pos;
      if (pos >= text.size()) break;  // a quote at the very end opens nothing
    }
    wchar_t ch = text[pos++];
    result += ch;
    bool doubled = false;
    // For a doubled quote the first is kept and the second skipped, so it neither ends a quoted
    // part nor opens one.
    if (ch == L'"' && pos < text.size() && text[pos] == L'"') {
      ++pos;
      doubled = true;
    }
    if (pos >= text.size()) break;
    if (!inQuotes && ch == L' ') break;
    if (inQuotes && ch == L'"' && !doubled) break;
  }
  // The closing quote or separating blank was appended to the result before the loop broke, so it
  // is dropped here.
  if (inQuotes && !result.empty() && result.back() == L'"')
    result.pop_back();
  else if (!result.empty() && result.back() == L' ')
    result.pop_back();
  return result;
}

}  // namespace

std::wstring GetParam(const std::wstring& commandLine, int index) {
  size_t pos = 0;
  std::wstring token;
  // Each pass moves pos past one more token: index 2 cuts three tokens and keeps the last, and
  // past the end CutToken gives empty.
  for (int i = 0; i <= index; ++i) token = CutToken(commandLine, pos);
  return token;
}

std::vector<std::wstring> GetParams(const std::wstring& commandLine) {
  std::vector<std::wstring> params;
  size_t pos = 0;
  // The loop stops at the first empty token, which is what the end of the text yields.
  CutToken(commandLine, pos);  // the program path
  for (std::wstring p = CutToken(commandLine, pos); !p.empty(); p = CutToken(commandLine, pos))
    params.push_back(std::move(p));
  return params;
}

int GetParamCount(const std::wstring& commandLine) { return static_cast<int>(GetParams(commandLine).size()); }

int GetInstanceNumber(const std::wstring& commandLine) {
  const std::wstring kInstance = L"instance";
  int result = 1;
  const std::vector<std::wstring> params = GetParams(commandLine);
  if (commandLine.find(kInstance) == std::wstring::npos) {
    if (params.size() == 1) {
      const std::wstring& p = params[0];
      if (p == L"setup" || p == L"setup_admin" || p.find(L"uninst") != std::wstring::npos)
        return 0;
    }
    return 1;
  }
  for (const std::wstring& p : params) {
    // Index 8 is the character right after "instance": "instance3" gives 3 and "instance0" gives
    // 1. Every matching parameter overwrites result, so the last one wins.
    if (StartsWith(p, kInstance) && p.size() > 8 && p[8] >= L'0' && p[8] <= L'9') {
      int v = 0;
      if (TryStrToInt(p.substr(8), v)) result = v < 1 ? 1 : v;
    }
  }
  return result;
}

}  // namespace quellon
