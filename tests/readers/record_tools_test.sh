#!/bin/bash
# Intel HEX and Motorola S-records made by objcopy and srec_cat, and Base64 made
# by base64, openssl and python3, from binaries of 0, 1, 17, 300 and 70000
# bytes (past 64 KiB, so that an extended address record appears) at several
# addresses: hexquill-convert gives back exactly their bytes, with the format
# named and with --from auto. Then the same records damaged: a changed
# checksum digit, a deleted record, a line cut short each stop at their line.
# Every tool must be installed (they are in the Makefile's package lists) but
# openssl, which is read where it is.
# Usage: record_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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

for tool in objcopy srec_cat base64 xxd; do
  command -v $tool > /dev/null || fail "$tool is not installed"
done

for size in 0 1 17 300 70000; do
  head -c $size /dev/urandom > b$size.bin
done

for size in 0 1 17 300 70000; do
  bin=b$size.bin
  # objcopy refuses an empty input.
  if [ $size -ne 0 ]; then
    for offset in 0 0x8000 0x0800fff0; do
      objcopy -I binary -O ihex --change-addresses $offset $bin d.hex && check "objcopy ihex $size@$offset" ihex d.hex $bin
      objcopy -I binary -O srec --change-addresses $offset $bin d.srec && check "objcopy srec $size@$offset" srec d.srec $bin
    done
  fi
  for offset in 0 0x1234 0xfff8; do
    srec_cat $bin -binary -offset $offset -o d.hex -intel && check "srec_cat intel $size@$offset" ihex d.hex $bin
    # 16-bit addresses and segments hold no more than 64 KiB.
    srec_cat $bin -binary -offset $offset -o d.hex -intel -address-length=2 2> /dev/null &&
      check "srec_cat intel segments $size@$offset" ihex d.hex $bin
    srec_cat $bin -binary -offset $offset -execution-start-address=$offset -o d.hex -intel &&
      check "srec_cat intel with start $size@$offset" ihex d.hex $bin
    for length in 2 3 4; do
      srec_cat $bin -binary -offset $offset -o d.srec -motorola -address-length=$length 2> /dev/null &&
        check "srec_cat S-records of $length-byte addresses $size@$offset" srec d.srec $bin
    done
    srec_cat $bin -binary -offset $offset -execution-start-address=$offset -o d.srec -motorola &&
      check "srec_cat S-records with start $size@$offset" srec d.srec $bin
  done
  base64 $bin > d.b64 && check "base64 $size" base64 d.b64 $bin
  base64 -w0 $bin > d.b64 && check "base64 -w0 $size" base64 d.b64 $bin
  if command -v openssl > /dev/null; then
    openssl base64 -in $bin > d.b64 && check "openssl base64 $size" base64 d.b64 $bin
    openssl base64 -A -in $bin > d.b64 && check "openssl base64 -A $size" base64 d.b64 $bin
  fi
  /usr/bin/python3 -m base64 -e $bin > d.b64 && check "python3 -m base64 $size" base64 d.b64 $bin
  sed 's/$/\r/' d.b64 > d.crlf && check "python3 -m base64 CR LF $size" base64 d.crlf $bin
done
xxd -p b70000.bin | "$convert" --from hex --to base64 > d.b64 && check "hexquill-convert --to base64" base64 d.b64 b70000.bin

# Damage on the third record of 300 bytes: its last checksum digit changed, the
# record deleted, the line cut short.
flip='{ if (NR == 3) { c = substr($0, length($0)); $0 = substr($0, 1, length($0) - 1) (c == "0" ? "1" : "0") } print }'
objcopy -I binary -O ihex b300.bin d.hex
objcopy -I binary -O srec --change-addresses 0x1000 b300.bin d.srec
for dump in d.hex d.srec; do
  format=ihex
  [ $dump = d.srec ] && format=srec
  awk "$flip" $dump > bad-checksum.$format && stops "$format checksum" $format bad-checksum.$format 3
  sed 3d $dump > deleted.$format && stops "$format deleted record" $format deleted.$format 3
  # With the gap filled, the bytes are all there but the deleted record's.
  if "$convert" --from $format --to bin --gaps fill=00 deleted.$format > out.bin 2> err.txt; then
    [ "$(stat -c %s out.bin)" = 300 ] || fail "$format deleted record with --gaps fill=00: $(stat -c %s out.bin) bytes"
  else
    fail "$format deleted record with --gaps fill=00: $(head -c 400 err.txt)"
  fi
  sed '3s/....$//' $dump > cut.$format && stops "$format line cut short" $format cut.$format 3
done
base64 b300.bin > d.b64
sed '2s/^./*/' d.b64 > bad.b64 && stops "base64 foreign character" base64 bad.b64 2
sed '$s/...$//' d.b64 > cut.b64 && stops "base64 cut short" base64 cut.b64 "$(wc -l < cut.b64)"

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all record and Base64 tools read back"
