#!/usr/bin/env python3
"""Times every dump reader of hexquill-convert against `xxd -r`.

Usage: readers_bench.py BUILD_DIR [LINES] [RUNS] [--before OTHER_BUILD_DIR]

For each format, writes a dump of LINES lines (default 1,000,000) of random
bytes in that format (with the real tool where it is installed and fast: xxd,
hexdump, od; in the tool's layout otherwise), checks once that the bytes come
back, then runs RUNS rounds (default 5) in which `hexquill-convert --from
FORMAT --to bin`, `--from auto`, the same with OTHER_BUILD_DIR's converter when
given, and `xxd -r` on an xxd dump of the same bytes each run once in turn,
output to /dev/null. The machine may be shared, so it prints the median CPU
time (user + system) and user time of each, the speed-up over `xxd -r` in CPU
time, what auto costs over the name, and the peak resident memory.
"""
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

GOAL_SPEEDUP = 10


def timed(argv, stdout=None):
    """Runs a command under /usr/bin/time; returns (wall seconds, CPU seconds, peak KiB, user seconds)."""
    out = stdout if stdout is not None else open(os.devnull, "wb")
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        proc = subprocess.Popen(["/usr/bin/time", "-o", report.name, "-f", "%M"] + argv, stdout=out)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
        peak = int(report.read().split()[-1])
    if stdout is None:
        out.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {argv}")
    return elapsed, usage.ru_utime + usage.ru_stime, peak, usage.ru_utime


def medians(results):
    """(wall, CPU, peak) results -> median wall, median CPU, largest peak."""
    return (statistics.median(r[0] for r in results), statistics.median(r[1] for r in results),
            max(r[2] for r in results))


def printable(b):
    return "".join(chr(c) if 32 <= c < 127 else "." for c in b)


def write_lines(path, data, per_line, line_of, head="", tail=""):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(head)
        chunk = []
        for at in range(0, len(data), per_line):
            chunk.append(line_of(at, data[at:at + per_line]))
            if len(chunk) >= 65536:
                f.write("\n".join(chunk) + "\n")
                chunk = []
        if chunk:
            f.write("\n".join(chunk) + "\n")
        f.write(tail)


def spaced(b):
    return " ".join(f"{c:02x}" for c in b)


def le_words(b, size):
    return [int.from_bytes(b[i:i + size], "little") for i in range(0, len(b), size)]


def trivo(at, b):
    return f"{0x401000 + at:08X}  {spaced(b).upper():<23}  {printable(b)}"


def windbg(at, b):
    return f"{at:08x}  {spaced(b[:8])}-{spaced(b[8:])}  {printable(b)}"


def gdb(at, b):
    return f"0x{0x4020 + at:x} <data+{at}>:\t" + "\t".join(f"0x{c:02x}" for c in b)


def lldb(at, b):
    return f"0x{0x555555558020 + at:012x}: {spaced(b)}  {printable(b)}"


def r2(at, b):
    hx = b.hex()
    return f"0x{at:08x}  " + " ".join(hx[i:i + 4] for i in range(0, len(hx), 4)) + f"  {printable(b)}"


def wireshark(at, b):
    return f"{at:08x}  {spaced(b)}   {printable(b)}"


def pwntools(at, b):
    groups = "  ".join(spaced(b[i:i + 4]) for i in range(0, 16, 4))
    chars = "".join(chr(c) if 32 <= c < 127 else "\u00b7" for c in b)
    return f"{at:08x}  {groups}  \u2502" + "\u2502".join(chars[i:i + 4] for i in range(0, 16, 4)) + "\u2502"


def upper_spaced(at, b):
    return " ".join(f"{c:02X}" for c in b)


def tekhex(at, b):
    body = f"8{at:08X}" + b.hex().upper()
    length = f"{len(body) + 5:02X}"
    total = sum(int(c, 16) for c in length + "6" + body)
    return f"%{length}6{total % 256:02X}{body}"


# Memory images: the lines of bytes and what comes before and after them.
IMAGES = {
    "titxt": (upper_spaced, "@0000\n", "q\n"),
    "verilog": (upper_spaced, "@00000000\n", ""),  # objcopy -O verilog
    "tekhex": (tekhex, "", ""),
    "coe": (upper_spaced, "memory_initialization_radix = 16;\nmemory_initialization_vector =\n", ";\n"),
}
def latin1(b):
    return "".join(chr(c) if 32 <= c < 127 or c >= 0xA1 else "." for c in b)


def x64dbg(at, b):
    return f"{0x7FF6A1B20000 + at:016X}  {spaced(b).upper():<47}  {latin1(b)}"


def format_hex(at, b):
    return f"{at:016X} {spaced(b).upper():<47} {latin1(b)}"


def ida(at, b):
    return f".text:{0x401000 + at:08X}  {spaced(b[:8]).upper()}  {spaced(b[8:]).upper()}  {latin1(b)}"
def r2pc(at, b):
    return f"wx {b.hex()};s+{len(b)}"


def main():
    args = sys.argv[1:]
    before = None
    if "--before" in args:
        at = args.index("--before")
        before = os.path.join(args[at + 1], "src", "app", "hexquill-convert")
        del args[at:at + 2]
    build = args[0] if args else "build"
    lines = int(args[1]) if len(args) > 1 else 1_000_000
    runs = int(args[2]) if len(args) > 2 else 5
    convert = os.path.join(build, "src", "app", "hexquill-convert")
    with tempfile.TemporaryDirectory() as tmp:
        data16 = os.urandom(16 * lines)
        data8 = data16[: 8 * lines]
        bins = {}
        for name, data in (("16", data16), ("8", data8)):
            bins[name] = os.path.join(tmp, f"bytes{name}.bin")
            with open(bins[name], "wb") as f:
                f.write(data)

        def tool(argv, path):
            with open(path, "wb") as out:
                subprocess.run(argv, stdout=out, check=True)

        dumps = []  # (format, dump path, bytes path)
        options = {}  # dump path: the options its reading needs
        for fmt, argv in (("xxd", ["xxd"]), ("hexdump", ["hexdump", "-C"]), ("od", ["od", "-A", "x", "-t", "x1z"])):
            path = os.path.join(tmp, fmt + ".txt")
            tool(argv + [bins["16"]], path)
            dumps.append((fmt, path, bins["16"]))
        path = os.path.join(tmp, "hex.txt")
        with open(path, "w") as f:  # 32 bytes a line, as xxd -p writes 30
            f.write("\n".join(data16[i:i + 16].hex() for i in range(0, len(data16), 16)) + "\n")
        dumps.append(("hex", path, bins["16"]))
        # tcpdump -XX of the bytes as Ethernet frames of 1500 bytes.
        capture = os.path.join(tmp, "capture.pcap")
        with open(capture, "wb") as f:
            f.write(struct.pack("<IHHiIII", 0xA1B2C3D4, 2, 4, 0, 0, 262144, 1))
            for n, at in enumerate(range(0, len(data16), 1500)):
                frame = data16[at:at + 1500]
                f.write(struct.pack("<IIII", n, 0, len(frame), len(frame)) + frame)
        path = os.path.join(tmp, "tcpdump.txt")
        with open(path, "wb") as out:
            subprocess.run(["tcpdump", "-r", capture, "-XX"], stdout=out, stderr=subprocess.DEVNULL, check=True)
        dumps.append(("tcpdump", path, bins["16"]))
        path = os.path.join(tmp, "hexyl.txt")
        tool(["hexyl", "--color", "never", bins["16"]], path)
        dumps.append(("hexyl", path, bins["16"]))
        # hexdump -x: words in this machine's order, which --endian tells.
        path = os.path.join(tmp, "hexdump-x.txt")
        tool(["hexdump", "-x", bins["16"]], path)
        dumps.append(("hexdump", path, bins["16"]))
        options[path] = ["--endian", sys.byteorder]
        for fmt, per_line, line_of, key in (("trivo", 8, trivo, "8"), ("windbg", 16, windbg, "16"), ("gdb", 8, gdb, "8"),
                                            ("lldb", 16, lldb, "16"), ("r2", 16, r2, "16"),
                                            ("wireshark", 16, wireshark, "16"), ("pwntools", 16, pwntools, "16"),
                                            ("x64dbg", 16, x64dbg, "16"), ("format-hex", 16, format_hex, "16"),
                                            ("ida", 16, ida, "16")):
            path = os.path.join(tmp, fmt + ".txt")
            write_lines(path, data16 if key == "16" else data8, per_line, line_of)
            dumps.append((fmt, path, bins[key]))
        for fmt, (line_of, head, tail) in IMAGES.items():
            path = os.path.join(tmp, fmt + ".txt")
            write_lines(path, data16, 16, line_of, head, tail)
            dumps.append((fmt, path, bins["16"]))

        section = os.path.join(tmp, "section.o")
        subprocess.run(["objcopy", "-I", "binary", "-O", "elf64-x86-64", bins["16"], section], check=True)
        path = os.path.join(tmp, "objdump.txt")
        tool(["objdump", "-s", section], path)
        dumps.append(("objdump", path, bins["16"]))
                                            ("r2pc", 16, r2pc, "16")):
            path = os.path.join(tmp, fmt + ".txt")
            write_lines(path, data16 if key == "16" else data8, per_line, line_of)
            dumps.append((fmt, path, bins[key]))
        with open(os.path.join(tmp, "r2pc.txt"), "a") as f:  # radare2's pc* ends with its length
            f.write(f"s-{len(data16)}\n")

        xxd_dumps = {}
        for key in ("16", "8"):
            xxd_dumps[bins[key]] = os.path.join(tmp, f"xxd{key}.txt")
            tool(["xxd", bins[key]], xxd_dumps[bins[key]])

        print(f"{lines:,} lines per dump, {runs} interleaved rounds, output to /dev/null; "
              "median CPU time (user + system), user time in brackets")
        print(f"{'format':<10} {'MB':>4} {'--from NAME':>16} {'--from auto':>16} {'auto cost':>9} "
              + (f"{'before':>16} " if before else "") + f"{'xxd -r':>16} {'speed-up':>8} {'max RSS':>9}")
        for fmt, path, expected in dumps:
            check = os.path.join(tmp, "check.bin")
            with open(check, "wb") as out:
                timed([convert, "--from", fmt, *options.get(path, []), "--to", "bin", path], stdout=out)
            with open(check, "rb") as a, open(expected, "rb") as b:
                if a.read() != b.read():
                    sys.exit(f"{fmt}: the bytes do not come back")
            commands = {"named": [convert, "--from", fmt, *options.get(path, []), "--to", "bin", path],
                        "auto": [convert, *options.get(path, []), "--to", "bin", path],
                        "xxd": ["xxd", "-r", xxd_dumps[expected]]}
            if before:
                commands["before"] = [before, "--from", fmt, *options.get(path, []), "--to", "bin", path]
            results = {name: [] for name in commands}
            for _ in range(runs):
                for name, argv in commands.items():
                    results[name].append(timed(argv))
            cpu = {name: medians(r)[1] for name, r in results.items()}
            user = {name: statistics.median(x[3] for x in r) for name, r in results.items()}
            cost = (cpu["auto"] / cpu["named"] - 1) * 100
            size = os.path.getsize(path) / 1e6
            peak = max(medians(results["named"])[2], medians(results["auto"])[2])

            def shown(name):
                return f"{cpu[name]:.3f}s ({user[name]:.3f}s)"
            print(f"{fmt:<10} {size:4.0f} {shown('named'):>16} {shown('auto'):>16} {cost:8.1f}% "
                  + (f"{shown('before'):>16} " if before else "")
                  + f"{shown('xxd'):>16} {cpu['xxd'] / cpu['named']:7.1f}x {peak / 1024:6.1f} MiB")
        print(f"goal: at least {GOAL_SPEEDUP}x faster than xxd -r in CPU time, auto within 10% of the name, flat memory")


if __name__ == "__main__":
    main()
