#!/usr/bin/env bash
# Converts a dump of about 1 GB with each table and checks the result against
# an independent decoding: the bytes of the table, turned back into binary,
# must equal what `cut -c11-33 | xxd -r -p` makes of the same dump. Prints
# the time and peak memory of every conversion.
#
# Usage: bench/huge_input_check.sh BUILD_DIR [LINES]   (default 23,000,000 lines)
set -euo pipefail
build=${1:-build}
lines=${2:-23000000}
convert="$build/src/app/hexquill-convert"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/make_dump" "$lines" > "$work/dump.txt"
echo "dump: $lines lines, $(stat -c %s "$work/dump.txt") bytes"
cut -c11-33 "$work/dump.txt" | xxd -r -p | sha256sum | cut -d' ' -f1 > "$work/expected"

measure() { # label, command...; prints seconds and peak RSS of the converter
  local label=$1; shift
  /usr/bin/time -f "$label: %e s, peak %M KiB" "$@"
}

check() { # label, file of decoded hex
  if [ "$(xxd -r -p < "$2" | sha256sum | cut -d' ' -f1)" = "$(cat "$work/expected")" ]; then
    echo "$1: bytes match"
  else
    echo "$1: BYTES DIFFER"; exit 1
  fi
}

measure "asm" "$convert" --to asm "$work/dump.txt" > "$work/out"
sed -e 's/^db //' -e 's/0\(..\)h,\{0,1\}/\1/g' "$work/out" > "$work/hex"; check asm "$work/hex"

measure "cpp from a file" "$convert" --to cpp "$work/dump.txt" > "$work/out"
sed -e 's/^ BYTE table\[[0-9]*\] = {//' -e 's/}$//' -e 's/0x//g' -e 's/,//g' "$work/out" > "$work/hex"; check cpp "$work/hex"
measure "cpp from a pipe" sh -c "cat '$work/dump.txt' | '$convert' --to cpp | sha256sum > '$work/piped'"
[ "$(cut -d' ' -f1 "$work/piped")" = "$(sha256sum < "$work/out" | cut -d' ' -f1)" ] && echo "cpp from a pipe: same table"

measure "delphi" "$convert" --to delphi "$work/dump.txt" > "$work/out"
sed -e 's/^table\[[0-9]*\] := \$\(..\);$/\1/' "$work/out" > "$work/hex"; check delphi "$work/hex"
awk -F'[][]' '$2 != NR { print "numbering breaks at line " NR; exit 1 }' "$work/out" && echo "delphi: numbered 1 to $(wc -l < "$work/out")"

measure "vb" "$convert" --to vb "$work/dump.txt" > "$work/out"
sed -e 's/^table([0-9]*) = &H\(..\)$/\1/' "$work/out" > "$work/hex"; check vb "$work/hex"
