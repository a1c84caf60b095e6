#!/bin/bash
# Byte strings written as string literals, read back against the language
# itself: python3, gcc, perl, ruby, bash and node each run the text and print
# the bytes it holds, and hexquill-convert must give exactly those bytes, with
# the format named and with --from auto. The texts are written the way
# python3's repr, msfvenom's -f python/c/perl/ruby/bash and heap-spray
# JavaScript write them, from binaries of 0, 1, 17, 300 and 70000 random
# bytes and from bytes that look like escapes, quotes and interpolation.
# Then damage: a line cut inside a literal, a lost last line, CR LF line ends.
# Usage: literal_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in python3 gcc perl ruby bash node; do
  command -v $tool > /dev/null || fail "$tool is not installed"
done

# read_as NAME FORMAT TEXT WITNESS [OPTION...]: the text reads as the witness's bytes.
read_as() {
  local name=$1 format=$2 text=$3 witness=$4 from
  shift 4
  for from in "$format" auto; do
    if ! "$convert" --from "$from" --to bin "$@" "$text" > out.bin 2> err.txt; then
      fail "$name --from $from: $(head -c 400 err.txt)"
    elif ! cmp -s out.bin "$witness"; then
      fail "$name --from $from: different bytes from the language's"
    fi
  done
}

# stops NAME FORMAT TEXT LINE [ALSO [OPTION...]]: exit 1 with TEXT:LINE: in the
# message, with the format named and with --from ALSO (auto unless given).
stops() {
  local name=$1 format=$2 text=$3 line=$4 also=${5:-auto} from status
  shift 5 2> /dev/null || shift 4
  for from in "$format" "$also"; do
    "$convert" --from "$from" --to bin "$@" "$text" > out.bin 2> err.txt
    status=$?
    if [ $status -ne 1 ]; then
      fail "$name --from $from: exit $status, expected 1"
    elif ! grep -q "^hexquill-convert: $text:$line: " err.txt; then
      fail "$name --from $from: expected $text:$line:, got: $(head -c 400 err.txt)"
    fi
  done
}

# gen.py LANGUAGE BIN: the bytes of BIN as that language's literals, 16 a line,
# printable characters as themselves where the language allows, escapes in
# every form it has.
cat > gen.py <<'PY'
import random, sys
lang, path = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
rng = random.Random(len(data))
def chunks(n=16):
    return [data[i:i + n] for i in range(0, len(data), n)]
def body(chunk, special, octal=True, hexdigits_after_x=True):
    out = ''
    last_hex = False
    for b in chunk:
        c = chr(b)
        form = rng.random()
        if 0x20 <= b < 0x7f and c not in special and form < 0.6 and not (last_hex and c in '0123456789abcdefABCDEF' and not hexdigits_after_x):
            out += c
            last_hex = False
        elif octal and form < 0.75:
            out += '\\%03o' % b
            last_hex = False
        else:
            out += '\\x%02x' % b if form < 0.9 else '\\x%02X' % b
            last_hex = True
    return out
lines = []
if lang == 'python':
    lines.append('buf =  b""')
    lines += ['buf += b"%s"' % body(c, '"\\') for c in chunks()]
elif lang == 'c':
    # C reads every hex digit after \x: a literal ends before one.
    lines.append('unsigned char buf[] = ')
    lines += ['"%s"' % body(c, '"\\?', hexdigits_after_x=False) for c in chunks()] or ['""']
    lines[-1] += ';'
elif lang == 'perl':
    lines.append('my $buf = ')
    lines += ['"%s" .' % body(c, '"\\$@') for c in chunks()] or ['"" .']
    lines[-1] = lines[-1][:-2] + ';'
elif lang == 'ruby':
    lines.append('buf = ')
    lines += ['"%s" +' % body(c, '"\\#') for c in chunks()] or ['"" +']
    lines[-1] = lines[-1][:-2]
elif lang == 'bash':
    lines.append('export buf=\\')
    lines += ["$'%s'\\" % body(c, "'\\") for c in chunks()] or ["$''\\"]
    lines[-1] = lines[-1][:-1]
elif lang == 'printf':
    # A format that starts with '-' would be an option: "--" ends them.
    lines += ["printf %s'%s'" % ('-- ' if c[:1] == b'-' else '', body(c, "'\\%")) for c in chunks()]
elif lang == 'octal':
    lines += [''.join('\\%03o' % b for b in c) for c in chunks()]
elif lang == 'percent-u':
    units = ['%%u%02x%02x' % (data[i + 1], data[i]) for i in range(0, len(data), 2)]
    lines.append('var sc = unescape(')
    lines += ['"%s" +' % ''.join(units[i:i + 8]) for i in range(0, len(units), 8)] or ['"" +']
    lines[-1] = lines[-1][:-2] + ');'
print('\n'.join(lines))
PY

for size in 0 1 17 300 70000; do
  head -c $size /dev/urandom > b$size.bin
done
# Bytes that look like escapes, quotes, interpolation and printf conversions.
printf '\\x41\\\\"'"'"'x4\n$a@b#{c}#@d%%s%%u4142\\0\\101?\\e7' > tricky.bin
bins="b0.bin b1.bin b17.bin b300.bin b70000.bin tricky.bin"

for bin in $bins; do
  # Python's own reprs, and msfvenom's += lines.
  python3 -c 'import sys; print(repr(open(sys.argv[1], "rb").read()))' $bin > repr.py
  python3 -c 'import ast, sys; sys.stdout.buffer.write(ast.literal_eval(open(sys.argv[1]).read()))' repr.py > want.bin
  read_as "python3 repr of $bin" python repr.py want.bin
  python3 -c 'import sys; print(repr(bytearray(open(sys.argv[1], "rb").read())))' $bin > bytearray.py
  read_as "python3 bytearray repr of $bin" python bytearray.py $bin
  python3 gen.py python $bin > buf.py
  python3 -c 'import sys; exec(open(sys.argv[1]).read()); sys.stdout.buffer.write(buf)' buf.py > want.bin
  read_as "python buf += lines of $bin" python buf.py want.bin
  cmp -s want.bin $bin || fail "python3 does not read the generated literals of $bin as its bytes"

  python3 gen.py c $bin > buf.h
  printf '#include <stdio.h>\n#include "buf.h"\nint main(void) { fwrite(buf, 1, sizeof buf - 1, stdout); return 0; }\n' > main.c
  gcc -Wall -Werror -o c_witness main.c && ./c_witness > want.bin || fail "gcc does not take the literals of $bin"
  read_as "C literals of $bin" cstring buf.h want.bin

  python3 gen.py perl $bin > buf.pl
  { cat buf.pl; echo 'binmode STDOUT; print $buf;'; } > run.pl
  perl -w run.pl > want.bin || fail "perl does not take the literals of $bin"
  read_as "perl literals of $bin" perl buf.pl want.bin

  python3 gen.py ruby $bin > buf.rb
  { cat buf.rb; echo '$stdout.binmode; print buf'; } > run.rb
  ruby -w run.rb > want.bin || fail "ruby does not take the literals of $bin"
  read_as "ruby literals of $bin" ruby buf.rb want.bin

  python3 gen.py printf $bin > printf.sh
  bash printf.sh > want.bin
  read_as "printf lines of $bin" printf printf.sh want.bin

  # The same commands into one file, as scripts write shellcode out (no
  # command writes no bytes).
  sed -e '1s/$/ > sc.bin/' -e '2,$s/$/ >> sc.bin/' printf.sh > printf-file.sh
  grep -q printf printf.sh && rm -f sc.bin && bash printf-file.sh && read_as "printf lines into a file of $bin" printf printf-file.sh sc.bin

  python3 gen.py octal $bin > octal.txt
  while IFS= read -r line; do printf "$line"; done < octal.txt > want.bin
  read_as "octal escapes of $bin" printf octal.txt want.bin

  # bash's $'...' cannot hold a NUL: the bytes without them.
  tr -d '\000' < $bin > nonul.bin
  python3 gen.py bash nonul.bin > buf.sh
  bash -c 'source ./buf.sh; printf %s "$buf"' > want.bin
  read_as "bash \$'...' lines of $bin" bash buf.sh want.bin

  # %u units are two bytes: an even count of them.
  head -c $(($(stat -c %s $bin) / 2 * 2)) $bin > even.bin
  python3 gen.py percent-u even.bin > sc.js
  node -e 'const fs = require("fs"); eval(fs.readFileSync(process.argv[1], "utf8"));
           process.stdout.write(Buffer.from(sc, "utf16le"));' sc.js > want.bin
  read_as "%u escapes of $bin, little-endian" percent-u sc.js want.bin --endian little
  python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); sys.stdout.buffer.write(b"".join(d[i + 1:i + 2] + d[i:i + 1] for i in range(0, len(d), 2)))' want.bin > big.bin
  read_as "%u escapes of $bin, big-endian" percent-u sc.js big.bin --endian big
done

# CR LF line ends read as the same bytes.
for pair in python:buf.py cstring:buf.h perl:buf.pl ruby:buf.rb printf:printf.sh; do
  format=${pair%%:*} text=${pair#*:}
  sed 's/$/\r/' $text > crlf.$text
  "$convert" --from $format --to bin $text > plain.bin 2> /dev/null
  read_as "$format CR LF" $format crlf.$text plain.bin
done

# Damage on the literals of 300 bytes: a line cut inside a literal stops at
# its line; a lost last line stops where the text ends, wherever the
# language's statement says more must come.
for lang in python:python:py c:cstring:h perl:perl:pl ruby:ruby:rb printf:printf:sh; do
  IFS=: read -r gen format ext <<< "$lang"
  python3 gen.py $gen b300.bin > d.$ext
  sed -E "5s/[\"'] *[.+;]?\$//; 5s/[\\]+\$//" d.$ext > cut.$ext && stops "$format line cut" $format cut.$ext 5
done
# In auto, C's without its last line reads as plain hex, which does not ask
# for the ';'.
for lang in c:cstring:h:cstring perl:perl:pl:auto ruby:ruby:rb:auto; do
  IFS=: read -r gen format ext also <<< "$lang"
  python3 gen.py $gen b300.bin > d.$ext
  sed '$d' d.$ext > short.$ext && stops "$format last line lost" $format short.$ext "$(wc -l < short.$ext)" $also
done
python3 gen.py percent-u b300.bin > d.js
stops "%u escapes without --endian" percent-u d.js 2

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all literals read back as their languages read them"
