"""What the converter benchmarks share: their arguments and the dump they time."""
import os
import subprocess
import sys


def arguments(default_runs):
    """BUILD_DIR [LINES] [RUNS] from the command line, with their defaults."""
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else default_runs
    return build, lines, runs


def converter(build):
    return os.path.join(build, "src", "app", "hexquill-convert")


def make_dump(build, lines, folder):
    """Writes a dump of lines lines (8 bytes each) into folder; returns its path."""
    dump = os.path.join(folder, "dump.txt")
    with open(dump, "wb") as out:
        subprocess.run([os.path.join(build, "bench", "make_dump"), str(lines)], stdout=out, check=True)
    return dump
