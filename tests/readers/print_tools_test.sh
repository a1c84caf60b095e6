#!/bin/bash
# The languages' prints of byte arrays, made by the languages themselves from
# binaries of 0, 1, 17, 300 and 70000 bytes (random, and bytes that look like
# the prints): Go %#v and %v, Rust {:x?} {:#x?} {:#?} {:?}, Elixir inspect,
# Java Arrays.toString, .NET BitConverter.ToString, Node's Buffer print and
# JSON.stringify, Python's json.dumps and list. hexquill-convert gives back
# exactly their bytes with the format named and with --from auto (where a
# list of digits alone reads as decimal and as Rust's hex, auto refuses and
# names both). Then the prints damaged: a list cut short, a print that the
# language itself cut ('...'), CR LF line ends. Each compiler runs once for
# all the binaries. Every tool must be installed (they are in the Makefile's
# package lists).
# Usage: print_tools_test.sh HEXQUILL_CONVERT
set -u
convert=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
export GOCACHE=$work/gocache GOPATH=$work/gopath GOFLAGS=-mod=mod GOTOOLCHAIN=local HOME=$work

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check NAME FORMAT DUMP EXPECTED [AMBIGUOUS]: with AMBIGUOUS set, auto must
# refuse as ambiguous.
check() {
  if ! "$convert" --from "$2" --to bin "$3" > out.bin 2> err.txt; then
    fail "$1 --from $2: $(head -c 400 err.txt)"
  elif ! cmp -s out.bin "$4"; then
    fail "$1 --from $2: different bytes"
  fi
  if [ -n "${5:-}" ]; then
    "$convert" --from auto --to bin "$3" > out.bin 2> err.txt
    if [ $? -ne 1 ] || ! grep -q "ambiguous dump" err.txt; then
      fail "$1 --from auto: expected ambiguous, got: $(head -c 400 err.txt)"
    fi
  elif ! "$convert" --from auto --to bin "$3" > out.bin 2> err.txt; then
    fail "$1 --from auto: $(head -c 400 err.txt)"
  elif ! cmp -s out.bin "$4"; then
    fail "$1 --from auto: different bytes"
  fi
}

# stops NAME FORMAT DUMP LINE TEXT [FROM...]: exit 1 with DUMP:LINE: and TEXT
# in the message, with the format named and with each FROM (auto if none).
stops() {
  local name=$1 format=$2 dump=$3 line=$4 text=$5 from
  shift 5
  [ $# -eq 0 ] && set -- auto
  for from in "$format" "$@"; do
    "$convert" --from "$from" --to bin "$dump" > out.bin 2> err.txt
    if [ $? -ne 1 ]; then
      fail "$name --from $from: expected exit 1"
    elif ! grep -q "^hexquill-convert: $dump:$line: .*$text" err.txt; then
      fail "$name --from $from: expected $dump:$line: ... $text, got: $(head -c 400 err.txt)"
    fi
  done
}

# A one-line list whose values are all one or two digits reads as decimal
# and as Rust's hex both, with other bytes where one is 10 or more.
digitsAlone() { grep -qE '^\[([0-9]{1,2}(, ?[0-9]{1,2})*)?\]$' "$1" && grep -qE '[0-9]{2}' "$1"; }

for tool in go /usr/bin/rustc elixir javac java mcs mono node python3; do
  command -v $tool > /dev/null || fail "$tool is not installed"
done

bins=""
for size in 0 1 17 300 70000; do
  head -c $size /dev/urandom > b$size.bin
  bins="$bins b$size.bin"
done
# Bytes that read as the prints themselves, and all 256 values.
printf '[0x10, 0x20]\n<Buffer 41 42>\n<<1, 2>>\n{0xfc, 0x48}\nFC-48\n' > looks.bin
/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(256)))' > all.bin
# Bytes that all print as two decimal digits at most.
printf '\x01\x0a\x10\x20\x63' > digits.bin
bins="$bins looks.bin all.bin digits.bin"

cat > prints.go <<'GO'
package main

import (
	"fmt"
	"os"
)

func main() {
	for _, name := range os.Args[1:] {
		data, _ := os.ReadFile(name)
		os.WriteFile(name+".gov", []byte(fmt.Sprintf("%#v\n", data)), 0o644)
		os.WriteFile(name+".go", []byte(fmt.Sprintln(data)), 0o644)
	}
}
GO
cat > prints.rs <<'RS'
use std::fs;
fn main() {
    for name in std::env::args().skip(1) {
        let data = fs::read(&name).unwrap();
        fs::write(format!("{}.rsx", name), format!("{:x?}\n", data)).unwrap();
        fs::write(format!("{}.rspx", name), format!("{:#x?}\n", data)).unwrap();
        fs::write(format!("{}.rspd", name), format!("{:#?}\n", data)).unwrap();
        fs::write(format!("{}.rsd", name), format!("{:?}\n", data)).unwrap();
    }
}
RS
cat > Prints.java <<'JAVA'
import java.nio.file.*;
import java.util.Arrays;
public class Prints {
    public static void main(String[] args) throws Exception {
        for (String name : args)
            Files.writeString(Path.of(name + ".java"), Arrays.toString(Files.readAllBytes(Path.of(name))) + "\n");
    }
}
JAVA
cat > prints.cs <<'CS'
using System;
using System.IO;
class Prints {
    static void Main(string[] args) {
        foreach (var name in args)
            File.WriteAllText(name + ".net", BitConverter.ToString(File.ReadAllBytes(name)) + "\n");
    }
}
CS

go run prints.go $bins 2> err.txt || fail "go run: $(head -c 400 err.txt)"
/usr/bin/rustc -O -o prints_rs prints.rs 2> err.txt && ./prints_rs $bins || fail "rustc: $(head -c 400 err.txt)"
javac Prints.java 2> err.txt && java -cp . Prints $bins || fail "javac: $(head -c 400 err.txt)"
mcs -out:prints.exe prints.cs > err.txt 2>&1 && mono prints.exe $bins || fail "mcs: $(head -c 400 err.txt)"
elixir -e '
for name <- System.argv() do
  bin = File.read!(name)
  File.write!(name <> ".ex", inspect(bin, limit: :infinity, binaries: :as_binaries) <> "\n")
  File.write!(name <> ".exh", inspect(bin, limit: :infinity, binaries: :as_binaries, base: :hex) <> "\n")
  File.write!(name <> ".exw", inspect(bin, limit: :infinity, binaries: :as_binaries, pretty: true, width: 80) <> "\n")
  File.write!(name <> ".excut", inspect(bin, binaries: :as_binaries) <> "\n")
end
File.write!("hi.ex", inspect("hi") <> "\n")
' $bins 2> err.txt || fail "elixir: $(head -c 400 err.txt)"
node -e '
const fs = require("fs");
for (const name of process.argv.slice(1)) {
  const buf = fs.readFileSync(name);
  fs.writeFileSync(name + ".node", require("util").inspect(buf) + "\n");
  fs.writeFileSync(name + ".nodejson", JSON.stringify(buf) + "\n");
  fs.writeFileSync(name + ".nodearray", JSON.stringify(Array.from(buf), null, 2) + "\n");
}' $bins 2> err.txt || fail "node: $(head -c 400 err.txt)"
/usr/bin/python3 -c '
import json, sys
for name in sys.argv[1:]:
    data = open(name, "rb").read()
    open(name + ".json", "w").write(json.dumps(list(data)) + "\n")
    open(name + ".jsonc", "w").write(json.dumps(list(data), separators=(",", ":")) + "\n")
    open(name + ".list", "w").write(repr(list(data)) + "\n")
' $bins || fail "python3 json"

for bin in $bins; do
  size=$(stat -c %s $bin)
  check "$bin Go %#v" go $bin.gov $bin
  # One value alone has no separator to tell Go's from Rust's.
  if digitsAlone $bin.go; then
    check "$bin Go %v" go $bin.go $bin ambiguous
  else
    check "$bin Go %v" go $bin.go $bin
  fi
  if grep -q '[a-f]' $bin.rsx || [ $size -eq 0 ]; then
    check "$bin Rust {:x?}" rust $bin.rsx $bin
  else
    check "$bin Rust {:x?}" rust $bin.rsx $bin ambiguous
  fi
  check "$bin Rust {:#x?}" rust $bin.rspx $bin
  check "$bin Rust {:#?}" rust $bin.rspd $bin
  for form in rsd json jsonc list nodejson nodearray; do
    # An empty Node Buffer's JSON holds no byte; plain hex reads its strings.
    if digitsAlone $bin.$form || [ $form.$size = nodejson.0 ]; then
      check "$bin $form" json $bin.$form $bin ambiguous
    else
      check "$bin $form" json $bin.$form $bin
    fi
  done
  if digitsAlone $bin.java; then
    check "$bin Java Arrays.toString" java $bin.java $bin ambiguous
  else
    check "$bin Java Arrays.toString" java $bin.java $bin
  fi
  check "$bin .NET BitConverter" dotnet $bin.net $bin
  for form in ex exh exw; do
    check "$bin Elixir inspect ($form)" elixir $bin.$form $bin
  done
  if [ $size -le 50 ]; then
    check "$bin Node Buffer" node $bin.node $bin
  else
    stops "$bin Node Buffer cut at 50 bytes" node $bin.node 1 "cut after 50 bytes"
  fi
  if [ $size -gt 50 ]; then
    stops "$bin Elixir inspect cut at its limit" elixir $bin.excut 1 "cut after 50 bytes"
  fi
  sed 's/$/\r/' $bin.rspx > crlf.txt && check "$bin Rust {:#x?} CR LF" rust crlf.txt $bin
  sed 's/$/\r/' $bin.exw > crlf.txt && check "$bin Elixir wrapped CR LF" elixir crlf.txt $bin
done

# A list cut short: its last line lost, or its end.
lines=$(wc -l < b300.bin.rspx)
sed '$d' b300.bin.rspx > cut.txt && stops "Rust {:#x?} without its last line" rust cut.txt $((lines - 1)) "does not end with"
sed '$d' b300.bin.exw > cut.txt && stops "Elixir wrapped without its last line" elixir cut.txt $(($(wc -l < b300.bin.exw) - 1)) "does not end with"
sed 's/ [0-9]*]$//' b300.bin.go > cut.txt && stops "Go %#v cut short" go cut.txt 1 "does not end with"
sed 's/.$//' b17.bin.node > cut.txt && stops "Node Buffer cut short" node cut.txt 1 "does not end with"
# Plain hex reads a quoted string as its characters: named only.
stops "Elixir binary printed as a string" elixir hi.ex 1 "binaries: :as_binaries" elixir
# Two prints in one text are two tables.
cat b17.bin.java b17.bin.java > two.txt && stops "two Java prints" java two.txt 2 "a second list" java
if "$convert" --from java --join-tables --to bin two.txt > out.bin 2> err.txt; then
  cat b17.bin b17.bin | cmp -s out.bin - || fail "two Java prints with --join-tables: different bytes"
else
  fail "two Java prints with --join-tables: $(head -c 400 err.txt)"
fi

if [ $failures -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all language prints read back"
