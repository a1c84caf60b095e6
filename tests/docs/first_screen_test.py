#!/usr/bin/env python3
"""Checks that the README's first screen names every input format and output.

The names are the converter's own: every word of `--help` that `--from` or
`--to` takes (the converter refuses any other with a usage error, exit 2).
Each must stand as a code span (`xxd`) in the README's first 25 lines.

Usage: first_screen_test.py HEXQUILL_CONVERT README.md
"""
import re
import subprocess
import sys

FIRST_SCREEN = 25


def takes(converter, option, word):
    other = ["--to", "bin"] if option == "--from" else ["--from", "hex"]
    run = subprocess.run([converter, option, word, *other], input=b"",
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return run.returncode != 2


def main(converter, readme):
    help_text = subprocess.run([converter, "--help"], capture_output=True,
                               text=True, check=True).stdout
    words = sorted(set(re.findall(r"[a-z][a-z0-9-]*", help_text)))
    formats = [w for w in words if w != "auto" and takes(converter, "--from", w)]
    outputs = [w for w in words if takes(converter, "--to", w)]
    with open(readme, encoding="utf-8") as f:
        screen = "".join(f.readlines()[:FIRST_SCREEN])
    spans = set(re.findall(r"`([^`]+)`", screen))
    missing = [f"--from {w}" for w in formats if w not in spans]
    missing += [f"--to {w}" for w in outputs if w not in spans]
    for name in missing:
        print(f"{readme}: the first {FIRST_SCREEN} lines do not name {name}")
    print(f"{len(formats)} formats and {len(outputs)} outputs, {len(missing)} not named")
    return 1 if missing or not formats or not outputs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
