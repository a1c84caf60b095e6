#!/usr/bin/env python3
"""Times hexquill-convert against `cut -c11-33 | xxd -r -p | xxd -i` on one dump.

Usage: cli_bench.py BUILD_DIR [LINES] [RUNS]

Generates a dump of LINES lines (default 1,000,000: 8 bytes a line with
address and ASCII columns, about 44 MB), then runs each of the four tables and
the shell pipeline RUNS times (default 5), output to /dev/null, and prints the
median wall time, the speed-up over the pipeline and the converter's peak
resident memory.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import bench_dump

GOALS = {"asm": 10, "cpp": 10, "delphi": 5, "vb": 5}


def timed(argv, shell=False):
    """Runs one command with output to /dev/null; returns (seconds, peak KiB)."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, stdout=null, shell=shell)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"failed ({proc.returncode}): {argv}")
    return elapsed, usage.ru_maxrss


def main():
    build, lines, runs = bench_dump.arguments(5)
    convert = bench_dump.converter(build)

    with tempfile.TemporaryDirectory() as tmp:
        dump = bench_dump.make_dump(build, lines, tmp)
        size = os.path.getsize(dump)
        print(f"dump: {lines} lines, {size / 1e6:.1f} MB; {runs} runs each, median wall time")

        pipeline = f"cut -c11-33 '{dump}' | xxd -r -p | xxd -i"
        # Rounds interleave the commands, so that load from elsewhere on the
        # machine falls on all of them alike.
        samples = {name: [] for name in ["pipeline", *GOALS]}
        for _ in range(runs):
            samples["pipeline"].append(timed(pipeline, shell=True))
            for table in GOALS:
                samples[table].append(timed([convert, "--to", table, dump]))

        base = statistics.median(s[0] for s in samples["pipeline"])
        print(f"{'cut | xxd -r -p | xxd -i':<28}{base:8.3f} s")
        failed = False
        for table, goal in GOALS.items():
            median = statistics.median(s[0] for s in samples[table])
            peak_mib = max(s[1] for s in samples[table]) / 1024
            ratio = base / median
            verdict = "ok" if ratio >= goal else f"BELOW GOAL {goal}x"
            failed |= ratio < goal
            print(f"{'hexquill-convert --to ' + table:<28}{median:8.3f} s  {ratio:6.1f}x faster"
                  f"  (goal {goal}x: {verdict})  peak {peak_mib:6.1f} MiB")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
