#!/bin/bash
# Arrays of 16-, 32- and 64-bit values, their bytes laid out by the tools that
# read such source: gcc (a C array written out with fwrite), python3's
# struct.pack, nasm -f bin (dw/dd/dq) and as with objcopy -O binary (.short,
# .long, .quad). Random widths, counts and values in hex, decimal and with
# suffixes: hexquill-convert --from words, and --from auto, reads the same
# text into the bytes the tool made, with the --endian the tool used (x86
# lays them out little-endian; struct.pack's '>' big). Then what must be
# refused: the byte order not given, a line lost where the declared count
# witnesses it, a padded last value without --length.
# Usage: word_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# reads NAME TEXT EXPECTED OPTION...: the same bytes with words and auto.
reads() {
  local name=$1 text=$2 expected=$3 from
  shift 3
  for from in words auto; do
    if ! "$convert" --from "$from" --to bin "$@" "$text" > out.bin 2> err.txt; then
      fail "$name --from $from $*: $(head -c 400 err.txt)"
    elif ! cmp -s out.bin "$expected"; then
      fail "$name --from $from $*: different bytes: $(head -c 300 "$text") gives $(xxd -p out.bin | head -c 200), not $(xxd -p "$expected" | head -c 200)"
    fi
  done
}

# stops NAME TEXT LINE WORDS OPTION...: exit 1, TEXT:LINE: and WORDS in the message.
stops() {
  local name=$1 text=$2 line=$3 words=$4 from status
  shift 4
  for from in words auto; do
    "$convert" --from "$from" --to bin "$@" "$text" > out.bin 2> err.txt
    status=$?
    if [ $status -ne 1 ]; then
      fail "$name --from $from: exit $status, expected 1"
    elif ! grep -q "^hexquill-convert: $text:$line: .*$words" err.txt; then
      fail "$name --from $from: expected $text:$line: and '$words', got: $(head -c 400 err.txt)"
    fi
  done
}

for tool in gcc python3 nasm as objcopy; do
  command -v $tool > /dev/null || fail "$tool is not installed"
done

# The cases: each a source text (case.N.txt) and how the tool lays it out.
python3 - <<'EOF'
import random
import struct
rng = random.Random()
C_TYPES = {2: ["uint16_t", "unsigned short", "int16_t", "short"],
           4: ["uint32_t", "unsigned int", "int32_t", "int", "unsigned"],
           8: ["uint64_t", "unsigned long long", "int64_t", "long long"]}

def value(width, signed):
    bits = width * 8
    v = rng.choice([0, 1, (1 << bits) - 1, rng.getrandbits(bits), rng.getrandbits(bits) & 0x0F0F])
    kind = rng.choice(["hex", "hex", "dec", "neg"])
    if kind == "neg" and signed and v:
        return v, "-%d" % ((1 << bits) - v) if v >= 1 << (bits - 1) else "%d" % v
    if kind == "dec" and (not signed or v < 1 << (bits - 1)):
        return v, "%d" % v
    return v, "0x%0*X" % (width * 2, v) if rng.random() < 0.7 else "0x%x" % v

manifest = []
for n in range(24):
    width = rng.choice([2, 4, 8])
    ctype = rng.choice(C_TYPES[width])
    signed = "unsigned" not in ctype and not ctype.startswith("u")
    count = rng.choice([1, 2, 7, 17, 300])
    values = [value(width, signed) for _ in range(count)]
    suffix = {2: "", 4: "U" if not signed else "", 8: "ULL" if not signed else "LL"}[width]
    words = [w + (suffix if not w.startswith("-") else "") for _, w in values]
    declared = rng.choice(["", str(count)])
    lines = ["static const %s data[%s] = {" % (ctype, declared)]
    for i in range(0, count, 5):
        lines.append("    " + ", ".join(words[i:i + 5]) + ("," if i + 5 < count or rng.random() < 0.5 else ""))
    lines.append("};")
    open("c.%d.txt" % n, "w").write("\n".join(lines) + "\n")
    manifest.append("c %d %s" % (n, "counted" if declared and count > 5 else "-"))

for n in range(24):
    order = rng.choice("<>!")
    codes = "".join(rng.choice("HhIiLlQqx") for _ in range(rng.randint(1, 6))) + rng.choice(["", "x"])
    if codes.strip("x") == "":
        codes += "I"
    if rng.random() < 0.5:
        codes = str(rng.randint(1, 40)) + rng.choice("HIQ")
    args = []
    fmt = order + codes
    # One value per code of the format, counts expanded.
    expanded = []
    digits = ""
    for c in codes:
        if c.isdigit():
            digits += c
            continue
        expanded += [c] * int(digits or "1")
        digits = ""
    for c in expanded:
        if c == "x":
            continue
        width = struct.calcsize("<" + c)
        v = rng.getrandbits(width * 8)
        if c.islower():
            v -= (v >> (width * 8 - 1)) << (width * 8)
        args.append(rng.choice(["0x%x" % v if v >= 0 else "-0x%x" % -v, str(v)]))
    text = "data = struct.pack('%s'%s)\n" % (fmt, "".join(", " + a for a in args))
    if len(args) > 8 and rng.random() < 0.5:
        text = "data = struct.pack('%s',\n    %s)\n" % (fmt, ",\n    ".join(args))
    open("py.%d.txt" % n, "w").write(text)
    manifest.append("py %d %s" % (n, "big" if order in ">!" else "little"))

NASM = {2: "dw", 4: "dd", 8: "dq"}
GAS = {2: [".short", ".2byte", ".hword"], 4: [".long", ".int", ".4byte"], 8: [".quad", ".8byte"]}
for n in range(12):
    nasm, gas = ["data:"], ["data:"]
    for _ in range(rng.randint(1, 6)):
        width = rng.choice([2, 4, 8])
        vals = [rng.getrandbits(width * 8) for _ in range(rng.randint(1, 8))]
        nasm.append("    %s %s" % (NASM[width], ", ".join(
            rng.choice(["0x%X" % v, "0%Xh" % v, "%d" % v]) for v in vals)))
        gas.append("    %s %s" % (rng.choice(GAS[width]), ", ".join(
            rng.choice(["0x%x" % v, "%d" % v]) for v in vals)))
    open("nasm.%d.txt" % n, "w").write("section .data\n" + "\n".join(nasm) + "\n")
    open("gas.%d.txt" % n, "w").write("\t.data\n\t.globl data\n" + "\n".join(gas) + "\n\t.size data, .-data\n")
    manifest.append("nasm %d little" % n)
    manifest.append("gas %d little" % n)
open("manifest", "w").write("\n".join(manifest) + "\n")
EOF

while read -r kind n note; do
  case $kind in
  c)
    text=c.$n.txt
    printf '#include <stdint.h>\n#include <stdio.h>\n#include "%s"\nint main(void) { fwrite(data, 1, sizeof data, stdout); return 0; }\n' \
      $text > prog.c
    gcc -w -o prog prog.c && ./prog > want.bin || { fail "gcc $text"; continue; }
    reads "gcc $text" $text want.bin --endian little
    stops "gcc $text without --endian" $text 2 "byte order"
    if [ "$note" = counted ]; then
      # A line lost from the middle: the declared count tells.
      last=$(wc -l < $text)
      sed 2d $text > lost.txt
      stops "gcc $text without line 2" lost.txt $((last - 1)) "declares" --endian little
    fi
    ;;
  py)
    text=py.$n.txt
    python3 -c "import struct,sys; exec(open('$text').read()); sys.stdout.buffer.write(data)" > want.bin ||
      { fail "python3 $text"; continue; }
    reads "struct.pack $text" $text want.bin
    reads "struct.pack $text --endian $note" $text want.bin --endian $note
    other=$([ "$note" = big ] && echo little || echo big)
    stops "struct.pack $text --endian $other" $text '[12]' "contradicts" --endian $other
    ;;
  nasm)
    text=nasm.$n.txt
    nasm -f bin -o want.bin $text || { fail "nasm $text"; continue; }
    reads "nasm $text" $text want.bin --endian little
    ;;
  gas)
    text=gas.$n.txt
    as -o gas.o $text && objcopy -O binary -j .data gas.o want.bin || { fail "as $text"; continue; }
    reads "as $text" $text want.bin --endian little
    ;;
  esac
done < manifest

# A writer that pads the last dword: the length beside it, or --length,
# cuts the zeros; without either the reading stops naming --length.
for size in 1 5 6 7 17 300; do
  head -c $size /dev/urandom > b.bin
  python3 - $size <<'EOF'
import struct, sys
size = int(sys.argv[1])
data = open("b.bin", "rb").read()
padded = data + bytes(-size % 4)
words = struct.unpack("<%dI" % (len(padded) // 4), padded)
body = ",\n".join("    0x%08X" % w for w in words)
open("padded.txt", "w").write("unsigned int data[] = {\n%s\n};\n" % body)
open("padded_len.txt", "w").write("unsigned int data[] = {\n%s\n};\nunsigned int data_len = %d;\n" % (body, size))
EOF
  reads "padded to dwords $size --length" padded.txt b.bin --endian little --length $size
  lines=$(wc -l < padded_len.txt)
  if [ $((size % 4)) -ne 0 ]; then
    stops "padded to dwords $size, its length beside it" padded_len.txt $lines "--length" --endian little
    stops "padded to dwords $size, read big-endian" padded.txt $((lines - 1)) "not the zeros" --endian big --length $size
  fi
  reads "padded to dwords $size, its length beside it and --length" padded_len.txt b.bin --endian little --length $size
done

echo "$failures failures"
[ $failures -eq 0 ]
