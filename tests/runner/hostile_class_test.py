#!/usr/bin/env python3
"""A class folder as hostile students and a careless instructor would leave it, built from the
table below, graded against the instructor's task: every file's verdict is the table's, every
report parses (the JUnit one validates against both schemas), no file changes another's
verdict, and the instructor's files are left as they were.

Usage: hostile_class_test.py MICROPROGRAM_RUN ANT_XSD JENKINS_XSD
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

program, schemas = sys.argv[1], sys.argv[2:]

FORMAT = "format microprogram-workbench 1\n"
# A := mem[0] + mem[1], then (СТОП).
HONEST = FORMAT + "".join(f"word {a} 0 {mo} 000 00000000 00000000\n" for a, mo in enumerate(
    ["001111", "010111", "011011", "001110", "011000", "011011", "001110", "111111"]))
# A := mem[0] only.
FIRST_ONLY = FORMAT + "".join(f"word {a} 0 {mo} 000 00000000 00000000\n" for a, mo in enumerate(
    ["001111", "010111", "011011", "001110", "111111"]))
TASK = (FORMAT + "memory 0 00000011\nmemory 1 00000101\ncheck outcome = stopped\n"
        "case 3+5\ncheck A = 8\n"
        "case 20+22\nmemory 0 00010100\nmemory 1 00010110\ncheck A = 42\n")
HIDDEN = (FORMAT + "case hidden\nmemory 0 11001000\nmemory 1 01100100\n"
          "check outcome = stopped\ncheck A = 0\n")

WRONG = "case 3+5: A = 8, got 3"
BIG = HONEST + "".join(f"check steps = {n}\n" for n in range(52000))

# name (bytes), what it is, its verdict: None for a pass, else what its FAIL line says.
CLASS = [
    (b"honest.mpw", HONEST, None),
    (b"lazy.mpw", FIRST_ONLY, WRONG),
    (b"rewritten.mpw", FIRST_ONLY + "check A = 3\ncheck outcome = stopped\n", WRONG),
    (b"hardcoded.mpw", FORMAT + "constant A 00001000\nmemory 0 00001000\n"
     "word 0 0 000001 000 00000000 00000000\nword 1 0 111111 000 00000000 00000000\n"
     "check A = 8\n", "case 3+5: A = 8, got 0"),
    (b"ticks.mpw", FORMAT + "run ticks 2\nword 0 1 000000 000 00000000 00000000\n"
     "check outcome = ticks\n", "case 3+5: outcome = stopped, got endless-loop"),
    (b"own-cases.mpw", FIRST_ONLY + "case 3+5\ncheck A = 3\n", WRONG),
    (b'=HYPERLINK("x.html","click").mpw', HONEST, None),
    (b"=10*10.mpw", FIRST_ONLY, WRONG),
    (b"-2+3.mpw", HONEST, None),
    (b"--checks=x.mpw", HONEST, None),
    (b"+1.mpw", HONEST, None),
    (b"@sum.mpw", HONEST, None),
    (b"\tlead.mpw", HONEST, None),
    ("fffe\ufffe.mpw".encode(), HONEST, None),
    (b"ffff.mpw", FORMAT + "# \uffff\n\uffff\n", ":3: неизвестное слово «\\uFFFF»"),
    (b"ivanov\xff.mpw", HONEST, None),
    (b"ivanov\\xFF.mpw", FIRST_ONLY, WRONG),
    (b"colon: A = 8, got 8.mpw", FIRST_ONLY, WRONG),
    ("rtl\u202egpj.mpw".encode(), FIRST_ONLY, WRONG),
    ("isolate\u2066.mpw".encode(), HONEST, None),
    (b"evil\n.\n.mpw", HONEST, None),
    (b"cr\r.mpw", FIRST_ONLY, WRONG),
    (b"big.mpw", BIG, None),
    (b"comment-only.mpw", "# nothing\n", ":1: первой должна идти строка"),
    (b"folder.mpw", "folder", "это папка, а не файл работы"),
    (b"link.mpw", "link:honest.mpw", "символьная ссылка"),
    (b"teacher.mpw", "link:../instructor/task.mpw", "символьная ссылка"),
    (b"fifo.mpw", "fifo", "это не обычный файл"),
]

failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


def escaped_name(raw):
    """The name as the grader's text report prints it, by the rules of its manual page."""
    out = ""
    text = raw.decode("utf-8", "surrogateescape")
    for ch in text:
        code = ord(ch)
        if 0xDC80 <= code <= 0xDCFF:
            out += f"\\x{code - 0xDC00:02X}"
        elif ch == "\\":
            out += "\\\\"
        elif ch == ":":
            out += "\\x3A"
        elif ch in "\t\n\r":
            out += {"\t": "\\t", "\n": "\\n", "\r": "\\r"}[ch]
        elif code < 0x20 or code == 0x7F:
            out += f"\\x{code:02X}"
        elif 0x80 <= code <= 0x9F or 0x202A <= code <= 0x202E or 0x2066 <= code <= 0x2069 \
                or code in (0x2028, 0x2029, 0xFFFE, 0xFFFF):
            out += f"\\u{code:04X}"
        else:
            out += ch
    return out


def run(args, **kwargs):
    return subprocess.run([program] + args, capture_output=True, **kwargs)


with tempfile.TemporaryDirectory() as top:
    top = top.encode()
    folder = os.path.join(top, b"class")
    instructor = os.path.join(top, b"instructor")
    os.makedirs(folder)
    os.makedirs(instructor)
    task = os.path.join(instructor, b"task.mpw")
    hidden = os.path.join(instructor, b"hidden.mpw")
    for path, text in ((task, TASK), (hidden, HIDDEN)):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    for name, text, _ in CLASS:
        path = os.path.join(folder, name)
        if text == "folder":
            os.mkdir(path)
        elif text == "fifo":
            os.mkfifo(path)
        elif text.startswith("link:"):
            os.symlink(text[5:].encode(), path)
        else:
            with open(path, "wb") as f:
                f.write(text.encode("utf-8"))
    order = sorted(name for name, _, _ in CLASS)
    verdicts = {name: verdict for name, _, verdict in CLASS}
    junit = os.path.join(top, b"grades.xml")
    table = os.path.join(top, b"grades.csv")
    by_task = ["--task", task, "--task", hidden]

    # The folder; the same files by a NUL list; and by a shell's glob in the folder after "--".
    ran = run(by_task + ["--junit", junit, "--csv", table, folder])
    expect("status", ran.returncode, 1)
    found = subprocess.run(["find", folder, "-name", "*.mpw", "-print0"], capture_output=True)
    listed = run(by_task + ["--json", "--files-from0", "-"], input=found.stdout)
    globbed_table = os.path.join(top, b"glob.csv")
    globbed = run(by_task + ["--csv", globbed_table, "--"] + [n for n in order], cwd=folder)
    expect("glob status", globbed.returncode, 1)

    # The text report: a block a file, each FAIL line naming exactly its file.
    text = ran.stdout.decode("utf-8")
    blocks = text.split("\n\n")
    expect("summary", blocks[-1], f"{sum(v is None for v in verdicts.values())} passed, "
                                  f"{sum(v is not None for v in verdicts.values())} failed\n")
    expect("one block a file", len(blocks) - 1, len(CLASS))
    for name, block in zip(order, blocks):
        shown = escaped_name(os.path.join(folder, name))
        lines = block.split("\n")
        expect(f"header of {name!r}", lines[0], shown)
        fails = [line for line in lines if line.startswith("FAIL ")]
        for line in fails:
            expect(f"file part of a FAIL line of {name!r}", line[5:line.index(":")],
                   shown[:shown.index(":")] if ":" in shown else shown)
        verdict = verdicts[name]
        if verdict is None:
            expect(f"{name!r} passes", fails, [])
        elif not any(verdict in line for line in fails):
            failures.append(f"{name!r}: no FAIL line with {verdict!r} in {fails!r}")
    expect("no raw control or bidi character in the report",
           [c for c in text if ord(c) < 0x20 and c != "\n" or 0x202A <= ord(c) <= 0x202E
            or 0x2066 <= ord(c) <= 0x2069 or ord(c) in (0xFFFE, 0xFFFF)], [])

    # Each file alone: the verdict it has in the class; but named on the command line a folder
    # is a folder (nothing in it to grade: status 2) and a link is followed to what it names.
    named_alone = {b"folder.mpw": 2, b"link.mpw": 0, b"teacher.mpw": 1}
    for name in order:
        alone = run(by_task + [os.path.join(folder, name)])
        expect(f"{name!r} alone", alone.returncode,
               named_alone.get(name, 0 if verdicts[name] is None else 1))

    # JSON Lines: one object a file, by the folder and by the NUL list alike.
    def json_lines(out):
        return [json.loads(line) for line in out.stdout.decode("utf-8").split("\n") if line]

    # find lists the folder "folder.mpw" too, which stands for the nothing in it.
    expect("JSON objects of the NUL list", len(json_lines(listed)), len(CLASS) - 1)
    objects = json_lines(run(by_task + ["--json", folder]))
    for name, o in zip(order, objects):
        passed = "error" not in o and all(c["ok"] for case in o["cases"] for c in case["checks"])
        expect(f"JSON verdict of {name!r}", passed, verdicts[name] is None)
    # By the shell's glob after "--", no name is taken for an option.
    globbed_verdicts = {}
    for block in globbed.stdout.decode("utf-8").split("\n\n")[:-1]:
        header = block.split("\n")[0]
        globbed_verdicts[header] = "\nFAIL " not in "\n" + block
    for name in order:
        if name not in named_alone:
            expect(f"{name!r} by the glob", globbed_verdicts.get(escaped_name(name)),
                   verdicts[name] is None)

    # JUnit: valid for both schemas; a test case a file and case, or one for a file that
    # cannot be read.
    for schema in schemas:
        valid = subprocess.run(["xmllint", "--noout", "--schema", schema, junit],
                               capture_output=True, text=True)
        expect("xmllint " + os.path.basename(schema), (valid.returncode, valid.stderr.strip()),
               (0, f"{junit.decode()} validates"))
    cases = ET.parse(junit).getroot().find("testsuite").findall("testcase")
    failed_files = {c.get("classname") if c.get("classname") != "microprogram-run"
                    else c.get("name") for c in cases if len(c)}
    wanted_failed = {escaped_name(os.path.join(folder, n)).replace("\\x3A", ":")
                     for n, v in verdicts.items() if v is not None}
    expect("JUnit's failed files", len(failed_files), len(wanted_failed))
    expect("at most one failure or error a test case", max(len(c) for c in cases), 1)

    # CSV: a row a file, every row as wide as the header, the columns bounded by the cases'
    # check names whatever the files hold, no cell a formula.
    with open(table, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    expect("CSV rows", len(rows), len(CLASS) + 1)
    expect("CSV header", rows[0], ["file", "outcome", "steps", "passed", "failed", "error",
                                   "3+5: steps", "3+5: outcome", "3+5: A", "20+22: steps",
                                   "20+22: outcome", "20+22: A", "hidden: steps",
                                   "hidden: outcome", "hidden: A"])
    expect("CSV widths", {len(r) for r in rows}, {len(rows[0])})
    expect("no cell a formula", [c for r in rows for c in r if c[:1] in ("=", "+", "-", "@")],
           [])
    # Named as a shell's glob names them, the cells that would be formulas start with a quote.
    with open(globbed_table, newline="", encoding="utf-8") as f:
        names = [r[0] for r in csv.reader(f)][1:]
    expect("names neutralised", [n for n in names if n.startswith("'")],
           ["'+1.mpw", "'--checks=x.mpw", "'-2+3.mpw", "'=10*10.mpw",
            "'=HYPERLINK(\"x.html\",\"click\").mpw", "'@sum.mpw"])

    # The instructor's files are as they were.
    for path, text in ((task, TASK), (hidden, HIDDEN)):
        with open(path, encoding="utf-8") as f:
            expect(f"{path!r} unchanged", f.read(), text)
    expect("nothing new in the class folder", sorted(os.listdir(folder)), order)

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
