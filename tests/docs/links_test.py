#!/usr/bin/env python3
"""Checks the links of the project's Markdown pages.

Every relative link and image in README.md and docs/*.md must point at a file
or folder that exists, and every #anchor at a heading of the page it names,
spelt the way GitHub spells a heading's anchor. Web and mail links are left
alone. Prints one line per broken link (FILE:LINE: target: reason) and exits
with 1 if there is any.

Usage: links_test.py CHECKOUT [PAGE...]   (pages relative to CHECKOUT; by
default README.md and docs/*.md)
"""
import re
import sys
from pathlib import Path

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^()\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")


def prose_lines(text):
    """The lines outside fenced code, with their numbers."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line


def anchor_of(heading):
    """GitHub's anchor for a heading's text."""
    text = CODE_SPAN.sub(lambda m: m.group(2), heading)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = text.lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(page, cache={}):
    if page not in cache:
        found = set()
        counts = {}
        for _, line in prose_lines(page.read_text(encoding="utf-8")):
            match = HEADING.match(line)
            if match:
                base = anchor_of(match.group(2))
                n = counts.get(base, 0)
                counts[base] = n + 1
                found.add(base if n == 0 else f"{base}-{n}")
        cache[page] = found
    return cache[page]


def broken_links(root, page):
    for number, line in prose_lines(page.read_text(encoding="utf-8")):
        for target in LINK.findall(CODE_SPAN.sub("", line)):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
                continue
            path, _, anchor = target.partition("#")
            where = (page.parent / path).resolve() if path else page
            reason = None
            if path and root.resolve() not in [where, *where.parents]:
                reason = "leaves the checkout"
            elif not where.exists():
                reason = "no such file"
            elif anchor and where.suffix == ".md" and anchor not in anchors(where):
                reason = "no such heading"
            if reason:
                yield f"{page.relative_to(root)}:{number}: {target}: {reason}"


def main(argv):
    root = Path(argv[1])
    names = argv[2:] or ["README.md"] + sorted(
        str(p.relative_to(root)) for p in (root / "docs").glob("*.md"))
    failures = [line for name in names for line in broken_links(root, root / name)]
    for line in failures:
        print(line)
    print(f"{len(names)} pages checked, {len(failures)} broken links")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
