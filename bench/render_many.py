#!/usr/bin/python3
"""2D plots of 200 copies of the 121-site demo map at 600 px: one delvaris-cli run for all
maps against one delvaris-cli process per map, and against one matplotlib process (scipy's
linear griddata on a 1 mm grid, Agg, PNG) that draws the same maps. Two option sets: the
plot alone (--plot-only --res 1) and the full picture with its panel.

    /usr/bin/python3 bench/render_many.py [build] [MAP]

MAP defaults to <build>/examples/demo_flat121.map.
"""
import json
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import numpy as np

build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
cli = build / "cli" / "delvaris-cli"
demo = Path(sys.argv[2]) if len(sys.argv) > 2 else build / "examples" / "demo_flat121.map"
if not demo.exists():
    sys.exit(f"{demo} is missing: build the demo maps or name a map file as second argument")
COUNT, LOOPED = 200, 50
SETS = [("plot only", ["--size", "600", "--plot-only", "--res", "1"], False),
        ("with panel", ["--size", "600"], True)]

# Runs as its own process so that importing matplotlib and scipy is part of the time.
MPL = r"""
import sys
from pathlib import Path
import numpy as np
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
from scipy.interpolate import griddata

sites, maps, out, panel = sys.argv[1], sys.argv[2:-2], Path(sys.argv[-2]), sys.argv[-1] == "1"
cmap = matplotlib.colormaps["jet"].resampled(10)
for m in maps:
    # All copies hold the same sites, read from the .npz that stands in for each map file.
    d = np.load(sites)
    r = float(d["test_diam"]) / 2
    g = np.arange(-r, r + 1.0, 1.0)
    gx, gy = np.meshgrid(g, g)
    z = griddata((d["x"], d["y"]), d["v"], (gx, gy), method="linear")
    z[gx * gx + gy * gy > r * r] = np.nan
    fig = plt.figure(figsize=(8.16 if panel else 6, 6), dpi=100)
    ax = fig.add_axes([0, 0, 6 / 8.16 if panel else 1, 1])
    im = ax.imshow(z, origin="lower", extent=(g[0], g[-1], g[0], g[-1]), cmap=cmap, interpolation="nearest")
    ax.set_axis_off()
    if panel:
        fig.colorbar(im, cax=fig.add_axes([0.78, 0.3, 0.03, 0.6]), label="[Angstrom]")
    fig.savefig(out / (Path(m).stem + ".png"))
    plt.close(fig)
"""


def timed(*commands):
    start = time.perf_counter()
    for command in commands:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


try:
    import matplotlib  # noqa: F401
    import scipy  # noqa: F401
    have_mpl = True
except ImportError:
    have_mpl = False
    print("matplotlib or scipy is not installed: no matplotlib comparison")

with tempfile.TemporaryDirectory() as tmp:
    tmp = Path(tmp)
    maps = [tmp / f"m{i:03d}.map" for i in range(1, COUNT + 1)]
    for m in maps:
        shutil.copyfile(demo, m)
    info = json.loads(subprocess.run([cli, "info", demo, "--json", "--sites"], check=True,
                                     capture_output=True, text=True).stdout)
    x, y, v = np.array(info["sites"], dtype=float).T
    np.savez(tmp / "sites.npz", x=x, y=y, v=v, test_diam=info["test_diam"])
    timed([cli, "render", "2d", demo, "-o", tmp / "warm.png"])  # disk cache and fonts, once

    print(f"render 2d, {COUNT} maps of {info['nop']} sites, 600 px (maps/s):")
    for name, opts, panel in SETS:
        out = tmp / name.replace(" ", "_")
        out.mkdir()
        one = COUNT / timed([cli, "render", "2d", *maps, "-o", f"{out}/", *opts])
        loop = LOOPED / timed(*([cli, "render", "2d", m, "-o", out / f"{m.stem}.png", *opts] for m in maps[:LOOPED]))
        line = f"  {name:10}: one run {one:6.1f}, loop {loop:5.1f} (one run {one / loop:4.1f}x)"
        if have_mpl:
            mpl = COUNT / timed([sys.executable, "-c", MPL, tmp / "sites.npz", *maps, out, "1" if panel else "0"])
            line += f", matplotlib {mpl:5.1f} (one run {one / mpl:4.1f}x, {'ahead' if one > mpl else 'behind'})"
        print(line)
