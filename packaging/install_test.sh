#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a user need
# from it: programs that run from the prefix alone, the desktop entry, icons, the map
# file type and the manual where the Help menu finds it.
# Usage: install_test.sh BUILD_DIR APP_ID MIME_TYPE DEMO_MAP "ICON_SIZES"
set -uo pipefail
build=$1 id=$2 mime=$3 demo=$4 sizes=$5

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need_file() { [ -f "$prefix/$1" ] || fail "$1 is not installed"; }

"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; echo "FAIL: cmake --install"; exit 1; }
rm -f "$prefix.log"

need_file bin/delvaris
need_file bin/delvaris-cli
lib=$(cd "$prefix" && find . -name libtessal.so -path './lib*' | head -n 1)
[ -n "$lib" ] || fail "libtessal.so is not installed under lib"
desktop=share/applications/$id.desktop
mimexml=share/mime/packages/$id.xml
need_file "$desktop"
need_file "$mimexml"
need_file "share/icons/hicolor/scalable/apps/$id.svg"
need_file share/doc/delvaris/delvaris.html
need_file share/man/man1/delvaris.1
need_file share/man/man1/delvaris-cli.1

# Each PNG must be a PNG of its directory's size (width and height from the IHDR chunk).
for size in $sizes; do
  png=share/icons/hicolor/${size}x${size}/apps/$id.png
  need_file "$png"
  [ -f "$prefix/$png" ] || continue
  header=$(od -An -tx1 -N24 "$prefix/$png" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || { fail "$png is not a PNG"; continue; }
  [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] ||
    fail "$png is not ${size}x${size}"
done

# The programs must find the library of their own prefix, not one elsewhere on the system.
# The desktop program needs it; the command-line tool only if the linker kept it.
for prog in delvaris delvaris-cli; do
  [ -x "$prefix/bin/$prog" ] || continue
  readelf -d "$prefix/bin/$prog" | grep -q 'R.*PATH.*\$ORIGIN' || fail "$prog has no \$ORIGIN run path"
  [ "$prog" = delvaris ] || readelf -d "$prefix/bin/$prog" | grep -q 'NEEDED.*libtessal' || continue
  resolved=$(env -i PATH=/usr/bin:/bin ldd "$prefix/bin/$prog" | awk '$1 == "libtessal.so" { print $3 }')
  [ "$resolved" -ef "$prefix/${lib#./}" ] || fail "$prog loads libtessal.so from '$resolved'"
done

# The installed command-line tool runs with a bare environment. Sanitizer settings pass
# through so an instrumented build is judged by the same rules as its other tests.
run_env=(env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen HOME="$prefix")
for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!v:-}" ] && run_env+=("$v=${!v}")
done
"${run_env[@]}" "$prefix/bin/delvaris-cli" --help >/dev/null || fail "installed delvaris-cli --help"
info=$("${run_env[@]}" "$prefix/bin/delvaris-cli" info "$demo" --json) || fail "installed delvaris-cli info"
grep -q '"nop"' <<<"$info" || fail "installed delvaris-cli info printed no statistics"

# Desktop entry: valid, starts the program with the files, names the icon and the map type.
if [ -f "$prefix/$desktop" ]; then
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate $desktop"
  else
    echo "SKIP: desktop-file-validate is missing (package desktop-file-utils)"
  fi
  grep -qx 'Exec=delvaris %F' "$prefix/$desktop" || fail "$desktop: Exec is not 'delvaris %F'"
  grep -qx "Icon=$id" "$prefix/$desktop" || fail "$desktop: Icon is not $id"
  grep -q "^MimeType=\(.*;\)\?$mime;" "$prefix/$desktop" || fail "$desktop: MimeType lacks $mime"
fi

# Map type: the database compiler accepts the XML, and the compiled globs and magic
# recognise the suffix and the first line the program writes.
if [ -f "$prefix/$mimexml" ]; then
  if command -v update-mime-database >/dev/null; then
    mimedir=$(mktemp -d)
    mkdir -p "$mimedir/packages"
    cp "$prefix/$mimexml" "$mimedir/packages/"
    if update-mime-database "$mimedir" >/dev/null 2>&1 && [ -f "$mimedir/globs2" ]; then
      grep -qx "[0-9]*:$mime:\*\.map" "$mimedir/globs2" || fail "$mimexml: no *.map glob for $mime"
      first_line=$(head -n 1 "$demo" | tr -d '\r')
      [ -n "$first_line" ] && grep -aqF "$first_line" "$mimedir/magic" ||
        fail "$mimexml: magic does not hold the map file's first line '$first_line'"
    else
      fail "update-mime-database rejects $mimexml"
    fi
    rm -rf "$mimedir"
  else
    echo "SKIP: update-mime-database is missing (package shared-mime-info)"
  fi
fi

[ "$failures" -eq 0 ] && echo "install layout OK"
exit $((failures > 0))
