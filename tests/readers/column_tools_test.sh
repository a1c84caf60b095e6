#!/bin/bash
# The real tools' dumps of small binaries whose bytes look like hex digits,
# dump lines, '*' and column marks and end in blanks (1 to 33 bytes) read
# back exactly; pasted with damage that keeps the text (CR LF, blanks added at
# the ends, a prompt line, no last line end) they still do; with damage that
# loses bytes (a data line deleted or doubled, the last line cut inside its
# bytes) the reading stops with exit 1 and a FILE:LINE: message.
# Usage: column_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$(realpath "$1")
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
checks=0
endian= # --endian for the dumps of values in the machine's byte order
auto=auto # empty where a layout is read only when named

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# bytes.N: the first N-1 bytes of a text that looks like a dump, then a blank.
for n in $(seq 1 33); do
  $python - "$n" <<'PY'
import sys
n = int(sys.argv[1])
text = b"12 cafe *|<>0x41 00000010: 3031 ab\n0000  de ad|" + b"\xff\x00" + b"20 *  "
open("bytes.%d" % n, "wb").write(text[:n - 1] + b" ")
PY
done

# reads NAME FORMAT DUMP EXPECTED: the exact bytes, with the format named and detected.
reads() {
  local from
  for from in "$2" $auto; do
    checks=$((checks + 1))
    if ! "$convert" --from "$from" $endian --to bin "$3" > out.bin 2> err.txt; then
      fail "$1 --from $from: $(head -c 300 err.txt)"
    elif ! cmp -s out.bin "$4"; then
      fail "$1 --from $from: different bytes: $(xxd -p out.bin | head -c 80) for $(xxd -p "$4" | head -c 80)"
    fi
  done
}

# stops NAME FORMAT DUMP: exit 1 with a FILE:LINE: message, never other bytes.
stops() {
  local from status
  for from in "$2" $auto; do
    checks=$((checks + 1))
    "$convert" --from "$from" $endian --to bin "$3" > out.bin 2> err.txt
    status=$?
    if [ $status -ne 1 ]; then
      fail "$1 --from $from: exit $status, not 1 ($(xxd -p out.bin | head -c 80))"
    elif ! grep -qE "^hexquill-convert: $3:[0-9]+: " err.txt; then
      fail "$1 --from $from: no FILE:LINE: message: $(head -c 300 err.txt)"
    fi
  done
}

# damage DUMP PROMPT: the dump pasted with damage of each kind, into
# damaged.KIND; damaged.count holds how many data lines it has.
damage() {
  $python - "$1" "$2" <<'PY'
import re, sys
path, prompt = sys.argv[1], sys.argv[2]
lines = open(path, "rb").read().decode("latin-1").split("\n")
if lines and lines[-1] == "":
    lines.pop()
data = [i for i, l in enumerate(lines)
        if re.match(r"\s*(0x)?[0-9a-fA-F]{4,}(\s*<[^>]*>)?:?\s+\S", l)]
def write(kind, ls, end="\n", last=True):
    with open("damaged." + kind, "wb") as f:
        f.write((end.join(ls) + (end if last else "")).encode("latin-1"))
write("crlf", lines, "\r\n")
write("blanks", ["  " + l + "   " for l in lines])
write("prompt", [prompt] + lines)
write("no-end", lines, last=False)
open("damaged.count", "w").write(str(len(data)))
if len(data) >= 3:
    write("delete", lines[:data[1]] + lines[data[1] + 1:])
# A packet's first line doubled is a packet of its own (tshark).
if len(data) >= 2 or (data and not re.match(r"0000\s", lines[data[0]])):
    twice = data[1] if len(data) >= 2 else data[0]
    write("double", lines[:twice + 1] + lines[twice:])
if len(data) >= 2:
    # The last line cut after the first digit of its bytes. (A single line
    # cut inside its bytes cannot be told from one whose column was taken
    # away, nor a line of blanks cut after a whole blank from one whose
    # column an editor cut.)
    last = lines[data[-1]]
    m = re.match(r"(\s*(0x)?[0-9a-fA-F]+(\s*<[^>]*>)?:?\s+)(0x)?", last)
    write("cut", lines[:data[-1]] + [last[:m.end() + 1]] + lines[data[-1] + 1:])
PY
}

# tried NAME FORMAT DUMP EXPECTED PROMPT: read whole and pasted with damage.
tried() {
  local kind
  rm -f damaged.*
  reads "$1" "$2" "$3" "$4"
  damage "$3" "$5"
  for kind in crlf blanks prompt no-end; do
    # xxd -e of one short line with blanks added at its end: which blanks
    # are its column's only the width of the padding tells, which is not read.
    [ "$kind" = blanks ] && [[ "$1" == *"xxd -e" ]] && [ "$(cat damaged.count)" -eq 1 ] && continue
    reads "$1 ($kind)" "$2" damaged.$kind "$4"
  done
  [ -f damaged.delete ] && stops "$1 (a line deleted)" "$2" damaged.delete
  if [ -f damaged.double ] && [ "$2" = tcpdump ] && [ "$(cat damaged.count)" -eq 1 ]; then
    # tcpdump itself shows a packet's rows twice where it cannot decode the
    # packet, the last time whole: a lone row doubled is read once.
    reads "$1 (a line doubled)" "$2" damaged.double "$4"
  elif [ -f damaged.double ]; then
    stops "$1 (a line doubled)" "$2" damaged.double
  fi
  [ -f damaged.cut ] && stops "$1 (the last line cut)" "$2" damaged.cut
  return 0
}

# Every length in xxd's usual layout, some in the others.
lengths="1 2 3 5 8 9 15 16 17 24 31 32 33"
for n in $(seq 1 33); do
  layouts=("xxd")
  [[ " $lengths " == *" $n "* ]] && layouts+=("xxd -g1" "xxd -g4" "xxd -g8" "xxd -e" "xxd -c8" "xxd -a" "xxd -d" "xxd -u")
  for cmd in "${layouts[@]}"; do
    $cmd bytes.$n > dump.txt && tried "$n bytes: $cmd" xxd dump.txt bytes.$n "\$ $cmd bytes"
  done
  hexdump -C bytes.$n > dump.txt && tried "$n bytes: hexdump -C" hexdump dump.txt bytes.$n "\$ hexdump -C bytes"
  od -A x -t x1z bytes.$n > dump.txt && tried "$n bytes: od -A x -t x1z" od dump.txt bytes.$n "\$ od -A x -t x1z bytes"
done

# The debuggers read the bytes from a program that holds them; one session
# prints the dumps of several lengths, each then read alone.
{ echo "volatile "; xxd -i -n data bytes.33; } > data.c
echo 'int main(void) { return 0; }' > main.c
if ! gcc -x c -g -O0 -o prog data.c main.c 2> err.txt; then
  fail "compiling the program: $(head -c 300 err.txt)"
else
  args=()
  for n in $lengths; do args+=(-ex "echo ===$n\\n" -ex "x/${n}xb &data"); done
  gdb -batch -ex 'file prog' "${args[@]}" > session.txt 2> /dev/null
  for n in $lengths; do
    head -c "$n" bytes.33 > expected.bin
    awk -v n="$n" '/^===/ {p = ($0 == "===" n)} p && !/^===/' session.txt > dump.txt
    tried "$n bytes: gdb x/xb" gdb dump.txt expected.bin "(gdb) x/${n}xb &data"
  done
  args=()
  for n in $lengths; do args+=(-o "memory read --force -c $n &data"); done
  lldb --batch -o 'target create prog' -o 'b main' -o run "${args[@]}" -o kill > session.txt 2> /dev/null
  for n in $lengths; do
    head -c "$n" bytes.33 > expected.bin
    awk -v c="memory read --force -c $n &data" '/^\(lldb\)/ {p = (index($0, c) && substr($0, length($0) - length(c) + 1) == c); next} p' \
      session.txt > dump.txt
    tried "$n bytes: lldb memory read" lldb dump.txt expected.bin "(lldb) memory read --force -c $n &data"
  done
fi

# tshark: each length a packet of its own capture without link layer.
for n in $lengths; do
  $python - "$n" <<'PY'
import struct, sys
chunk = open("bytes." + sys.argv[1], "rb").read()
with open("capture.pcap", "wb") as f:
    f.write(struct.pack("<IHHiIII", 0xa1b2c3d4, 2, 4, 0, 0, 262144, 147))
    f.write(struct.pack("<IIII", 0, 0, len(chunk), len(chunk)))
    f.write(chunk)
PY
  tshark -r capture.pcap -x > dump.txt 2> /dev/null && tried "$n bytes: tshark -x" wireshark dump.txt bytes.$n "\$ tshark -r capture.pcap -x"
done

# tcpdump: each length a packet of an Ethernet capture (-xx, -XX: the whole
# frame) and of a raw IP one (-x, -X: no link-layer header to leave out).
for n in $lengths; do
  for link in 1 101; do
    $python - "$n" "$link" <<'PY'
import struct, sys
chunk = open("bytes." + sys.argv[1], "rb").read()
with open("capture.%s.pcap" % sys.argv[2], "wb") as f:
    f.write(struct.pack("<IHHiIII", 0xa1b2c3d4, 2, 4, 0, 0, 262144, int(sys.argv[2])))
    f.write(struct.pack("<IIII", 1700000000, 0, len(chunk), len(chunk)))
    f.write(chunk)
PY
  done
  for option in -xx -XX -x -X; do
    link=1
    [ ${#option} -eq 2 ] && link=101
    tcpdump -r capture.$link.pcap $option > dump.txt 2> /dev/null &&
      tried "$n bytes: tcpdump $option" tcpdump dump.txt bytes.$n "\$ tcpdump -r capture.pcap $option"
  done
done

# hexyl in each border style, with and without colours; its rows in a box
# are no other tool's, so their damage is made here: a row deleted or
# doubled, the last row cut inside its bytes, the box's last line lost.
for n in $lengths; do
  for border in unicode ascii none; do
    for color in never always; do
      cmd="hexyl --border $border --color $color"
      # Without borders, a row is an offset, pairs and characters, as
      # Wireshark's and Trivo's are: auto may take it for theirs.
      [ $border = none ] && auto=
      $cmd bytes.$n > dump.txt && tried "$n bytes: $cmd" hexyl dump.txt bytes.$n "\$ $cmd bytes"
      auto=auto
      [ $border = none ] && continue
      rm -f damaged.*
      $python - <<'PY'
import re
lines = open("dump.txt", encoding="utf-8").read().split("\n")[:-1]
rows = [i for i, l in enumerate(lines) if re.match(r"(\x1b\[[0-9;]*m)*[│|](\x1b\[[0-9;]*m)*[0-9a-f]{8}", l)]
def write(kind, ls):
    open("damaged." + kind, "w", encoding="utf-8").write("\n".join(ls) + "\n")
write("unclosed", lines[:-1])
if len(rows) >= 3:
    write("delete", lines[:rows[1]] + lines[rows[1] + 1:])
if len(rows) >= 2:
    write("double", lines[:rows[1] + 1] + lines[rows[1]:])
    last = lines[rows[-1]]
    write("cut", lines[:rows[-1]] + [last[:len(last) // 3]] + lines[rows[-1] + 1:])
PY
      for kind in unclosed delete double cut; do
        [ -f damaged.$kind ] && stops "$n bytes: $cmd (damage: $kind)" hexyl damaged.$kind
      done
    done
  done
done

# hexdump's 16-bit words are in this machine's byte order, which --endian
# tells; without it, and for an odd length (whose last word ends in a byte
# that is none of the file's), the reading stops.
order=$($python -c 'import sys; print(sys.byteorder)')
for n in $lengths; do
  for cmd in "hexdump" "hexdump -x" "hexdump -d" "hexdump -o"; do
    $cmd bytes.$n > dump.txt || continue
    stops "$n bytes: $cmd without --endian" hexdump dump.txt
    grep -q -- "--endian" err.txt || fail "$n bytes: $cmd without --endian: the option is not named: $(head -c 300 err.txt)"
    endian="--endian $order"
    if [ $((n % 2)) -eq 0 ]; then
      tried "$n bytes: $cmd" hexdump dump.txt bytes.$n "\$ $cmd bytes"
    else
      stops "$n bytes: $cmd" hexdump dump.txt
    fi
    endian=
  done
done

echo "$checks checks, $failures failures"
[ "$failures" -eq 0 ]
