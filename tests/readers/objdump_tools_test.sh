#!/bin/bash
# objdump -s of binaries of odd sizes (random bytes, bytes that look like hex
# digits and dump lines) made into one section by objcopy reads back exactly,
# with the format named and detected, at low and at wide addresses; pasted
# with damage that keeps the text it still does; with damage that loses or
# changes bytes it stops with exit 1 and a FILE:LINE: message (a changed
# digit that the characters witness gives a FILE:LINE: warning at least). A compiled
# program's sections do not follow each other: the reading stops at the
# first gap until --gaps joins them, and then gives every section's bytes.
# Usage: objdump_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$(realpath "$1")
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# reads NAME DUMP EXPECTED [OPTIONS...]: the exact bytes, named and detected.
reads() {
  local name=$1 dump=$2 expected=$3 from
  shift 3
  for from in objdump auto; do
    if ! "$convert" --from "$from" "$@" --to bin "$dump" > out.bin 2> err.txt; then
      fail "$name --from $from: $(head -c 300 err.txt)"
    elif ! cmp -s out.bin "$expected"; then
      fail "$name --from $from: different bytes: $(xxd -p out.bin | head -c 80) for $(xxd -p "$expected" | head -c 80)"
    fi
  done
}

# stops NAME DUMP [PATTERN]: exit 1 with a FILE:LINE: message (matching PATTERN).
stops() {
  local from status
  for from in objdump auto; do
    "$convert" --from "$from" --to bin "$2" > out.bin 2> err.txt
    status=$?
    if [ $status -ne 1 ]; then
      fail "$1 --from $from: exit $status, not 1 ($(xxd -p out.bin | head -c 80))"
    elif ! grep -qE "^hexquill-convert: $2:[0-9]+: .*${3:-}" err.txt; then
      fail "$1 --from $from: no FILE:LINE: message${3:+ with '$3'}: $(head -c 300 err.txt)"
    fi
  done
}

# Sizes around objdump's lines of 16 bytes and its groups of 4.
$python - <<'PY'
import os
look = b"12 cafe *|<>0x41 00000010: 3031 ab\n 0000 48656c6c  Hello\nContents of section .x:\n\xff\x00  "
for n in (1, 3, 16, 17, 300, 70000):
    open("random.%d" % n, "wb").write(os.urandom(n))
    open("look.%d" % n, "wb").write((look * (n // len(look) + 1))[:n])
PY

for bin in random.* look.*; do
  for at in 0 0x7ff6a1b20ffd; do
    objcopy -I binary -O elf64-x86-64 --change-addresses "$at" "$bin" sec.o || { fail "objcopy $bin"; continue; }
    objdump -s sec.o > dump.txt
    name="$bin at $at"
    reads "$name" dump.txt "$bin"
    $python - dump.txt <<'PY'
import re, sys
lines = open(sys.argv[1], "rb").read().decode("latin-1").split("\n")
lines.pop()
data = [i for i, l in enumerate(lines) if re.match(r" [0-9a-f]{4,} ", l)]
def write(kind, ls, end="\n", last=True):
    with open("damaged." + kind, "wb") as f:
        f.write((end.join(ls) + (end if last else "")).encode("latin-1"))
write("crlf", lines, "\r\n")
write("blanks", ["  " + l + "   " for l in lines])
write("prompt", ["$ objdump -s sec.o"] + lines)
write("no-end", lines, last=False)
if len(data) >= 3:
    write("delete", lines[:data[1]] + lines[data[1] + 1:])
if len(data) >= 2:
    write("double", lines[:data[1] + 1] + lines[data[1]:])
    last = lines[data[-1]]
    m = re.match(r" [0-9a-f]+ ", last)
    write("cut", lines[:data[-1]] + [last[:m.end() + 1]] + lines[data[-1] + 1:])
# A digit changed where the characters show the byte (printable before and after).
for i in data:
    line = lines[i]
    m = re.match(r"( [0-9a-f]+ )([0-9a-f ]{35})  (.*)$", line)
    digits = m.group(2).replace(" ", "")
    for b in range(len(digits) // 2):
        value = int(digits[2 * b:2 * b + 2], 16)
        changed = value ^ 0x01
        if 0x21 <= value < 0x7e and 0x21 <= changed < 0x7e:
            at = m.start(2) + 2 * b + b // 4 + 1
            lines2 = list(lines)
            lines2[i] = line[:at] + "%x" % (changed & 15) + line[at + 1:]
            write("digit", lines2)
            open("damaged.digit-line", "w").write(str(i + 1))
            break
    else:
        continue
    break
PY
    for kind in crlf blanks prompt no-end; do
      reads "$name ($kind)" damaged.$kind "$bin"
    done
    [ -f damaged.delete ] && stops "$name (a line deleted)" damaged.delete gap
    [ -f damaged.double ] && stops "$name (a line doubled)" damaged.double
    [ -f damaged.cut ] && stops "$name (the last line cut)" damaged.cut
    if [ -f damaged.digit ]; then
      "$convert" --from objdump --to bin damaged.digit > out.bin 2> err.txt
      grep -q "^hexquill-convert: damaged.digit:$(cat damaged.digit-line): " err.txt ||
        fail "$name (a digit changed): no message at line $(cat damaged.digit-line): $(head -c 300 err.txt)"
    fi
    rm -f damaged.*
  done
done

# A compiled program: sections with gaps between them, and an object file
# whose sections all start at 0.
printf 'const char text[] = "Contents of section .data:";\nint table[40] = {1, 2, 3};\nint main(void) { return table[0] + text[0]; }\n' > prog.c
if ! gcc -O0 -o prog prog.c 2> err.txt || ! gcc -O0 -c -o prog.o prog.c 2>> err.txt; then
  fail "compiling the program: $(head -c 300 err.txt)"
else
  for file in prog prog.o; do
    objdump -s $file > dump.txt
    stops "$file: sections apart" dump.txt "--gaps"
    # The sections' bytes one after the other, in the order objdump shows them.
    : > sections.bin
    for section in $(sed -n 's/^Contents of section \(.*\):$/\1/p' dump.txt); do
      objcopy --dump-section "$section=section.bin" $file scratch 2> err.txt || fail "objcopy --dump-section $section: $(head -c 300 err.txt)"
      cat section.bin >> sections.bin
    done
    reads "$file: sections joined" dump.txt sections.bin --gaps join
  done
fi

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "objdump -s reads back to its bytes"
