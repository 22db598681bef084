/*
 * Builds help targets: with chm "ZUB.chm", the topic "Advenced#topic206" becomes
 * "ZUB.chm::/Advenced.htm#topic206".
 */
#include "app/help_topic.h"

namespace quellon::app {

std::wstring AdvencedTopic(int helpContext) {
  const std::wstring page = L"Advenced";
  // A context of zero or below gives the bare page.
  return helpContext > 0 ? page + L"#topic" + std::to_wstring(helpContext) : page;
}

std::wstring HelpFileTarget(const std::wstring& chm, const std::wstring& topic) {
  const size_t anchor = topic.find(L'#');
  if (anchor == std::wstring::npos) return chm + L"::/" + topic + L".htm";
  return chm + L"::/" + topic.substr(0, anchor) + L".htm" + topic.substr(anchor);
}

}  // namespace quellon::app
