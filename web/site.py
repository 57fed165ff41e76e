#!/usr/bin/env python3
"""Finishes the browser edition's folder after the module and the page are built into it: the
worked examples, the assignments and their list, the icons drawn from the desktop's SVG, the
service worker with the list of every file and a version from their contents, and a gzip copy of
each file that compresses, for servers that send precompressed files (web/serve.py, nginx's
gzip_static).

    site.py SITE SOURCE
"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

site = pathlib.Path(sys.argv[1])
source = pathlib.Path(sys.argv[2])

icon = source / "app/desktop/org.microprogram.Workbench.svg"
icons = site / "icons"
icons.mkdir(parents=True, exist_ok=True)
shutil.copyfile(icon, icons / "workbench.svg")
for size in (192, 512):
    png = icons / f"workbench-{size}.png"
    if not png.exists() or png.stat().st_mtime < icon.stat().st_mtime:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(png),
                        str(icon)], check=True)

examples = site / "examples"
examples.mkdir(exist_ok=True)
# The assignments after the worked examples, named by their folder: "tasks/sum".
(examples / "tasks").mkdir(exist_ok=True)
names = sorted(path.stem for path in (source / "examples").glob("*.mpw")) + sorted(
    f"tasks/{path.stem}" for path in (source / "examples/tasks").glob("*.mpw"))
for name in names:
    shutil.copyfile(source / "examples" / f"{name}.mpw", examples / f"{name}.mpw")
(examples / "index.json").write_text(json.dumps(names) + "\n")

# Every file the page may ask for; the worker itself and the compressed copies are not.
for old in site.rglob("*.gz"):
    old.unlink()
files = sorted(path.relative_to(site).as_posix() for path in site.rglob("*")
               if path.is_file() and path.name != "sw.js")
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes() + b"\0")
template = (source / "web/service_worker.js").read_text()
worker = template.replace("@VERSION@", digest.hexdigest()[:16]).replace(
    "@FILES@", json.dumps(files, indent=4))
(site / "sw.js").write_text(worker)

# Fixed time stamps and no names inside, so that a build gives the same bytes every time.
for name in files + ["sw.js"]:
    path = site / name
    if path.suffix in (".png", ".woff", ".woff2"):
        continue
    data = path.read_bytes()
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    if len(packed) < len(data):
        path.with_name(path.name + ".gz").write_bytes(packed)
