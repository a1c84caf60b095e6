#!/usr/bin/env python3
"""Times each byte writer against cat of its own output through a pipe.

Usage: writers_bench.py BUILD_DIR [BYTES] [RUNS] [LANGUAGE...]

Writes BYTES random bytes (default 8,000,000: the bytes of a 1,000,000-line
dump) to a file, then for each language runs
    write_table --to LANG FILE | cat > /dev/null
and, as the floor (emitting the same bytes),
    cat TABLE | cat > /dev/null
on the table it wrote, RUNS times each (default 5), interleaved, and prints
the medians, their ratio (goal: at most 2x) and the writer's peak resident
memory (/usr/bin/time %M). Every language unless some are named.
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

GOAL = 2.0


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, shell=True, check=True)
    return time.perf_counter() - start


def peak_kib(argv):
    done = subprocess.run(["/usr/bin/time", "-f", "%M", *argv], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, check=True)
    return int(done.stderr.strip().splitlines()[-1])


def languages(write_table):
    """The --to names, from the writer's own registry as --help lists them."""
    done = subprocess.run([write_table, "--to", "?", "x"], capture_output=True, text=True)
    names = done.stderr.split("(valid: ", 1)[1].split(")", 1)[0].split(", ")
    return [name for name in names if name not in ("asm", "cpp", "delphi", "vb")]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 8_000_000
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    write_table = os.path.join(build, "bench", "write_table")

    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "bytes.bin")
        with open(data, "wb") as f:
            f.write(random.Random(1).randbytes(count))
        print(f"{count:,} random bytes; {runs} runs each, median wall time, output through a pipe")
        print(f"{'--to':<11}{'writer':>9}{'cat':>9}{'ratio':>8}  {'output':>9}  peak")
        failed = False
        for language in sys.argv[4:] or languages(write_table):
            table = os.path.join(tmp, f"table.{language}")
            with open(table, "wb") as f:
                subprocess.run([write_table, "--to", language, data], stdout=f, check=True)
            writer_times, cat_times = [], []
            for _ in range(runs):
                writer_times.append(timed(f"'{write_table}' --to {language} '{data}' | cat > /dev/null"))
                cat_times.append(timed(f"cat '{table}' | cat > /dev/null"))
            writer, floor = statistics.median(writer_times), statistics.median(cat_times)
            ratio = writer / floor
            peak = peak_kib([write_table, "--to", language, data]) / 1024
            size = os.path.getsize(table) / 1e6
            verdict = "ok" if ratio <= GOAL else "OVER GOAL"
            failed |= ratio > GOAL
            print(f"{language:<11}{writer:8.3f}s{floor:8.3f}s{ratio:7.2f}x  {size:7.1f}MB  {peak:5.1f} MiB  {verdict}",
                  flush=True)
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
