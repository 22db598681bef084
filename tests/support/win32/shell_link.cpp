/*
 * Reads a shell link file back through the system's ShellLink COM object, which loads the file
 * through its IPersistFile interface, and copies out the link's target, arguments, working folder
 * and description.
 */
#include "support/win32/shell_link.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include "os/win32/handles.h"

namespace quellon::test {

LinkFields LoadLink(const std::wstring& file) {
  LinkFields fields;
  // Declared before link and persist, so com is destroyed after both interface pointers have been
  // released.
  win32::ScopedCoInit com;
  win32::ComPtr<IShellLinkW> link;
  win32::ComPtr<IPersistFile> persist;
  // If creating the object, querying the interface or loading the file fails, the result is
  // returned with loaded false and every string empty.
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.put_void())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, persist.put_void())) ||
      FAILED(persist->Load(file.c_str(), STGM_READ)))
    return fields;
  wchar_t buffer[1024] = {};
  WIN32_FIND_DATAW data{};
  // SLGP_RAWPATH returns the target as stored in the link, with environment variables not
  // expanded.
  if (SUCCEEDED(link->GetPath(buffer, 1024, &data, SLGP_RAWPATH))) fields.target = buffer;
  buffer[0] = 0;
  if (SUCCEEDED(link->GetArguments(buffer, 1024))) fields.arguments = buffer;
  buffer[0] = 0;
  if (SUCCEEDED(link->GetWorkingDirectory(buffer, 1024))) fields.workingFolder = buffer;
  buffer[0] = 0;
  if (SUCCEEDED(link->GetDescription(buffer, 1024))) fields.description = buffer;
  // loaded is true once the file has loaded, even if a getter failed and left its field empty.
  fields.loaded = true;
  return fields;
}

}  // namespace quellon::test
