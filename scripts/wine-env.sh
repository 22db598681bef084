# Sourced by the scripts that run Windows programs: the project's own Wine
# prefix under the build tree, quiet, never asking for Mono or Gecko, and
# never turning the program's shortcuts into menu entries of the host.
QUELLON_ROOT=${QUELLON_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$QUELLON_ROOT/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}
export WINEARCH=win64
WINE_BIN=/usr/lib/wine/wine64
# Marks a prefix made by quellon_wine_prefix, with the program installed.
QUELLON_PREFIX_STAMP=.quellon-installed
[ -x "$WINE_BIN" ] || WINE_BIN=$(command -v wine64 || command -v wine)

# Creates the prefix once: Wine's own set-up, window decorations drawn by
# Wine (there is no window manager under Xvfb), and the program installed
# from the product files by its own installation wizard, which
# quellon_install.exe (a Windows build's tools/quellon_install.exe) drives
# through its buttons into the folder the wizard proposes. Needs a display.
#   quellon_wine_prefix <quellon_install.exe> <product folder>
quellon_wine_prefix() {
  local driver=${1:-} product=${2:-}
  [ -f "$WINEPREFIX/$QUELLON_PREFIX_STAMP" ] && return 0
  if [ -z "$driver" ] || [ ! -f "$driver" ]; then
    echo "quellon_wine_prefix: no quellon_install.exe (${driver:-none given}); build the target quellon_install first" >&2
    return 1
  fi
  if [ ! -f "$product/ZUB.exe" ]; then
    echo "quellon_wine_prefix: no product files in ${product:-(none given)}; build them first" >&2
    return 1
  fi
  mkdir -p "$WINEPREFIX"
  "$WINE_BIN" wineboot -i >/dev/null 2>&1 || true
  "$WINE_BIN" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  "$WINE_BIN" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  if ! QUELLON_PRODUCT_DIR=$(cd "$product" && pwd) "$WINE_BIN" "$driver" </dev/null; then
    echo "quellon_wine_prefix: the installation of $product failed" >&2
    return 1
  fi
  wineserver -w
  touch "$WINEPREFIX/$QUELLON_PREFIX_STAMP"
}

# Gives a display: the user's, or an Xvfb of our own (QUELLON_XVFB_PID set).
quellon_display() {
  if [ -z "${DISPLAY:-}" ]; then
    local n
    for n in $(seq 90 120); do
      [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
      Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      QUELLON_XVFB_PID=$!
      export DISPLAY=:$n
      for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
      return 0
    done
    echo "no free display number for Xvfb" >&2; return 1
  fi
}

# Keeps the wineserver up between test processes and starts Wine's own
# background processes now, detached from our output: started later from
# inside a test they would inherit CTest's pipe and keep it open.
quellon_wine_start() {
  wineserver -p >/dev/null 2>&1 </dev/null
  "$WINE_BIN" cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# Holds Wine's desktop open until the wineserver ends, with
# quellon_desktop.exe (a test build's tools/quellon_desktop.exe) started
# detached from our output: otherwise Wine closes the desktop after each
# test process, and the next one starts it again with CTest's pipe
# inherited, which costs each test process over a second.
#   quellon_wine_hold_desktop <quellon_desktop.exe>
quellon_wine_hold_desktop() {
  "$WINE_BIN" "$1" </dev/null >/dev/null 2>&1 &
}

# A small drive for the fault cases that need a full or nearly full disk: a
# 16 MB tmpfs mounted for this run and mapped as drive Q: of the prefix,
# which those cases fill as they need and empty again. Sets
# QUELLON_SMALL_DRIVE to "Q:\" when the file system could be mounted (it
# needs root); without it those cases skip, and say why.
QUELLON_SMALL_DRIVE_MB=16
quellon_small_drive() {
  local mnt
  mnt=$(mktemp -d /tmp/quellon-small.XXXXXX)
  if mount -t tmpfs -o size=${QUELLON_SMALL_DRIVE_MB}m quellon-small "$mnt" 2>/dev/null; then
    QUELLON_SMALL_MOUNT=$mnt
    ln -sfn "$mnt" "$WINEPREFIX/dosdevices/q:"
    export QUELLON_SMALL_DRIVE='Q:\'
  else
    rmdir "$mnt"
    echo "note: no small drive could be mounted; the full-drive cases will skip" >&2
  fi
}

# Ends every Wine process of the prefix and waits until its wineserver has
# gone (a next run must not find it still shutting down), then takes away
# the small drive and the Xvfb display that quellon_small_drive and
# quellon_display made, if any.
quellon_wine_stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "${QUELLON_SMALL_MOUNT:-}" ]; then
    rm -f "$WINEPREFIX/dosdevices/q:"
    umount "$QUELLON_SMALL_MOUNT" 2>/dev/null && rmdir "$QUELLON_SMALL_MOUNT"
  fi
  if [ -n "${QUELLON_XVFB_PID:-}" ]; then kill "$QUELLON_XVFB_PID" 2>/dev/null || true; fi
}
