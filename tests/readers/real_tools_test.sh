#!/bin/bash
# Dumps two binaries with the real tools (xxd, hexdump, od, gdb, lldb, tshark,
# pwntools) and checks that hexquill-convert gives back exactly their bytes,
# with the format named and with --from auto. Every tool must be installed
# (they are in the Makefile's package list); a missing one fails the test.
# Usage: real_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$1
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A 64 KiB random binary, and one with long runs of zeros for the '*' lines.
head -c 65536 /dev/urandom > random.bin
{ head -c 1000 /dev/urandom; head -c 100000 /dev/zero; head -c 333 /dev/urandom; head -c 5000 /dev/zero; printf end; } > zeros.bin

# check NAME FORMAT DUMP EXPECTED
check() {
  local from
  for from in "$2" auto; do
    if ! "$convert" --from "$from" --to bin "$3" > out.bin 2> err.txt; then
      fail "$1 --from $from: $(head -c 400 err.txt)"
    elif ! cmp -s out.bin "$4"; then
      fail "$1 --from $from: different bytes"
    fi
  done
}

for bin in random zeros; do
  size=$(stat -c %s $bin.bin)
  words=$((size / 4 * 4))
  head -c $words $bin.bin > $bin.words
  for cmd in "xxd" "xxd -g1" "xxd -g4" "xxd -e" "xxd -c 20" "xxd -a" "xxd -u" "xxd -d"; do
    $cmd $bin.bin > dump.txt && check "$bin: $cmd" xxd dump.txt $bin.bin
  done
  xxd -p $bin.bin > dump.txt && check "$bin: xxd -p" hex dump.txt $bin.bin
  # The languages' own forms: xxd -i with its length, Python's repr and list.
  xxd -i $bin.bin > dump.txt && check "$bin: xxd -i" hex dump.txt $bin.bin
  for form in 'repr(b)' 'repr(bytearray(b))' 'list(b)' '"key = " + repr(b)'; do
    $python -c "import sys; b = open(sys.argv[1], 'rb').read(); print($form)" $bin.bin > dump.txt &&
      check "$bin: python $form" hex dump.txt $bin.bin
  done
  hexdump -C $bin.bin > dump.txt && check "$bin: hexdump -C" hexdump dump.txt $bin.bin
  hd $bin.bin > dump.txt && check "$bin: hd" hexdump dump.txt $bin.bin
  # hexdump's 16-bit words, in this machine's byte order, which --endian tells.
  order=$($python -c 'import sys; print(sys.byteorder)')
  for cmd in "hexdump" "hexdump -x" "hexdump -d" "hexdump -o"; do
    $cmd $bin.bin > dump.txt || continue
    for from in hexdump auto; do
      if ! "$convert" --from $from --endian $order --to bin dump.txt > out.bin 2> err.txt; then
        fail "$bin: $cmd --from $from: $(head -c 400 err.txt)"
      elif ! cmp -s out.bin $bin.bin; then
        fail "$bin: $cmd --from $from: different bytes"
      fi
    done
  done
  for cmd in "hexyl --color never" "hexyl --color always" "hexyl --border ascii --color never" "hexyl -v --color never"; do
    $cmd $bin.bin > dump.txt && check "$bin: $cmd" hexyl dump.txt $bin.bin
  done
  # Without borders a row may read as other formats' to auto: named only.
  hexyl --border none --color never $bin.bin > dump.txt
  "$convert" --from hexyl --to bin dump.txt > out.bin 2> err.txt && cmp -s out.bin $bin.bin ||
    fail "$bin: hexyl --border none: $(head -c 400 err.txt)"
  od -A x -t x1z $bin.bin > dump.txt && check "$bin: od -A x -t x1z" od dump.txt $bin.bin
  od -A d -t x1 $bin.bin > dump.txt && check "$bin: od -A d -t x1" od dump.txt $bin.bin

  # The debuggers read the bytes from a program that holds them in an array.
  { echo "volatile "; xxd -i -n data $bin.bin; } > data.c
  echo 'int main(void) { return 0; }' > main.c
  if ! g++ -x c -g -O0 -o prog data.c main.c 2> err.txt; then
    fail "compiling the program: $(head -c 400 err.txt)"
    continue
  fi
  gdb -batch -ex 'file prog' -ex "x/${size}xb &data" > dump.txt 2> /dev/null && check "$bin: gdb x/xb" gdb dump.txt $bin.bin
  gdb -batch -ex 'file prog' -ex "x/$((size / 4))xw &data" > dump.txt 2> /dev/null && check "$bin: gdb x/xw" gdb dump.txt $bin.words
  gdb -batch -ex 'file prog' -ex 'set max-value-size unlimited' -ex 'set print elements unlimited' -ex 'p/x data' \
    > dump.txt 2> /dev/null && check "$bin: gdb p/x" gdb dump.txt $bin.bin
  lldb --batch -o 'target create prog' -o 'b main' -o run -o "memory read --force -c $size &data" \
    -o "memory read --force -s4 -fx -c $((size / 4)) &data" -o kill > session.txt 2> /dev/null
  awk '/memory read --force -c/ {p = 1; next} /memory read --force -s4/ {p = 0} p' session.txt > dump.txt
  check "$bin: lldb memory read" lldb dump.txt $bin.bin
  awk '/memory read --force -s4/ {p = 1; next} /\(lldb\) kill/ {p = 0} p' session.txt > dump.txt
  check "$bin: lldb memory read -s4 -fx" lldb dump.txt $bin.words

  # tshark: the bytes as packets of 1500 bytes of a capture without link layer.
  $python - $bin.bin <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
with open('capture.pcap', 'wb') as f:
    f.write(struct.pack('<IHHiIII', 0xa1b2c3d4, 2, 4, 0, 0, 262144, 147))
    for at in range(0, len(data), 1500):
        chunk = data[at:at + 1500]
        f.write(struct.pack('<IIII', 0, 0, len(chunk), len(chunk)))
        f.write(chunk)
PY
  tshark -r capture.pcap -x > dump.txt 2> /dev/null && check "$bin: tshark -x" wireshark dump.txt $bin.bin
  # tcpdump: the bytes as packets of 0, 1, 17, 300 and 1500 bytes and one of
  # 70000, in an Ethernet capture (-xx and -XX show whole frames) and a raw IP
  # one (-x and -X leave out no link-layer header); packet lines with each
  # kind of time, and -v's lines that go on from them.
  for link in 1 101; do
    $python - $bin.bin $link <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
sizes = [0, 1, 17, 300, 1500, 70000]
with open('capture.%s.pcap' % sys.argv[2], 'wb') as f:
    f.write(struct.pack('<IHHiIII', 0xa1b2c3d4, 2, 4, 0, 0, 262144, int(sys.argv[2])))
    at, n = 0, 0
    while at < len(data):
        chunk = data[at:at + sizes[n % len(sizes)]]
        f.write(struct.pack('<IIII', 1700000000 + n, n, len(chunk), len(chunk)))
        f.write(chunk)
        at += len(chunk)
        n += 1
PY
  done
  for cmd in "-xx" "-XX" "-tttt -XX" "-x" "-X" "-tt -X" "-v -x" "-ttt -vv -X"; do
    link=1
    [[ "$cmd" == *-[xX] ]] && link=101
    tcpdump -r capture.$link.pcap $cmd > dump.txt 2> /dev/null && check "$bin: tcpdump $cmd" tcpdump dump.txt $bin.bin
  done
  $python -c 'import sys; from pwnlib.util.fiddling import hexdump; print(hexdump(open(sys.argv[1], "rb").read()))' \
    $bin.bin > dump.txt 2> err.txt || fail "pwntools: $(head -c 400 err.txt)"
  check "$bin: pwntools hexdump" pwntools dump.txt $bin.bin
done

# tshark -x of a capture where TCP reassembles a request sent in two
# segments: tshark shows the reassembled bytes as a data source beside the
# last frame; only the frames are read back (the other source is left out
# with a warning).
$python - <<'PY'
import struct

def checksum(data):
    if len(data) % 2:
        data += b'\0'
    total = sum(struct.unpack('!%dH' % (len(data) // 2), data))
    total = (total >> 16) + (total & 0xFFFF)
    return ~(total + (total >> 16)) & 0xFFFF

def frame(seq, payload, flags=0x18):
    src, dst = bytes([10, 0, 0, 1]), bytes([10, 0, 0, 2])
    tcp = struct.pack('!HHIIBBHHH', 40000, 80, seq, 1, 5 << 4, flags, 65535, 0, 0) + payload
    tcp = tcp[:16] + struct.pack('!H', checksum(src + dst + struct.pack('!BBH', 0, 6, len(tcp)) + tcp)) + tcp[18:]
    ip = struct.pack('!BBHHHBBH4s4s', 0x45, 0, 20 + len(tcp), 1, 0, 64, 6, 0, src, dst)
    ip = ip[:10] + struct.pack('!H', checksum(ip)) + ip[12:]
    return bytes.fromhex('001122334455' '66778899aabb' '0800') + ip + tcp

request = b'GET /index.html HTTP/1.1\r\nHost: example.com\r\nUser-Agent: test\r\n\r\n'
frames = [frame(1000, b'', 0x02), frame(1001, request[:30]), frame(1031, request[30:])]
with open('reassembly.pcap', 'wb') as capture, open('reassembly.bin', 'wb') as frames_only:
    capture.write(struct.pack('<IHHiIII', 0xa1b2c3d4, 2, 4, 0, 0, 65535, 1))
    for number, data in enumerate(frames):
        capture.write(struct.pack('<IIII', 1000 + number, 0, len(data), len(data)) + data)
        frames_only.write(data)
PY
tshark -r reassembly.pcap -x > dump.txt 2> /dev/null
grep -q '^Reassembled TCP' dump.txt || fail "tshark -x showed no reassembled data source"
check "tshark -x with a reassembled data source" wireshark dump.txt reassembly.bin
grep -q "left out" err.txt || fail "tshark -x with a reassembled data source: no warning"

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "every tool's dump reads back to its bytes"
