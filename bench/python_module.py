#!/usr/bin/env python3
"""The Python module against the command-line tool: 2D plots of 121-site maps per second
in one process against one delvaris-cli process per map, and Map.interpolate on a
million points of a 32 767-site map against scipy's linear griddata (when installed).

    PYTHONPATH=build/python python3 bench/python_module.py [build]
"""
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import numpy as np

import delvaris

build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
cli = build / "cli" / "delvaris-cli"
demo = build / "examples" / "demo_flat121.map"


def rate(work, count):
    start = time.perf_counter()
    for i in range(count):
        work(i)
    return count / (time.perf_counter() - start)


m = delvaris.read_map(demo)
m.render(size=600)  # the application and the fonts, once
in_process = rate(lambda i: m.render(size=600), 40)
with tempfile.TemporaryDirectory() as folder:
    per_process = rate(lambda i: subprocess.run([cli, "render", "2d", demo, "-o", f"{folder}/{i}.png", "--size", "600"],
                                                check=True), 10)
print(f"render 2d 600 px, 121 sites: {in_process:.1f} maps/s in Python, {per_process:.1f} maps/s "
      f"with one delvaris-cli per map ({in_process / per_process:.1f}x)")

rng = np.random.default_rng(1)
n = 32767
radius = 95 * np.sqrt(rng.uniform(0, 1, n))
angle = rng.uniform(0, 2 * np.pi, n)
x, y = (radius * np.cos(angle)).astype(np.float32), (radius * np.sin(angle)).astype(np.float32)
values = rng.normal(100, 3, n).astype(np.float32)
big = delvaris.Map(x, y, values)
px = rng.uniform(-95, 95, 1_000_000).astype(np.float32)
py = rng.uniform(-95, 95, 1_000_000).astype(np.float32)
start = time.perf_counter()
big.interpolate(px, py)
ours = time.perf_counter() - start
print(f"Map.interpolate, 1 000 000 points, 32 767 sites: {ours:.3f} s")
try:
    from scipy.interpolate import griddata
except ImportError:
    print("scipy is not installed: no griddata to compare with")
else:
    start = time.perf_counter()
    griddata((x, y), values, (px, py), method="linear")
    theirs = time.perf_counter() - start
    print(f"scipy griddata linear, same points: {theirs:.3f} s ({theirs / ours:.1f}x Map.interpolate's time)")
