#!/usr/bin/env python3
"""The grader's reports for other programs, read back as those programs read them: the JUnit XML
validated against the schema with xmllint and parsed, the CSV parsed by Python's csv module.

Usage: class_reports_test.py MICROPROGRAM_RUN JUNIT_XSD...
"""
import csv
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

program, schemas = sys.argv[1], sys.argv[2:]


def submission(a, checks):
    """Loads a into RG A and stops; graded by its own checks."""
    return (f"format microprogram-workbench 1\nconstant A {a:08b}\n"
            "word 0 0 000001 000 00000000 00000000\n"
            "word 1 0 111111 000 00000000 00000000\n"
            + "".join(f"check {c}   # what it means\n" for c in checks))


failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


with tempfile.TemporaryDirectory() as folder:
    files = {
        "a-pass.mpw": submission(7, ["A = 7", "outcome = stopped"]),
        'b-wrong, "quoted".mpw': submission(5, ["A = 7", "outcome = stopped", "CT1 = 3"]),
        "c-broken.mpw": "format microprogram-workbench 1\nword 0 0 2\n",
        "d-line\nbreak.mpw": submission(7, ["A = 7", "mem[3] = 0"]),
    }
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)
    junit = os.path.join(folder, "report.xml")
    table = os.path.join(folder, "report.csv")
    ran = subprocess.run([program, "--junit", junit, "--csv", table, folder],
                         capture_output=True)
    expect("status", ran.returncode, 1)

    for schema in schemas:
        valid = subprocess.run(["xmllint", "--noout", "--schema", schema, junit],
                               capture_output=True, text=True)
        expect("xmllint " + os.path.basename(schema), (valid.returncode, valid.stderr.strip()),
               (0, f"{junit} validates"))
    suites = ET.parse(junit).getroot()
    expect("root", suites.tag, "testsuites")
    suite = suites.find("testsuite")
    expect("counts", {k: suite.get(k) for k in ("tests", "failures", "errors")},
           {"tests": "4", "failures": "1", "errors": "1"})
    cases = suite.findall("testcase")
    names = [c.get("name") for c in cases]
    expect("case names", [os.path.basename(n) for n in names],
           ["a-pass.mpw", 'b-wrong, "quoted".mpw', "c-broken.mpw", "d-line\\nbreak.mpw"])
    expect("a passed case", list(cases[0]), [])
    # One failure a test case, as the Ant schema allows, saying every check that failed.
    expect("failures of the wrong one",
           [(f.get("type"), f.get("message"), f.text) for f in cases[1].findall("failure")],
           [("check", "A = 7, got 5",
             "A = 7, got 5\nCT1 = 3, got 0\noutcome stopped, steps 2")])
    expect("the broken one", [e.tag for e in cases[2]], ["error"])
    expect("its reason names the line", ":2: " in cases[2].find("error").get("message"), True)

    with open(table, newline="", encoding="utf-8") as f:
        raw = f.read()
    expect("rows end in CR LF", raw.count("\r\n"), 5)
    rows = list(csv.reader(raw.splitlines(keepends=True)))
    # A column a check's name, whatever value each file's check wants.
    expect("header", rows[0], ["file", "outcome", "steps", "passed", "failed", "error",
                               "A", "outcome", "CT1", "mem[3]"])
    body = [[os.path.basename(r[0])] + r[1:] for r in rows[1:]]
    expect("pass row", body[0], ["a-pass.mpw", "stopped", "2", "2", "0", "", "7", "stopped", "",
                                 ""])
    expect("wrong row", body[1], ['b-wrong, "quoted".mpw', "stopped", "2", "1", "2", "", "5",
                                  "stopped", "0", ""])
    expect("broken row", body[2][:6], ["c-broken.mpw", "", "", "0", "0", body[2][5]])
    expect("broken reason", ":2: " in body[2][5], True)
    expect("escaped name row", body[3], ["d-line\\nbreak.mpw", "stopped", "2", "2", "0", "",
                                         "7", "", "", "0"])
    expect("every row as wide as the header", {len(r) for r in rows}, {10})

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
