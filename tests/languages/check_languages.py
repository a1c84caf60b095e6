#!/usr/bin/env python3
"""Compiles every language's table with the language's own compiler and checks
that the program it makes holds exactly the bytes that went in.

Usage: check_languages.py HEXQUILL_CONVERT [LANGUAGE...]

Each case's bytes go to the converter as a plain hex dump
(`hexquill-convert --from hex --to LANGUAGE`). For each language every case of
the byte-string table goes into ONE program, which prints each table's bytes
as a line of hex; the check compares the lines with the cases. VB.NET and MASM
have no compiler in Debian: their tables are parsed back here instead. Base64
is decoded by coreutils' base64. Every table must also read back to its bytes
through the converter's own hex reader (`--from hex --to bin`), --decimal
ones too (in a language's table a bare number is decimal), but for Base64,
which is not hex.

Names: every word of a language's list in src/conversion/writers/reserved_words.txt,
its reserved and fixed words in capitals too, and a few tricky names go to the
converter as --name. Each must be refused (exit 2, the message quoting the
name) or make a table that goes into the language's one program with the
cases, and holds its bytes there; a taken word must not be refused.
"""
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap

CONVERT = None
WORK = None


def convert(language, path, args):
    return subprocess.run([CONVERT, "--from", "hex", "--to", language, "--eol", "lf", *args, path], capture_output=True)


def table(language, data, args):
    """The table text hexquill writes for data, or None with the error when it refuses."""
    path = os.path.join(WORK, f"in-{os.getpid()}-{random.getrandbits(64):x}.hex")
    with open(path, "w") as f:
        f.write("".join(data[i:i + 32].hex() + "\n" for i in range(0, len(data), 32)))
    try:
        done = convert(language, path, args)
    finally:
        os.remove(path)
    if done.returncode != 0:
        return None, done.stderr.decode()
    return done.stdout.decode("latin-1"), ""


WORDS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "conversion", "writers",
                          "reserved_words.txt")
# Names no list holds that a check of names is likely to get wrong.
# Capitals try the languages where case does not count.
TRICKY_NAMES = ["$data", "_x", "data2", "_", "__", "X", "x_len", "None", "BEGIN", "Dim", "EAX", "Xmm0", "Mov", "Class",
                "n" * 127, "n" * 255]
# Each name is one run of the converter: the runs of a language overlap.
NAME_RUNS = concurrent.futures.ThreadPoolExecutor(max_workers=8)
NAME_DATA = b"\x01\x80\xff"


def word_lists():
    """reserved_words.txt's lists: name -> {"reserved": [...], "fixed": [...], "taken": [...]}."""
    lists, current = {}, None
    with open(WORDS_FILE) as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) == 1 and words[0].startswith("[") and words[0].endswith("]"):
                current = lists.setdefault(words[0][1:-1], {"reserved": [], "fixed": [], "taken": []})
            elif words[0] == "like":
                for kind, listed in lists[words[1]].items():
                    current[kind] += listed
            else:
                for word in words[1:]:
                    ranged = re.fullmatch(r"(\w*)\{(\d+)-(\d+)\}(\w*)", word)
                    current[words[0]] += ([f"{ranged[1]}{n}{ranged[4]}" for n in range(int(ranged[2]), int(ranged[3]) + 1)]
                                          if ranged else [word])
    return lists


def names_to_try(words):
    return list(dict.fromkeys(words["reserved"] + words["fixed"] + words["taken"] + TRICKY_NAMES))


def name_tables(language, words):
    """The tables of the names the converter takes, and the problems of those it refuses."""
    tables, problems = [], []
    path = os.path.join(WORK, f"names-{language}.hex")
    with open(path, "w") as f:
        f.write(NAME_DATA.hex() + "\n")
    names = names_to_try(words)
    for name, done in zip(names, NAME_RUNS.map(lambda name: convert(language, path, ["--name", name]), names)):
        error = (done.stderr.decode().splitlines() or [""])[0]
        if done.returncode == 2:
            if name in words["taken"]:
                problems.append(f"name {name!r}: listed as taken, but refused: {error}")
            elif f"'{name}'" not in error:
                problems.append(f"name {name!r}: refused without naming it: {error}")
        elif done.returncode != 0:
            problems.append(f"name {name!r}: the converter failed ({done.returncode}): {error}")
        else:
            tables.append((name, Case(f"a table named {name!r}", NAME_DATA, name=name), done.stdout.decode("latin-1")))
    return tables, problems


def read_back(text):
    """The bytes the converter's hex reader finds in a table, or None with its error."""
    done = subprocess.run([CONVERT, "--from", "hex", "--to", "bin"], input=text.encode("latin-1"),
                          capture_output=True)
    if done.returncode != 0:
        return None, done.stderr.decode().strip()
    return done.stdout, ""


class Case:
    def __init__(self, label, data, per_line=None, extra=(), name=None, skip=(), only=()):
        self.label, self.data, self.per_line, self.extra, self.name = label, data, per_line, list(extra), name
        self.skip = set(skip)  # languages whose limits the case passes
        self.only = set(only)  # the languages the case is for, when not all

    def args(self, name):
        args = ["--name", name] if name != "data" else []
        if self.per_line is not None:
            args += ["--per-line", str(self.per_line)]
        return args + self.extra


def cases():
    rng = random.Random(20261214)
    block = lambda n: bytes(rng.randrange(256) for _ in range(n))
    table = [
        Case("empty", b""),
        Case("one zero byte", b"\x00"),
        Case("one 0xFF byte", b"\xff"),
        Case("all 256 values", bytes(range(256))),
        Case("all 256 values, descending, lower case", bytes(range(255, -1, -1)), extra=["--case", "lower"],
             skip={"base64"}),
        Case("all 256 values in decimal", bytes(range(256)), extra=["--decimal"], skip={"cstring", "base64"}),
        Case("0x00 run", b"\x00" * 300),
        Case("0xFF run", b"\xff" * 300),
        Case("hex digits after escapes", b"\x01A\xffF0\x7f9\x00a\"\\?\n\t "),
        # An option a language's table does not use is refused, so these go
        # only to the languages that take them.
        Case("every byte an escape", bytes(range(256)), extra=["--escape-all"], only={"cstring"}),
        Case("default name", block(40), name="data", skip={"c", "nasm", "masm", "gas", "cstring"}),
        Case("default name, no length symbol", block(40), name="data", extra=["--no-length"],
             only={"c", "nasm", "masm", "gas", "cstring"}),
        Case("one byte a line", block(5), per_line=1),
        Case("plain Java and Kotlin at their limit", block(2048)),
        Case("Java and Kotlin strings just past it", block(2049)),
        Case("strings of many constants", block(40000), per_line=7),
        Case("64 KiB random block", block(65536)),
        Case("a C++ std::array just past the counted ones", block(65537), only={"cpp-array"}),
        Case("the longest lines", block(40000), per_line=16384, skip={"masm", "base64"}),
    ]
    for per_line in (None, 5, 12, 57):
        width = per_line or 16
        for length in (width - 1, width, width + 1, 2 * width - 1, 2 * width, 2 * width + 1):
            table.append(Case(f"{length} bytes, {width} a line", block(length), per_line=per_line))
    return table


def hex_line(data):
    return data.hex()


def run(argv, cwd, **kw):
    done = subprocess.run(argv, cwd=cwd, capture_output=True, text=True, **kw)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(argv[:3])} failed ({done.returncode}):\n{done.stdout[-3000:]}{done.stderr[-3000:]}")
    return done.stdout


# Each language: how a case's table goes into the program, and how the program
# is built and run. A builder gets [(name, case, text)] and a folder and
# returns the program's output lines.

def build_c(tables, tmp, cstring=False):
    body = ["#include <stddef.h>", "#include <stdio.h>"]
    calls = []
    for name, case, text in tables:
        body.append(text)
        has_len = "--no-length" not in case.extra
        size = f"{name}_len" if has_len else (f"sizeof {name} - 1" if cstring else f"sizeof {name}")
        calls.append(f"    show((const unsigned char *){name}, {size});")
        if has_len:
            expected = f"sizeof {name} - 1" if cstring else f"sizeof {name}"
            calls.append(f"    if ({name}_len != {expected}) return 1;")
    body.append(textwrap.dedent("""\
        static void show(const unsigned char *bytes, size_t count)
        {
            for (size_t i = 0; i < count; ++i)
                printf("%02x", bytes[i]);
            printf("\\n");
        }
        int main(void)
        {"""))
    body += calls + ["    return 0;", "}"]
    source = os.path.join(tmp, "tables.c")
    with open(source, "w", encoding="latin-1") as f:
        f.write("\n".join(body) + "\n")
    # ISO C promises string literals of 4095 characters only; GCC takes any.
    lengths = ["-Wno-overlength-strings"] if cstring else []
    run(["gcc", "-std=c11", "-Wall", "-Wextra", "-Werror", "-pedantic-errors", *lengths, "-o", "tables", "tables.c"], tmp)
    return run(["./tables"], tmp)


def build_cstring(tables, tmp):
    return build_c(tables, tmp, cstring=True)


def build_cpp_array(tables, tmp):
    body = ["#include <array>", "#include <bit>", "#include <cstdint>", "#include <cstdio>"]
    for _, _, text in tables:
        body.append(text)
    body.append("template <class T> void show(const T& bytes)\n{\n"
                "    for (const std::uint8_t byte : bytes)\n        std::printf(\"%02x\", byte);\n"
                "    std::printf(\"\\n\");\n}\nint main()\n{")
    body += [f"    show({name});" for name, _, _ in tables] + ["}"]
    with open(os.path.join(tmp, "tables.cpp"), "w") as f:
        f.write("\n".join(body) + "\n")
    run(["g++", "-std=c++20", "-Wall", "-Wextra", "-Werror", "-pedantic-errors", "-o", "tables", "tables.cpp"], tmp)
    return run(["./tables"], tmp)


def build_csharp(tables, tmp):
    body = ["class Tables", "{"]
    for _, _, text in tables:
        body.append(textwrap.indent(text, "    "))
    body.append("    static void Show(byte[] bytes)\n    {\n        var line = new System.Text.StringBuilder();\n"
                "        foreach (byte b in bytes) line.Append(b.ToString(\"x2\"));\n"
                "        System.Console.WriteLine(line);\n    }\n    static void Main()\n    {")
    body += [f"        Show({name});" for name, _, _ in tables] + ["    }", "}"]
    with open(os.path.join(tmp, "Tables.cs"), "w") as f:
        f.write("\n".join(body) + "\n")
    run(["mcs", "-warnaserror", "-out:Tables.exe", "Tables.cs"], tmp)
    return run(["mono", "Tables.exe"], tmp)


def build_java(tables, tmp):
    # A class's static initializers share one method, so each table gets a
    # class of its own, as it would in a program with one big table.
    body = ["class Tables {"]
    for index, (_, _, text) in enumerate(tables):
        body.append(f"    static class T{index} {{\n{textwrap.indent(text, '        ')}    }}")
    body.append("    static void show(byte[] bytes) {\n        StringBuilder line = new StringBuilder();\n"
                "        for (byte b : bytes) line.append(String.format(\"%02x\", b & 0xFF));\n"
                "        System.out.println(line);\n    }\n    public static void main(String[] args) {")
    body += [f"        show(T{index}.{name});" for index, (name, _, _) in enumerate(tables)] + ["    }", "}"]
    with open(os.path.join(tmp, "Tables.java"), "w") as f:
        f.write("\n".join(body) + "\n")
    run(["javac", "-Xlint:all", "-Werror", "Tables.java"], tmp)
    return run(["java", "-cp", ".", "Tables"], tmp)


def build_kotlin(tables, tmp):
    body = []
    for index, (_, _, text) in enumerate(tables):
        body.append(f"object T{index} {{\n{textwrap.indent(text, '    ')}}}")
    body.append("fun show(bytes: ByteArray) = println(bytes.joinToString(\"\") { String.format(\"%02x\", it.toInt() and 0xFF) })")
    body.append("fun main() {")
    body += [f"    show(T{index}.{name})" for index, (name, _, _) in enumerate(tables)] + ["}"]
    with open(os.path.join(tmp, "tables.kt"), "w") as f:
        f.write("\n".join(body) + "\n")
    run(["kotlinc", "-Werror", "tables.kt", "-include-runtime", "-d", "tables.jar"], tmp)
    return run(["java", "-jar", "tables.jar"], tmp)


def build_rust(tables, tmp):
    body = [text for _, _, text in tables]
    body.append("fn show(bytes: &[u8]) {\n    let line: String = bytes.iter().map(|b| format!(\"{:02x}\", b)).collect();\n"
                "    println!(\"{}\", line);\n}\nfn main() {")
    body += [f"    show({name});" for name, _, _ in tables] + ["}"]
    with open(os.path.join(tmp, "tables.rs"), "w") as f:
        f.write("\n".join(body) + "\n")
    run(["rustc", "--edition", "2021", "-D", "warnings", "-o", "tables", "tables.rs"], tmp)
    return run(["./tables"], tmp)


def build_go(tables, tmp):
    body = ["package main", "", "import \"fmt\"", ""]
    body += [text for _, _, text in tables]
    body.append("func main() {")
    body += [f"\tfmt.Printf(\"%x\\n\", {name})" for name, _, _ in tables] + ["}"]
    with open(os.path.join(tmp, "tables.go"), "w") as f:
        f.write("\n".join(body) + "\n")
    env = dict(os.environ, GOCACHE=os.path.join(tmp, "gocache"), GO111MODULE="off")
    run(["go", "build", "-o", "tables", "tables.go"], tmp, env=env)
    if run(["gofmt", "-l", "tables.go"], tmp).strip():
        raise RuntimeError("gofmt would lay the tables out otherwise:\n" + run(["gofmt", "-d", "tables.go"], tmp)[:3000])
    return run(["./tables"], tmp)


def build_python(tables, tmp):
    body = [text for _, _, text in tables]
    body += [f"print({name}.hex())" for name, _, _ in tables]
    with open(os.path.join(tmp, "tables.py"), "w") as f:
        f.write("\n".join(body) + "\n")
    return run([sys.executable, "-X", "dev", "-W", "error", "tables.py"], tmp)


def js_program(tables):
    body = [text for _, _, text in tables]
    body.append("function show(bytes: Uint8Array) {\n"
                "    console.log(Array.from(bytes, (b) => b.toString(16).padStart(2, \"0\")).join(\"\"));\n}")
    body += [f"show({name});" for name, _, _ in tables]
    return "\n".join(body) + "\n"


# node runs a file as a CommonJS module, inside a function; a browser's
# script runs at the top of the global scope, where undefined, NaN and
# Infinity cannot be declared again. The tables run so.
RUN_AS_SCRIPT = "require('vm').runInThisContext(require('fs').readFileSync('tables.js', 'utf8'), 'tables.js')"


def build_js(tables, tmp):
    with open(os.path.join(tmp, "tables.js"), "w") as f:
        f.write(js_program(tables).replace("bytes: Uint8Array", "bytes"))
    run(["node", "--check", "tables.js"], tmp)
    return run(["node", "-e", RUN_AS_SCRIPT], tmp)


def build_ts(tables, tmp):
    with open(os.path.join(tmp, "tables.ts"), "w") as f:
        f.write(js_program(tables))
    run(["tsc", "--strict", "--target", "es2020", "--lib", "es2020,dom", "tables.ts"], tmp)
    return run(["node", "-e", RUN_AS_SCRIPT], tmp)


def build_pascal(tables, tmp):
    # show comes first, so that a table named as a routine of the System
    # unit (write) does not hide it from show.
    body = ["program tables;", "{$mode delphi}"]
    body.append("procedure show(const bytes: array of Byte);\nconst\n  digits = '0123456789abcdef';\nvar\n"
                "  i: Integer;\nbegin\n  for i := 0 to High(bytes) do\n"
                "    Write(digits[bytes[i] shr 4 + 1], digits[bytes[i] and 15 + 1]);\n  WriteLn;\nend;\n")
    body += [text for _, _, text in tables]
    body.append("begin")
    body += [f"  show({name});" for name, _, _ in tables] + ["end."]
    with open(os.path.join(tmp, "tables.pas"), "w") as f:
        f.write("\n".join(body) + "\n")
    run(["fpc", "-Sew", "-otables", "tables.pas"], tmp)
    return run(["./tables"], tmp)


def build_lua(tables, tmp):
    body = ["local function show(bytes)\n    local line = {}\n"
            "    for i = 1, #bytes do line[i] = string.format(\"%02x\", bytes[i]) end\n"
            "    print(table.concat(line))\nend"]
    # Every table in a block of its own: a chunk holds at most 200 locals.
    body += [f"do\n{text}show({name})\nend" for name, _, text in tables]
    with open(os.path.join(tmp, "tables.lua"), "w") as f:
        f.write("\n".join(body) + "\n")
    return run(["lua5.4", "tables.lua"], tmp)


def build_asm(tables, tmp, nasm):
    # The C side names each symbol by an asm label of its own, as a table's
    # name may be a C keyword (do, int).
    asm, externs, calls = [], ["#include <stdio.h>"], []
    asm.append("section .rodata" if nasm else "    .section .rodata")
    for index, (name, case, text) in enumerate(tables):
        has_len = "--no-length" not in case.extra
        symbols = [name, f"{name}_end"] + ([f"{name}_lenq"] if has_len else [])
        for part, symbol in zip(("at", "end", "lenq"), symbols):
            asm.append(f"global {symbol}" if nasm else f"    .globl {symbol}")
            externs.append(f"extern const unsigned char {part}{index}[] __asm__(\"{symbol}\");")
        asm.append(text + f"{name}_end:")
        if has_len:
            asm.append(f"{name}_lenq: dq {name}_len" if nasm else f"{name}_lenq: .quad {name}_len")
            calls.append(f"    if (*(const unsigned long long *)lenq{index} != (size_t)(end{index} - at{index})) return 1;")
        calls.append(f"    show(at{index}, end{index});")
    source = "tables.asm" if nasm else "tables.s"
    with open(os.path.join(tmp, source), "w") as f:
        f.write("\n".join(asm) + "\n")
    main = externs + ["static void show(const unsigned char *from, const unsigned char *to)\n{\n"
                      "    while (from != to)\n        printf(\"%02x\", *from++);\n    printf(\"\\n\");\n}\n"
                      "int main(void)\n{"] + calls + ["    return 0;", "}"]
    with open(os.path.join(tmp, "main.c"), "w") as f:
        f.write("\n".join(main) + "\n")
    if nasm:
        run(["nasm", "-f", "elf64", "-w+all", "-Werror", "-o", "tables.o", source], tmp)
    else:
        run(["as", "--fatal-warnings", "-o", "tables.o", source], tmp)
    run(["gcc", "-no-pie", "-Wall", "-Werror", "-o", "tables", "main.c", "tables.o"], tmp)
    return run(["./tables"], tmp)


def build_nasm(tables, tmp):
    return build_asm(tables, tmp, nasm=True)


def build_gas(tables, tmp):
    return build_asm(tables, tmp, nasm=False)


def build_base64(tables, tmp):
    lines = []
    for _, case, text in tables:
        body = text.split("\n")
        if body[-1] != "":
            raise RuntimeError(f"{case.label}: no line end at the end")
        width = 4 * ((case.per_line or 57) // 3)
        for line in body[:-2]:
            if len(line) != width:
                raise RuntimeError(f"{case.label}: a line of {len(line)} characters, not {width}")
        path = os.path.join(tmp, "table.b64")
        with open(path, "w") as f:
            f.write(text)
        done = subprocess.run(["base64", "-d", path], capture_output=True)
        if done.returncode != 0:
            raise RuntimeError(f"{case.label}: base64 -d failed: {done.stderr.decode()}")
        lines.append(done.stdout.hex())
    return "\n".join(lines) + "\n"


# VB.NET and MASM: no compiler in Debian, so the text is read back by the
# grammar of the declaration the writer promises.
def parse_list(text, head, element, line_start, tail, value, comma_lines):
    lines = text.split("\n")
    if lines[-1] != "" or not re.fullmatch(head, lines[0]):
        raise RuntimeError(f"not a table head: {lines[0]!r}")
    body, out = lines[1:-1], bytearray()
    if tail:
        if body[-1] != tail:
            raise RuntimeError(f"not the table's end: {body[-1]!r}")
        body = body[:-1]
    elif body and re.fullmatch(r"\w+_len EQU \$ - \w+", body[-1]):
        body = body[:-1]
    item = re.compile(element)
    for index, line in enumerate(body):
        if not line.startswith(line_start):
            raise RuntimeError(f"line without {line_start!r}: {line!r}")
        last = index == len(body) - 1
        rest = line[len(line_start):]
        if comma_lines and not last:
            if not rest.endswith(","):
                raise RuntimeError(f"line without its comma: {line!r}")
            rest = rest[:-1]
        for piece in rest.split(", "):
            if not item.fullmatch(piece):
                raise RuntimeError(f"not an element: {piece!r} in {line!r}")
            out.append(value(piece))
    return bytes(out)


def build_vbnet(tables, tmp):
    out = []
    for name, _, text in tables:
        if text == f"Dim {name} As Byte() = {{}}\n":
            out.append("")
            continue
        data = parse_list(text, rf"Dim {name} As Byte\(\) = \{{", r"&H[0-9A-Fa-f]{2}|25[0-5]|2[0-4]\d|1?\d?\d", "    ", "}",
                          lambda p: int(p[2:], 16) if p.startswith("&H") else int(p), comma_lines=True)
        out.append(data.hex())
    return "\n".join(out) + "\n"


def build_masm(tables, tmp):
    out = []
    for name, case, text in tables:
        length = "" if "--no-length" in case.extra else f"{name}_len EQU $ - {name}\n"
        if text == f"{name} LABEL BYTE\n{length}":
            out.append("")
            continue
        if not text.endswith("\n" + length):
            raise RuntimeError(f"{case.label}: no length symbol at the end")
        data = parse_list(text, rf"{name} LABEL BYTE", r"0[0-9A-Fa-f]{2}h|25[0-5]|2[0-4]\d|1?\d?\d", "    db ", None,
                          lambda p: int(p[1:3], 16) if p.endswith("h") else int(p), comma_lines=False)
        out.append(data.hex())
    return "\n".join(out) + "\n"


LANGUAGES = {
    "c": build_c, "cpp-array": build_cpp_array, "csharp": build_csharp, "java": build_java,
    "kotlin": build_kotlin, "rust": build_rust, "go": build_go, "python": build_python, "js": build_js,
    "ts": build_ts, "pascal": build_pascal, "vbnet": build_vbnet, "nasm": build_nasm, "masm": build_masm,
    "gas": build_gas, "lua": build_lua, "cstring": build_cstring, "base64": build_base64,
}
# The languages that have no empty table: the writer refuses an empty input.
NO_EMPTY_TABLE = {"c"}


def check(language):
    """Returns a list of problems; empty when every case holds its bytes."""
    problems, tables = [], []
    for index, case in enumerate(cases()):
        if language in case.skip or (case.only and language not in case.only):
            continue
        if language == "base64" and case.per_line is not None and case.per_line % 3 != 0:
            continue
        # Base64 has no name to give.
        name = case.name or ("data" if language == "base64" else f"t{index}")
        text, error = table(language, case.data, case.args(name))
        if not case.data and language in NO_EMPTY_TABLE:
            if text is not None or "no empty" not in error:
                problems.append(f"{case.label}: expected a refusal, got {text!r} {error!r}")
            continue
        if text is None:
            problems.append(f"{case.label}: the writer failed: {error}")
            continue
        if language != "base64":
            back, error = read_back(text)
            if back != case.data:
                problems.append(f"{case.label}: the hex reader reads the table back as "
                                f"{'an error: ' + error if back is None else str(len(back)) + ' other bytes'}")
        tables.append((name, case, text))
    words = word_lists().get(language)
    if words:
        named, refused = name_tables(language, words)
        tables += named
        problems += refused
    with tempfile.TemporaryDirectory(dir=WORK) as tmp:
        try:
            lines = LANGUAGES[language](tables, tmp).split("\n")
        except RuntimeError as error:
            return problems + [str(error)]
    for index, (_, case, _) in enumerate(tables):
        got = lines[index] if index < len(lines) else "(no line)"
        expected = hex_line(case.data)
        if got != expected:
            differ = next((i for i in range(0, min(len(got), len(expected)), 2) if got[i:i + 2] != expected[i:i + 2]),
                          min(len(got), len(expected)))
            problems.append(f"{case.label}: the program holds {len(got) // 2} bytes, {len(case.data)} expected, "
                            f"first different at offset {differ // 2}")
    return problems


def main():
    global CONVERT, WORK
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    CONVERT = os.path.abspath(sys.argv[1])
    languages = sys.argv[2:] or list(LANGUAGES)
    failed = False
    with tempfile.TemporaryDirectory() as work:
        WORK = work
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            for language, problems in zip(languages, pool.map(check, languages)):
                print(f"{language:<10} {'ok' if not problems else 'FAILED'}", flush=True)
                for problem in problems:
                    print(f"    {problem}")
                failed |= bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
