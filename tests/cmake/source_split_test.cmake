# quellon_split_sources picks files by the names inside the source tree only.
#   cmake -P source_split_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Sources.cmake)

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(SEND_ERROR "${what}: got '${actual}', expected '${expected}'")
  endif()
endfunction()

# Checkouts under folders named like the platform folders, and one that is not.
foreach(root IN ITEMS /home/me/quellon /home/me/win32/quellon /srv/posix/quellon /win32)
  set(CMAKE_SOURCE_DIR ${root})
  quellon_split_sources(portable win32 posix
    ${root}/src/core/countdown.cpp
    ${root}/src/os/win32/registry_win32.cpp
    ${root}/src/os/win32/handles_probe.cpp
    ${root}/src/log/posix/log_file_system_posix.cpp
    ${root}/src/app/process_values_win32.cpp
    ${root}/src/app/process_values_posix.cpp
    ${root}/src/util/win32ish.cpp
    ${root}/src/util/posixly.cpp)
  expect("${root} portable" "${portable}"
    "${root}/src/core/countdown.cpp;${root}/src/util/win32ish.cpp;${root}/src/util/posixly.cpp")
  expect("${root} win32" "${win32}"
    "${root}/src/os/win32/registry_win32.cpp;${root}/src/os/win32/handles_probe.cpp;${root}/src/app/process_values_win32.cpp")
  expect("${root} posix" "${posix}"
    "${root}/src/log/posix/log_file_system_posix.cpp;${root}/src/app/process_values_posix.cpp")
endforeach()

# Paths given relative to the source tree.
set(CMAKE_SOURCE_DIR /home/me/quellon)
quellon_split_sources(portable win32 posix win32/a.cpp posix/b.cpp c.cpp)
expect("relative portable" "${portable}" "c.cpp")
expect("relative win32" "${win32}" "win32/a.cpp")
expect("relative posix" "${posix}" "posix/b.cpp")
