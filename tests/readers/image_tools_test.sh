#!/bin/bash
# Memory images made by srec_cat and objcopy (TI-TXT, Verilog hex at every
# word width, Xilinx COE, Tektronix extended hex and Tektronix hex) from
# binaries of 0, 1, 17, 300 and 70000 random bytes and of bytes that look like
# the images' own lines, at several addresses: hexquill-convert gives back
# exactly their bytes, with the format named and with --from auto. Then the
# images damaged: a changed checksum digit, a deleted line, a line cut short
# each stop at their line where the format holds a witness of it.
# Every tool must be installed (they are in the Makefile's package lists).
# Usage: image_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check NAME FORMAT DUMP EXPECTED [OPTION...]
check() {
  local name=$1 format=$2 dump=$3 expected=$4 from
  shift 4
  for from in "$format" auto; do
    if ! "$convert" --from "$from" --to bin "$@" "$dump" > out.bin 2> err.txt; then
      fail "$name --from $from: $(head -c 400 err.txt)"
    elif ! cmp -s out.bin "$expected"; then
      fail "$name --from $from: different bytes"
    fi
  done
}

# stops NAME FORMAT DUMP LINE [OPTION...]: exit 1 with DUMP:LINE: in the message.
stops() {
  local name=$1 format=$2 dump=$3 line=$4 from status
  shift 4
  for from in "$format" auto; do
    "$convert" --from "$from" --to bin "$@" "$dump" > out.bin 2> err.txt
    status=$?
    if [ $status -ne 1 ]; then
      fail "$name --from $from: exit $status, expected 1"
    elif ! grep -q "^hexquill-convert: $dump:$line: " err.txt; then
      fail "$name --from $from: expected $dump:$line:, got: $(head -c 400 err.txt)"
    fi
  done
}

for tool in objcopy srec_cat python3; do
  command -v $tool > /dev/null || fail "$tool is not installed"
done

# A COE as Xilinx documents it, for the sizes srec_cat cannot write (its COE
# output stops at the end of its first block of bytes).
# coe BIN RADIX SEPARATOR
coe() {
  python3 - "$@" << 'PY'
import sys
data = open(sys.argv[1], 'rb').read()
radix, separator = int(sys.argv[2]), sys.argv[3]
values = [format(b, '02X' if radix == 16 else '08b') for b in data]
print('memory_initialization_radix=%d;' % radix)
print('memory_initialization_vector=')
print(separator.join(values) + ';')
PY
}

sizes="0 1 17 300 70000"
for size in $sizes; do
  head -c $size /dev/urandom > b$size.bin
done
# Bytes that read as the images' own lines, and as other dumps' lines.
printf '@8000\n00 11 22 33\nq\n// 0102\n%%0A6000000\n/00000101\n;,memory_initialization_vector=01;\n' > looks.bin
xxd b300.bin >> looks.bin
sizes="$sizes looks"

for size in $sizes; do
  bin=b$size.bin
  [ $size = looks ] && bin=looks.bin
  bytes=$(stat -c %s $bin)
  for offset in 0 0x8000 0xfff8; do
    srec_cat $bin -binary -offset $offset -o d.txt -ti-txt && check "srec_cat ti-txt $size@$offset" titxt d.txt $bin
    srec_cat $bin -binary -offset $offset -o d.tek -Tektronix_Extended &&
      check "srec_cat tektronix extended $size@$offset" tekhex d.tek $bin
    srec_cat $bin -binary -offset $offset -execution-start-address=$offset -o d.tek -Tektronix_Extended &&
      check "srec_cat tektronix extended with start $size@$offset" tekhex d.tek $bin
    # 16-bit addresses hold no more than 64 KiB.
    srec_cat $bin -binary -offset $offset -o d.tk -Tektronix 2> /dev/null &&
      check "srec_cat tektronix $size@$offset" tektronix d.tk $bin
    # srec_cat's VMem of no bytes is its comment alone, which reads as no format.
    [ "$bytes" -eq 0 ] && continue
    srec_cat $bin -binary -offset $offset -o d.vm -VMem 8 && check "srec_cat -VMem 8 $size@$offset" verilog d.vm $bin
    # Words of 2 and 4 bytes only where the bytes fill them.
    srec_cat $bin -binary -offset $offset -o d.vm -VMem 2> /dev/null &&
      check "srec_cat -VMem $size@$offset" verilog d.vm $bin --endian big
    srec_cat $bin -binary -offset $offset -o d.vm -VMem 16 2> /dev/null &&
      check "srec_cat -VMem 16 $size@$offset" verilog d.vm $bin --endian big
  done
  if [ "$bytes" -le 255 ]; then
    srec_cat $bin -binary -o d.coe -Xilinx_Coefficient_File -obs=255 && check "srec_cat coe $size" coe d.coe $bin
    srec_cat $bin -binary -o d.coe -Xilinx_Coefficient_File 16 -obs=254 2> /dev/null &&
      check "srec_cat coe 16 $size" coe d.coe $bin --endian big
  fi
  coe $bin 16 ',' > d.coe && check "coe radix 16 $size" coe d.coe $bin
  coe $bin 2 ' ' > d.coe && check "coe radix 2 $size" coe d.coe $bin
  # objcopy refuses an empty input.
  [ "$bytes" -eq 0 ] && continue
  for offset in 0 0x8000 0x0800fff0; do
    objcopy -I binary -O verilog --change-addresses $offset $bin d.vh && check "objcopy verilog $size@$offset" verilog d.vh $bin
  done
  # Words of the input's byte order: as written from a raw binary, reversed from a little-endian ELF.
  objcopy -I binary -O elf32-little $bin d.elf
  for width in 2 4 8; do
    objcopy -I binary -O verilog --verilog-data-width $width $bin d.vh &&
      check "objcopy verilog words of $width $size" verilog d.vh $bin --endian big
    objcopy -O verilog --verilog-data-width $width d.elf d.vh &&
      check "objcopy verilog words of $width of a little-endian ELF $size" verilog d.vh $bin --endian little
  done
  # objcopy writes Tektronix records in chunks, the last filled with zeros,
  # and past a few KiB not in the order of their addresses, which stops the reading.
  objcopy -I binary -O tekhex $bin d.tek
  if [ "$bytes" -le 4096 ]; then
    "$convert" --from tekhex --to bin d.tek > out.bin 2> err.txt || fail "objcopy tekhex $size: $(head -c 400 err.txt)"
    cmp -s -n "$bytes" out.bin $bin || fail "objcopy tekhex $size: different bytes"
    [ -z "$(tail -c +$((bytes + 1)) out.bin | tr -d '\0')" ] || fail "objcopy tekhex $size: not zeros after the bytes"
  elif "$convert" --from tekhex --to bin d.tek > out.bin 2> err.txt || ! grep -q 'address goes backwards' err.txt; then
    fail "objcopy tekhex $size out of order: $(head -c 400 err.txt)"
  fi
done

# Damage on the third line of 300 bytes.
flip='{ if (NR == 3) { c = substr($0, length($0)); $0 = substr($0, 1, length($0) - 1) (c == "0" ? "1" : "0") } print }'
srec_cat b300.bin -binary -offset 0x1000 -o d.tek -Tektronix_Extended
srec_cat b300.bin -binary -offset 0x1000 -o d.tk -Tektronix
srec_cat b300.bin -binary -o d.vm -VMem
for dump in d.tek d.tk; do
  format=tekhex
  [ $dump = d.tk ] && format=tektronix
  awk "$flip" $dump > bad.$format && stops "$format checksum" $format bad.$format 3
  sed 3d $dump > deleted.$format && stops "$format deleted record" $format deleted.$format 3
  sed '3s/....$//' $dump > cut.$format && stops "$format line cut short" $format cut.$format 3
  sed 's/$/\r/' $dump > crlf.$format && check "$format CR LF" $format crlf.$format b300.bin
done
sed 3d d.vm > deleted.vm && stops "-VMem deleted line" verilog deleted.vm 3 --endian big
sed '3s/.........$//' d.vm > cut.vm && stops "-VMem line cut short" verilog cut.vm 4 --endian big
# TI-TXT and objcopy's Verilog hex (CR LF ended) hold no address but a
# block's first and no checksum: a line cut short is seen where a full line
# follows it.
srec_cat b300.bin -binary -o d.txt -ti-txt
objcopy -I binary -O verilog b300.bin d.vh
for dump in d.txt d.vh; do
  format=titxt
  [ $dump = d.vh ] && format=verilog
  sed -E '3s/ [0-9A-F]{2}( *\r?)$/\1/' $dump > cut.$format && stops "$format line cut short" $format cut.$format 3
  sed 's/$/\r/' $dump > crlf.$format && check "$format CR LF" $format crlf.$format b300.bin
done
# TI-TXT cut before its "q": read, with a warning that --strict makes an error.
sed '$d' d.txt > noq.txt
"$convert" --from titxt --to bin noq.txt > out.bin 2> err.txt && cmp -s out.bin b300.bin && grep -q "no 'q'" err.txt ||
  fail "TI-TXT without q: $(head -c 400 err.txt)"
# With --from auto the text is Verilog hex of bytes, read alike and without a warning.
"$convert" --from titxt --to bin --strict noq.txt > out.bin 2> err.txt
[ $? -eq 1 ] && grep -q "^hexquill-convert: noq.txt:$(wc -l < noq.txt): no 'q'" err.txt ||
  fail "TI-TXT without q, strict: $(head -c 400 err.txt)"
"$convert" --from auto --to bin --strict noq.txt > out.bin 2> err.txt && cmp -s out.bin b300.bin ||
  fail "TI-TXT without q in auto: $(head -c 400 err.txt)"
# srec_cat's COE says its depth in a comment: a deleted value is seen at the end.
srec_cat b17.bin -binary -o d.coe -Xilinx_Coefficient_File
sed 12d d.coe > deleted.coe && stops "coe deleted value" coe deleted.coe "$(wc -l < deleted.coe)"
sed '$s/;$/,/' d.coe > cut.coe && stops "coe cut short" coe cut.coe "$(wc -l < cut.coe)"

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all memory image tools read back"
