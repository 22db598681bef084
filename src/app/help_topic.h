// Topics of the help file ZUB.chm: a topic is a page's name ("ZUB",
// "Advenced"), optionally followed by "#" and an anchor on that page.
#pragma once
#include <string>

namespace quellon::app {

// The advanced options' topic for a control's help context: the dialog's
// page, at the control's anchor ("topic206") when it has a context.
std::wstring AdvencedTopic(int helpContext);

// What HTML Help is asked to show: "<chm>::/<page>.htm", and "#<anchor>".
std::wstring HelpFileTarget(const std::wstring& chm, const std::wstring& topic);

}  // namespace quellon::app
