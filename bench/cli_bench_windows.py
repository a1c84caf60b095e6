#!/usr/bin/env python3
"""Times hexquill-convert.exe under Wine against the Linux hexquill-convert.

Usage: cli_bench_windows.py LINUX_BUILD_DIR WINDOWS_BUILD_DIR [LINES] [RUNS]

Generates a dump of LINES lines (default 1,000,000, about 44 MB) with the
Linux build's make_dump, then runs, in interleaved rounds (RUNS, default 5),
for each table: the Linux binary and the Windows one, both with --eol lf so
that they write the same bytes, and the Windows one with its default CR LF
line ends; output to /dev/null. Before each conversion it times `--version`,
the cost of starting a process (large under Wine), and prints the times with
and without it (the median of the differences). Wine runs in the Windows
build's own prefix, with its server kept running for the whole benchmark.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TABLES = ["asm", "cpp", "delphi", "vb"]
GOAL = 1.5  # Windows under Wine at most this many times the Linux time


def timed(argv, env=None):
    """Runs one command with output to /dev/null; returns seconds."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        subprocess.run(argv, stdout=null, env=env, check=True)
        return time.perf_counter() - start


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    linux_build, windows_build = sys.argv[1], sys.argv[2]
    lines = int(sys.argv[3]) if len(sys.argv) > 3 else 1_000_000
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    linux = os.path.join(linux_build, "src", "app", "hexquill-convert")
    windows = os.path.join(windows_build, "src", "app", "hexquill-convert.exe")
    make_dump = os.path.join(linux_build, "bench", "make_dump")
    wine = shutil.which("wine64") or shutil.which("wine")
    if not wine:
        sys.exit("no wine on PATH")

    env = dict(os.environ,
               WINEPREFIX=os.path.abspath(os.path.join(windows_build, "wineprefix")),
               WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("DISPLAY", None)
    subprocess.run([wine, "wineboot", "--init"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    server = subprocess.Popen(["wineserver", "--persistent"], env=env)

    try:
        with tempfile.TemporaryDirectory() as tmp:
            dump = os.path.join(tmp, "dump.txt")
            with open(dump, "wb") as out:
                subprocess.run([make_dump, str(lines)], stdout=out, check=True)
            windows_dump = subprocess.run([wine, "winepath", "-w", dump], env=env, check=True,
                                          capture_output=True, text=True).stdout.strip()
            size = os.path.getsize(dump)
            print(f"dump: {lines} lines, {size / 1e6:.1f} MB; {runs} runs each, median wall time")

            linux_start = [linux, "--version"]
            wine_start = [wine, windows, "--version"]
            samples = {}

            def sample(key, seconds):
                samples.setdefault(key, []).append(seconds)

            # Rounds interleave the commands, so that load from elsewhere on
            # the machine falls on all of them alike. The start of a process
            # is timed right before each conversion and taken off it, pair by
            # pair.
            for _ in range(runs):
                for table in TABLES:
                    start = timed(linux_start)
                    total = timed([linux, "--to", table, "--eol", "lf", dump])
                    sample((table, "linux"), total)
                    sample((table, "linux net"), total - start)
                    for line_end in ("lf", "crlf"):
                        start = timed(wine_start, env)
                        total = timed([wine, windows, "--to", table, "--eol", line_end, windows_dump], env)
                        sample((table, line_end), total)
                        sample((table, line_end + " net"), total - start)
                        sample("wine start", start)
                    sample("linux start", timed(linux_start))
    finally:
        subprocess.run(["wineserver", "--kill"], env=env)
        server.wait()

    median = {key: statistics.median(values) for key, values in samples.items()}
    print(f"starting the process (--version): Linux {median['linux start']:.3f} s, "
          f"Wine {median['wine start']:.3f} s")
    print(f"{'':<8}{'':>9}{'':>10}{'':>7}{'less start:':>12}{'':>12}{'':>7}")
    print(f"{'table':<8}{'Linux':>9}{'Wine LF':>10}{'ratio':>7}{'Linux':>12}{'Wine LF':>12}{'ratio':>7}"
          f"{'Wine CRLF':>11}{'less start':>12}")
    failed = False
    for table in TABLES:
        on_linux, net_linux = median[(table, "linux")], median[(table, "linux net")]
        lf, net_lf = median[(table, "lf")], median[(table, "lf net")]
        crlf, net_crlf = median[(table, "crlf")], median[(table, "crlf net")]
        net_ratio = net_lf / net_linux
        failed |= net_ratio > GOAL
        print(f"{table:<8}{on_linux:8.3f}s{lf:9.3f}s{lf / on_linux:6.1f}x{net_linux:11.3f}s{net_lf:11.3f}s"
              f"{net_ratio:6.1f}x"
              f"{crlf:10.3f}s{net_crlf:11.3f}s")
    print(f"goal: Wine at most {GOAL}x the Linux time, less the start of the process: "
          + ("BELOW GOAL" if failed else "ok"))
    return 1 if failed else 0

if __name__ == "__main__":
    sys.exit(main())
