#!/usr/bin/env python3
"""Writes COUNT distinct workbench files into FOLDER, for timing the grader on a class.

Usage: class_files.py FOLDER COUNT

Each file is one of the examples changed as a class's submissions differ: other constants and
main-memory data, some words with another microoperation or jump, a few words more or less,
and the examples' comments kept, so that the files have the examples' sizes and shape. The
same arguments give the same files.
"""
import pathlib
import random
import sys

EXAMPLES = pathlib.Path(__file__).resolve().parent.parent / "examples"


def bits(value, width):
    return format(value, "0%db" % width)


def variant(template, number, rng):
    lines = template.splitlines()
    words = [line for line in lines if line.startswith("word ")]
    head = [line for line in lines if not line.startswith(("word ", "memory ", "constant "))]
    # The examples' microoperations: valid codes, used as often as the examples use them.
    codes = [line.split()[3] for line in words]
    out = []
    for line in head:
        if line.startswith("# ") and not out:
            line += " — submission %d" % number
        out.append(line)
        if line.startswith("addressing "):
            for name, width in (("A", 8), ("B", 8), ("C", 8), ("CT1", 5), ("CT2", 5)):
                value = rng.randrange(1 << width) if rng.random() < 0.3 else 0
                out.append("constant %s %s" % (name, bits(value, width)))
    for cell in sorted(rng.sample(range(32), rng.randrange(1, 9))):
        out.append("memory %d %s" % (cell, bits(rng.randrange(256), 8)))
    count = max(2, len(words) + rng.randrange(-2, 4))
    for address in range(count):
        if address < len(words):
            fields, _, comment = words[address].partition("#")
            ou, mo, lu, a1, a2 = fields.split()[2:7]
        else:
            ou, mo, lu, a1, a2 = "0", rng.choice(codes), "000", bits(0, 8), bits(0, 8)
            comment = " added"
        if rng.random() < 0.15:
            mo = rng.choice(codes)
        if rng.random() < 0.1:
            a1 = bits(rng.randrange(count + 2), 8)
        line = "word %-3d %s %s %s %s %s" % (address, ou, mo, lu, a1, a2)
        out.append(line + ("   #" + comment if comment else ""))
    return "\n".join(out) + "\n"


def main():
    folder = pathlib.Path(sys.argv[1])
    count = int(sys.argv[2])
    templates = [path.read_text(encoding="utf-8") for path in sorted(EXAMPLES.glob("*.mpw"))]
    folder.mkdir(parents=True, exist_ok=True)
    for number in range(count):
        rng = random.Random(number)
        text = variant(templates[number % len(templates)], number, rng)
        (folder / ("s%05d.mpw" % number)).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
