# Sourced by the scripts that run Windows programs: the project's own Wine
# prefix under the build tree, quiet, never asking for Mono or Gecko, and
# never turning the program's shortcuts into menu entries of the host.
QUELLON_ROOT=${QUELLON_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$QUELLON_ROOT/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}
export WINEARCH=win64
WINE_BIN=/usr/lib/wine/wine64
[ -x "$WINE_BIN" ] || WINE_BIN=$(command -v wine64 || command -v wine)

# Creates the prefix once: Wine's own set-up, window decorations drawn by
# Wine (there is no window manager under Xvfb), and the machine records the
# program's installer writes, which its start-up checks: the program is not
# installed in the prefix, so quellon_records.exe writes them with the
# installer's own code (a Windows build's tools/quellon_records.exe).
#   quellon_wine_prefix <quellon_records.exe>
quellon_wine_prefix() {
  local records=${1:-}
  [ -f "$WINEPREFIX/.quellon-ready" ] && return 0
  if [ -z "$records" ] || [ ! -f "$records" ]; then
    echo "quellon_wine_prefix: no quellon_records.exe (${records:-none given}); build the target quellon_records first" >&2
    return 1
  fi
  mkdir -p "$WINEPREFIX"
  "$WINE_BIN" wineboot -i >/dev/null 2>&1 || true
  "$WINE_BIN" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  "$WINE_BIN" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  if ! "$WINE_BIN" "$records" </dev/null; then
    echo "quellon_wine_prefix: $records could not write the machine records" >&2
    return 1
  fi
  wineserver -w
  touch "$WINEPREFIX/.quellon-ready"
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

# Ends every Wine process of the prefix and waits until its wineserver has
# gone (a next run must not find it still shutting down), then the Xvfb
# display that quellon_display started, if any.
quellon_wine_stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "${QUELLON_XVFB_PID:-}" ]; then kill "$QUELLON_XVFB_PID" 2>/dev/null || true; fi
}
