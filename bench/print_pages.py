#!/usr/bin/python3
"""The overview pages of 10 maps printed to one PDF (print --pages both): the time of the
whole job and the file's size, for each demo map (121, 49 and 20 961 sites).

    /usr/bin/python3 bench/print_pages.py [build] [DEMO_FOLDER]

DEMO_FOLDER (where demo_*.map are) defaults to <build>/examples.
"""
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
cli = build / "cli" / "delvaris-cli"
demos = Path(sys.argv[2]) if len(sys.argv) > 2 else build / "examples"
RUNS = 5

with tempfile.TemporaryDirectory() as tmp:
    tmp = Path(tmp)
    for demo in sorted(demos.glob("demo_*.map")):
        maps = []
        for i in range(10):
            maps.append(tmp / f"{demo.stem}-{i}.map")
            shutil.copyfile(demo, maps[-1])
        out = tmp / f"{demo.stem}.pdf"
        times = []
        for _ in range(RUNS):
            start = time.perf_counter()
            subprocess.run([cli, "print", *maps, "-o", out, "--pages", "both"], check=True)
            times.append(time.perf_counter() - start)
        print(f"{demo.stem}: 10 maps, 20 pages: {sorted(times)[RUNS // 2]:.3f} s (median of {RUNS}), "
              f"{out.stat().st_size / 1000:.0f} kB")
