#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR (configured and built already),
# checks it with lintian and against what it must hold, installs it with apt,
# runs the installed programs, then removes the package again.
#
#   packaging/check_package.sh BUILD_DIR
#
# Needs dpkg-dev, lintian, desktop-file-utils, man-db and file; as non-root,
# apt-get runs through sudo.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() {
  echo "ok: $*"
}

if dpkg-query -W -f='${Status}' hexquill 2>/dev/null | grep -q 'install ok installed'; then
  echo "hexquill is installed already; remove it first (apt-get remove hexquill), since this check" \
       "installs the package and removes it again" >&2
  exit 1
fi

rm -f "$build_dir"/hexquill_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
debs=("$build_dir"/hexquill_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "expected one hexquill_*.deb in $build_dir, found: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lintian: errors fail the check, warnings and notes are shown.
lintian --display-info "$deb" | tee "$work/lintian.txt" || true
if grep -q '^E:' "$work/lintian.txt"; then
  fail "lintian reports errors"
else
  pass "lintian: no errors"
fi

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
version=$(field Version)
architecture=$(field Architecture)
[ "$(basename "$deb")" = "hexquill_${version}_${architecture}.deb" ] \
  && pass "file name follows name_version_architecture.deb" \
  || fail "file name $(basename "$deb") is not hexquill_${version}_${architecture}.deb"
depends=$(field Depends)
depended_on=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
missing=""
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo xdg-utils; do
  grep -Fxq "$needed" <<<"$depended_on" || missing="$missing $needed"
done
[ -z "$missing" ] && pass "Depends: $depends" || fail "Depends lacks$missing: $depends"
[ "$(field Section)" = devel ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
grep -Eq '^Hexquill authors <[^@>]+@example\.org>$' <<<"$(field Maintainer)" \
  || fail "Maintainer is '$(field Maintainer)'"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "Description has no long text: $description"

# The files: exactly these, with a compressed page for each manual page of
# docs/man.
dpkg-deb --contents "$deb" | awk '{print $NF}' | grep -v '/$' | sed 's|^\./||' | sort >"$work/files"
{
  printf '%s\n' usr/bin/hexquill usr/bin/hexquill-convert \
    usr/share/applications/hexquill.desktop \
    usr/share/doc/hexquill/copyright usr/share/doc/hexquill/changelog.Debian.gz \
    usr/share/lintian/overrides/hexquill
  for size in 16 22 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/hexquill.png"
  done
  for page in hexquill hexquill-convert; do
    echo "usr/share/man/man1/$page.1.gz"
  done
} | sort >"$work/expected"
if diff -u "$work/expected" "$work/files"; then
  pass "file list ($(wc -l <"$work/files") files)"
else
  fail "file list differs from the expected one (- expected, + in the package)"
fi

mkdir "$work/root"
dpkg-deb --extract "$deb" "$work/root"
root=$work/root

changelog_version=$(zcat "$root/usr/share/doc/hexquill/changelog.Debian.gz" | sed -n '1s/^hexquill (\(.*\)).*/\1/p')
[ "$changelog_version" = "$version" ] && pass "changelog.Debian starts with $version" \
  || fail "changelog.Debian's latest entry is '$changelog_version', the package is $version"

for program in hexquill hexquill-convert; do
  file -b "$root/usr/bin/$program" | grep -q ', stripped' && pass "$program is stripped" \
    || fail "$program is not stripped: $(file -b "$root/usr/bin/$program")"
done

desktop-file-validate "$root/usr/share/applications/hexquill.desktop" \
  && pass "desktop-file-validate" || fail "desktop-file-validate"

# Each icon is a PNG of the size its directory names (IHDR width and height).
failures_before=$failures
for icon in "$root"/usr/share/icons/hicolor/*/apps/hexquill.png; do
  dir_size=$(basename "$(dirname "$(dirname "$icon")")")
  read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$icon")
  png_size="$(((w3 << 24) | (w2 << 16) | (w1 << 8) | w0))x$(((h3 << 24) | (h2 << 16) | (h1 << 8) | h0))"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "$png_size" = "$dir_size" ] || fail "icon in $dir_size is $png_size"
done
[ "$failures" = "$failures_before" ] && pass "icons are PNGs of their directories' sizes"

# gzip -9n: no file name and no time stamp in the header (flags byte and
# MTIME are zero), best compression (XFL 2), and an intact stream.
failures_before=$failures
for gz in "$root"/usr/share/man/man*/*.gz "$root"/usr/share/doc/hexquill/*.gz; do
  [ -e "$gz" ] || continue
  read -r id1 id2 method flags m0 m1 m2 m3 xfl < <(od -An -tu1 -N9 "$gz")
  if [ "$id1 $id2 $method" != "31 139 8" ] || [ "$flags" != 0 ] || [ "$m0$m1$m2$m3" != 0000 ] ||
     [ "$xfl" != 2 ] || ! gzip -t "$gz"; then
    fail "${gz#"$root"/} is not compressed with gzip -9n"
  fi
done
[ "$failures" = "$failures_before" ] && pass "compressed documents carry no name or time stamp"

# Installed on this machine through apt, the way a user installs it.
removed=0
remove_package() {
  [ "$removed" = 1 ] && return
  removed=1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y hexquill >/dev/null
}
trap 'remove_package; rm -rf "$work"' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$deb" >"$work/apt.txt" 2>&1 \
  || { cat "$work/apt.txt" >&2; fail "apt-get install"; exit 1; }
pass "apt-get install"

[ "$(command -v hexquill-convert)" = /usr/bin/hexquill-convert ] || fail "hexquill-convert is not /usr/bin/hexquill-convert on PATH"
printed=$(hexquill-convert --version) || fail "hexquill-convert --version exits with $?"
[ "$printed" = "hexquill-convert (Hexquill) ${version%-*}" ] \
  && pass "hexquill-convert --version: $printed" \
  || fail "hexquill-convert --version prints '$printed', the package is $version"
table=$(printf '00401000  55 8B EC 83 C4 F0 B8 00  U.......\n00401008  6A 00                    j.\n' |
  hexquill-convert --to asm)
[ "$table" = $'db 055h,08Bh,0ECh,083h,0C4h,0F0h,0B8h,000h\ndb 06Ah,000h' ] \
  && pass "hexquill-convert converts" || fail "hexquill-convert --to asm wrote: $table"
# The window has no way to quit by itself: it must still be running when the
# timeout ends it.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 hexquill >"$work/window.txt" 2>&1 || status=$?
[ "$status" = 124 ] && pass "hexquill starts" \
  || { cat "$work/window.txt" >&2; fail "hexquill ended with $status within 3 seconds"; }
desktop-file-validate /usr/share/applications/hexquill.desktop || fail "installed desktop entry"
for name in hexquill hexquill-convert; do
  found=$(man -w "$name" 2>&1) && [ "$found" = "/usr/share/man/man1/$name.1.gz" ] \
    && pass "man -w $name: $found" || fail "man -w $name: $found"
done

remove_package
dpkg-query -W -f='${Status}' hexquill 2>/dev/null | grep -q 'install ok installed' \
  && fail "hexquill still installed after apt-get remove" || pass "apt-get remove"
[ ! -e /usr/bin/hexquill-convert ] || fail "/usr/bin/hexquill-convert left behind"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
