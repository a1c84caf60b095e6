#!/usr/bin/env python3
"""Times each of the four tables against cat of its own output through a pipe.

Usage: tables_bench.py BUILD_DIR [LINES] [RUNS] [TABLE...]

Makes a dump of LINES lines (default 1,000,000: 8 bytes a line with address
and ASCII columns, about 44 MB), writes each table of it to a file, then runs
    hexquill-convert --to TABLE DUMP | cat > /dev/null
and, as the yardstick (emitting the same bytes through the same pipe),
    cat TABLE_FILE | cat > /dev/null
in turn, RUNS times each (default 21). Each pair gives a ratio of the
pipelines' CPU time (user + system of every process in them) and one of their
wall time; the medians of those ratios are printed (goal: at most 2x), with
the median times and the converter's peak resident memory. All four tables
unless some are named.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import bench_dump

GOAL = 2.0


def run(command):
    """Runs a shell pipeline; returns (wall seconds, CPU seconds of it all)."""
    start = time.perf_counter()
    proc = subprocess.Popen(["sh", "-c", command])
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {command}")
    return wall, usage.ru_utime + usage.ru_stime


def peak_kib(argv):
    done = subprocess.run(["/usr/bin/time", "-f", "%M", *argv], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, check=True)
    return int(done.stderr.strip().splitlines()[-1])


def main():
    build, lines, runs = bench_dump.arguments(21)
    tables = sys.argv[4:] or ["asm", "cpp", "delphi", "vb"]
    convert = bench_dump.converter(build)

    with tempfile.TemporaryDirectory() as tmp:
        dump = bench_dump.make_dump(build, lines, tmp)
        print(f"dump: {lines} lines, {os.path.getsize(dump) / 1e6:.1f} MB; {runs} pairs each, medians")
        print(f"{'--to':<8}{'table':>10}{'convert':>10}{'cat':>9}{'CPU ratio':>11}{'wall ratio':>12}  peak")
        failed = False
        for table in tables:
            output = os.path.join(tmp, "table." + table)
            with open(output, "wb") as out:
                subprocess.run([convert, "--to", table, dump], stdout=out, check=True)
            ours = f"'{convert}' --to {table} '{dump}' | cat > /dev/null"
            yardstick = f"cat '{output}' | cat > /dev/null"
            pairs = [(run(ours), run(yardstick)) for _ in range(runs)]
            cpu_ratio = statistics.median(a[1] / b[1] for a, b in pairs if b[1] > 0)
            wall_ratio = statistics.median(a[0] / b[0] for a, b in pairs)
            cpu = statistics.median(a[1] for a, _ in pairs)
            floor = statistics.median(b[1] for _, b in pairs)
            peak = peak_kib([convert, "--to", table, dump]) / 1024
            verdict = "ok" if cpu_ratio <= GOAL else "OVER GOAL"
            failed |= cpu_ratio > GOAL
            print(f"{table:<8}{os.path.getsize(output) / 1e6:8.1f}MB{cpu:9.3f}s{floor:8.3f}s{cpu_ratio:10.2f}x"
                  f"{wall_ratio:11.2f}x  {peak:5.1f} MiB  {verdict}", flush=True)
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
