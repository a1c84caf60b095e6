# Sourced by the end-to-end scripts of "Any dump to ..." on both windows,
# after they have set $work and defined fail, say, keys, paste_input,
# copy_output, back_to_input and error_box for their window. Makes the bytes
# and their dumps with the real tools, and runs the conversions that are the
# same on both windows.

# The bytes, and their dumps made by the real tools.
head -c 64 /dev/urandom >"$work/gdb.bin"
{
    echo 'unsigned char buf[64] = {'
    xxd -i <"$work/gdb.bin"
    echo '}; int main(void) { return buf[0]; }'
} >"$work/prog.c"
gcc -g -O0 "$work/prog.c" -o "$work/prog"
gdb -nx -batch -ex 'x/64xb buf' "$work/prog" >"$work/gdb.txt"
head -c 1000 /dev/urandom >"$work/xxd.bin"
xxd "$work/xxd.bin" >"$work/xxd.txt"
# Two readings of the same lines give different bytes: xxd's groups of four
# bytes, with no column of characters to tell bytes as written (xxd -g4) from
# little-endian values (xxd -e).
printf '00000000: 41424344 45464748\n00000008: 494a4b4c 4d4e4f50\n' >"$work/ambiguous.txt"

# More forms people paste: an Intel HEX file made by objcopy, a Python bytes
# literal printed by python3, and an array of DWORDs as x64dbg's "C-Style
# DWORD (Little Endian)" copy lays it out (no tool in Debian makes it: python3
# writes the layout), whose byte order only Table options can tell.
head -c 300 /dev/urandom >"$work/ihex.bin"
objcopy -I binary -O ihex --change-addresses 0x8000 "$work/ihex.bin" "$work/ihex.txt"
head -c 200 /dev/urandom >"$work/python.bin"
python3 -c 'import sys; print(repr(open(sys.argv[1], "rb").read()))' "$work/python.bin" >"$work/python.txt"
head -c 256 /dev/urandom >"$work/dwords.bin"
python3 - "$work/dwords.bin" >"$work/dwords.txt" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
words = ["0x%08X" % w for w in struct.unpack("<%dI" % (len(data) // 4), data)]
print("{")
print(",\n".join("\t" + ", ".join(words[i:i + 8]) for i in range(0, len(words), 8)))
print("}")
PY

# The program that writes a table's bytes, compiled with the language's compiler.
compile_and_run() { # LANGUAGE TABLE_FILE OUTPUT_BIN
    local language=$1 table=$2 out=$3 name
    case "$language" in
    rust)
        name=$(grep -oE '^(pub )?static [A-Za-z_][A-Za-z0-9_]*' "$table" | awk '{print $NF}' | head -1)
        [ -n "$name" ] || fail "no static in the Rust table"
        { cat "$table"; printf '\nfn main() { use std::io::Write; std::io::stdout().write_all(&%s).unwrap(); }\n' "$name"; } >"$work/t.rs"
        rustc -o "$work/t-rust" "$work/t.rs" 2>"$work/rustc.log" || { cat "$work/rustc.log" >&2; fail "rustc refused the table"; }
        "$work/t-rust" >"$out"
        ;;
    c)
        { echo '#include <stddef.h>'; echo '#include <stdio.h>'; cat "$table"; echo 'int main(void) { fwrite(data, 1, sizeof data, stdout); return 0; }'; } >"$work/t.c"
        gcc -std=c11 -Wall -Werror -o "$work/t-c" "$work/t.c" 2>"$work/gcc.log" || { cat "$work/gcc.log" >&2; fail "gcc refused the table"; }
        "$work/t-c" >"$out"
        ;;
    esac
}

# Both dumps through Any dump to > Rust and > C: each table, copied from the
# output page and compiled, must hold the dumped bytes. SECONDS_TO_CONVERT
# is how long the window may take.
convert_both_dumps_to_rust_and_c() { # SECONDS_TO_CONVERT
    local dump language key
    for round in gdb:rust:r gdb:c:c xxd:rust:r xxd:c:c; do
        IFS=: read -r dump language key <<<"$round"
        paste_input "$work/$dump.txt"
        keys alt+c a "$key"
        sleep "$1"
        [ -z "$(error_box)" ] || fail "the $dump dump to $language showed the error box"
        copy_output "$work/table-$dump-$language.txt"
        compile_and_run "$language" "$work/table-$dump-$language.txt" "$work/got-$dump-$language.bin"
        cmp "$work/$dump.bin" "$work/got-$dump-$language.bin" || fail "the $language table of the $dump dump holds other bytes"
        say "the $dump dump as $language: $(wc -c <"$work/got-$dump-$language.bin") bytes, compiled and the same"
        back_to_input
    done
}

# The other forms through Any dump to > C and > Rust, with the byte order set
# to little-endian in the settings file the window reads at its start.
write_little_endian_settings() { # SETTINGS_FILE
    mkdir -p "$(dirname "$1")"
    printf '[table]\nendian=little\n' >"$1"
}
convert_other_forms() { # SECONDS_TO_CONVERT
    local dump language key
    for round in ihex:c:c python:rust:r dwords:c:c dwords:rust:r; do
        IFS=: read -r dump language key <<<"$round"
        paste_input "$work/$dump.txt"
        keys alt+c a "$key"
        sleep "$1"
        [ -z "$(error_box)" ] || fail "the $dump paste to $language showed the error box"
        copy_output "$work/table-$dump-$language.txt"
        compile_and_run "$language" "$work/table-$dump-$language.txt" "$work/got-$dump-$language.bin"
        cmp "$work/$dump.bin" "$work/got-$dump-$language.bin" || fail "the $language table of the $dump paste holds other bytes"
        say "the $dump paste as $language: $(wc -c <"$work/got-$dump-$language.bin") bytes, compiled and the same"
        back_to_input
    done
}
