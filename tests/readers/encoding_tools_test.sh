#!/bin/bash
# Base32, Ascii85, Z85, Base85, uuencode and git's binary patches made by
# base32, basenc, uuencode, git and python3 from binaries of 0, 1, 17, 300 and
# 70000 bytes and of bytes that look like a dump or hex: hexquill-convert gives
# back exactly their bytes, with the format named and, where the text says
# which it is, with --from auto. Then the same texts damaged: each stops at
# its line, or, where its lines say nothing of each other, at the end.
# Usage: encoding_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check NAME DUMP EXPECTED FROM...: each --from gives exactly EXPECTED.
check() {
  local name=$1 dump=$2 expected=$3 from
  shift 3
  for from in "$@"; do
    if ! "$convert" --from "$from" --to bin "$dump" > out.bin 2> err.txt; then
      fail "$name --from $from: $(head -c 400 err.txt)"
    elif ! cmp -s out.bin "$expected"; then
      fail "$name --from $from: different bytes"
    fi
  done
}

# stops NAME DUMP LINE TEXT FROM...: exit 1 with DUMP:LINE: and TEXT in the message.
stops() {
  local name=$1 dump=$2 line=$3 text=$4 from status
  shift 4
  for from in "$@"; do
    "$convert" --from "$from" --to bin "$dump" > out.bin 2> err.txt
    status=$?
    if [ $status -ne 1 ]; then
      fail "$name --from $from: exit $status, expected 1"
    elif ! grep -q "^hexquill-convert: $dump:$line: .*$text" err.txt; then
      fail "$name --from $from: expected $dump:$line: ... $text, got: $(head -c 400 err.txt)"
    fi
  done
}

py() { /usr/bin/python3 -c "import base64, binascii, sys; d = open(sys.argv[1], 'rb').read(); $1" "$2"; }

for tool in base32 basenc uuencode git; do
  command -v $tool > /dev/null || fail "$tool is not installed"
done

sizes="0 1 17 300 70000"
for size in $sizes; do
  head -c $size /dev/urandom > b$size.bin
done
# Bytes that read as a dump or as hex digits themselves.
xxd b300.bin > dumplike.bin
printf 'deadbeef 00112233\n*\n00000010\n' > hexlike.bin
files="b0.bin b1.bin b17.bin b300.bin b70000.bin dumplike.bin hexlike.bin"

for bin in $files; do
  size=$(stat -c %s $bin)
  # Whole groups of 5 bytes need no padding, and a last group of 4 one '=':
  # such Base32 reads as Base64 as well, and --from auto names both.
  base32 $bin > d.b32
  if [ $((size % 5)) -ne 0 ] && [ $((size % 5)) -ne 4 ]; then
    check "base32 $bin" d.b32 $bin base32 auto
  else
    check "base32 $bin" d.b32 $bin base32
    [ $size -ne 0 ] && stops "base32 $bin in auto" d.b32 1 "ambiguous.*Base32" auto
  fi
  base32 -w0 $bin > d.b32 && check "base32 -w0 $bin" d.b32 $bin base32
  basenc --base32 -w 40 $bin > d.b32 && check "basenc --base32 -w 40 $bin" d.b32 $bin base32
  py 'sys.stdout.buffer.write(base64.b32encode(d))' $bin > d.b32 && check "python3 b32encode $bin" d.b32 $bin base32
  basenc --base32hex $bin > d.b32 && check "basenc --base32hex $bin" d.b32 $bin base32hex

  uuencode $bin name > d.uu && check "uuencode $bin" d.uu $bin uuencode auto
  uuencode -m $bin name > d.uu && check "uuencode -m $bin" d.uu $bin uuencode auto
  sed 's/$/\r/' d.uu > d.crlf && check "uuencode -m CR LF $bin" d.crlf $bin uuencode auto
  # b2a_uu writes a zero as a blank unless told otherwise: lines that end in
  # zeros end in blanks, which the length character accounts for.
  py 'sys.stdout.buffer.write(b"".join(binascii.b2a_uu(d[i:i + 45]) for i in range(0, len(d), 45)))' $bin > d.uu &&
    check "python3 b2a_uu $bin" d.uu $bin uuencode
  py 'sys.stdout.buffer.write(b"begin 600 x\n" + b"".join(binascii.b2a_uu(d[i:i + 45], backtick=True) for i in range(0, len(d), 45)) + b"`\nend\n")' $bin > d.uu &&
    check "python3 b2a_uu with begin $bin" d.uu $bin uuencode auto

  for form in "adobe=True" "adobe=True, wrapcol=75" "adobe=True, wrapcol=1" "adobe=True, foldspaces=True, wrapcol=60"; do
    py "sys.stdout.buffer.write(base64.a85encode(d, $form))" $bin > d.a85 && check "python3 a85encode($form) $bin" d.a85 $bin ascii85 auto
  done
  py 'sys.stdout.buffer.write(base64.a85encode(d, wrapcol=60))' $bin > d.a85 && check "python3 a85encode $bin" d.a85 $bin ascii85
  py 'sys.stdout.buffer.write(base64.b85encode(d))' $bin > d.b85 && check "python3 b85encode $bin" d.b85 $bin base85
  # Z85 holds whole groups of 4 bytes.
  head -c $((size / 4 * 4)) $bin > whole.bin
  basenc --z85 whole.bin > d.z85 && check "basenc --z85 $bin" d.z85 whole.bin z85
done
[ -s d.a85 ] && stops "Ascii85 without its frame in auto" d.a85 1 "" auto

# One line longer than lines are held (1 MiB) is read in pieces.
head -c 1000001 /dev/urandom > long.bin
head -c 1000000 long.bin > long4.bin
# The detector sees the line's start alone, which Base64 reads as well.
base32 -w0 long.bin > d.b32 && check "base32 -w0 of 1000001 bytes" d.b32 long.bin base32 &&
  stops "base32 -w0 of 1000001 bytes" d.b32 1 "ambiguous" auto
py 'sys.stdout.buffer.write(base64.a85encode(d, adobe=True))' long.bin > d.a85 &&
  check "python3 a85encode of 1000001 bytes" d.a85 long.bin ascii85 auto
py 'sys.stdout.buffer.write(base64.b85encode(d))' long.bin > d.b85 && check "python3 b85encode of 1000001 bytes" d.b85 long.bin base85
basenc --z85 -w0 long4.bin > d.z85 && check "basenc --z85 -w0 of 1000000 bytes" d.z85 long4.bin z85

# git's binary patches of new files (a zero byte makes git take them as
# binary) at each compression: stored, fixed and dynamic Huffman blocks.
git init -q repo
for bin in $files; do
  { printf '\0'; cat $bin; } > repo/$bin
done
python3 -c "import sys; sys.stdout.buffer.write(b'\0abc' * 30000 + bytes(range(256)) * 100)" > repo/repeats.bin
git -C repo add .
for level in 0 1 6 9; do
  for bin in $files repeats.bin; do
    git -C repo -c core.compression=$level diff --cached --binary -- $bin > d.patch &&
      check "git diff --binary core.compression=$level $bin" d.patch repo/$bin git-base85 auto
  done
done

# The same lines around python3's zlib, for each of its deflate strategies,
# and with a full flush between the halves (an empty stored block).
cat > patch.py << 'EOF_PY'
import base64, sys, zlib
data = open(sys.argv[1], "rb").read()
deflate = zlib.compressobj(int(sys.argv[2]), zlib.DEFLATED, 15, 9, getattr(zlib, sys.argv[3]))
deflated = deflate.compress(data[: len(data) // 2]) + deflate.flush(zlib.Z_FULL_FLUSH)
deflated += deflate.compress(data[len(data) // 2 :]) + deflate.flush()
lines = ["GIT binary patch", "literal %d" % len(data)]
for at in range(0, len(deflated), 52):
    part = deflated[at : at + 52]
    lines.append("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"[len(part) - 1] + base64.b85encode(part, pad=True).decode())
print("\n".join(lines + ["", "literal 0", "HcmV?d00001", ""]))
EOF_PY
for level in 0 1 9; do
  for strategy in Z_DEFAULT_STRATEGY Z_FILTERED Z_HUFFMAN_ONLY Z_RLE Z_FIXED; do
    for bin in b17.bin b70000.bin dumplike.bin repeats.bin; do
      /usr/bin/python3 patch.py repo/$bin $level $strategy > d.patch &&
        check "python3 zlib level $level $strategy $bin" d.patch repo/$bin git-base85 auto
    done
  done
done

# Damage. uuencode: a line cut short, a character out of its range, the end lost.
uuencode b300.bin name > d.uu
sed '3s/....$//' d.uu > cut.uu && stops "uuencode line cut short" cut.uu 3 "cut short" uuencode auto
sed '4s/^\(.....\)./\1~/' d.uu > bad.uu && stops "uuencode foreign character" bad.uu 4 "not uuencode: '~'" uuencode auto
sed '$d' d.uu > noend.uu && stops "uuencode without its end" noend.uu "$(wc -l < noend.uu)" "end" uuencode auto
uuencode -m b300.bin name | sed '$d' > noend.uu && stops "uuencode -m without its end" noend.uu "$(wc -l < noend.uu)" "====" uuencode auto
# Base32 of 301 bytes ends with padding: a deleted line or the padding lost stop at the end.
head -c 301 /dev/urandom > b301.bin
base32 b301.bin > d.b32
last=$(wc -l < d.b32)
sed '2d' d.b32 > deleted.b32 && stops "base32 deleted line" deleted.b32 $((last - 1)) "" base32 auto
sed 's/=//g' d.b32 > unpadded.b32 && stops "base32 without padding" unpadded.b32 $last "padding" base32 &&
  stops "base32 without padding" unpadded.b32 $last "" auto
sed '3s/^./1/' d.b32 > bad.b32 && stops "base32 foreign character" bad.b32 3 "not Base32: '1'" base32
# Ascii85: a character out of the alphabet, the frame's end lost.
py 'sys.stdout.buffer.write(base64.a85encode(d, adobe=True, wrapcol=60))' b300.bin > d.a85
sed '2s/^./v/' d.a85 > bad.a85 && stops "ascii85 foreign character" bad.a85 2 "not Ascii85: 'v'" ascii85 auto
sed '$s/~>$//' d.a85 > open.a85 && stops "ascii85 without ~>" open.a85 "$(grep -c '' open.a85)" "~>" ascii85 auto
basenc --z85 b300.bin | sed '$s/.$//' > cut.z85 && stops "z85 cut short" cut.z85 "$(wc -l < cut.z85)" "inside a group" z85
# git: a deleted data line or a changed character stop at the "literal" line
# the data does not inflate to; a line cut short stops at itself.
git -C repo diff --cached --binary -- b300.bin > d.patch
literal=$(grep -n '^literal ' d.patch | head -1 | cut -d: -f1)
sed "$((literal + 2))d" d.patch > deleted.patch && stops "git deleted line" deleted.patch $literal "inflate" git-base85 auto
sed "$((literal + 2))s/^\(.\{29\}\)0/\11/;t;$((literal + 2))s/^\(.\{29\}\)./\10/" d.patch > changed.patch &&
  stops "git changed character" changed.patch $literal "inflate" git-base85 auto
sed "$((literal + 3))s/..$//" d.patch > cut.patch && stops "git line cut short" cut.patch $((literal + 3)) "cut short" git-base85 auto
sed 's/$/\r/' d.patch > crlf.patch && check "git CR LF" crlf.patch repo/b300.bin git-base85 auto

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all encoding tools read back"
