import json
import os
import subprocess
from pathlib import Path

import numpy as np
import pytest

CLI = os.environ.get("DELVARIS_CLI", "delvaris-cli")
DEMO_DIR = Path(os.environ.get("DELVARIS_DEMO_DIR", "build/examples"))
FIXTURES = Path(os.environ.get("DELVARIS_FIXTURES", Path(__file__).parents[1] / "fixtures"))
DEMO_MAPS = sorted(DEMO_DIR.glob("demo_*.map"))


def run_cli(*args):
    return subprocess.run([CLI, *map(str, args)], capture_output=True, text=True, errors="replace")


def cli_map(path):
    """The map as `info --json --sites` shows it."""
    r = run_cli("info", path, "--json", "--sites")
    assert r.returncode == 0, r.stderr
    return json.loads(r.stdout)


def assert_same_map(m, info):
    sites = np.array(info["sites"], dtype=np.float32).reshape(-1, 3)
    np.testing.assert_array_equal(m.x, sites[:, 0])
    np.testing.assert_array_equal(m.y, sites[:, 1])
    np.testing.assert_array_equal(m.values, sites[:, 2])
    assert m.wafer_diameter == np.float32(info["WafDiam"])
    assert m.test_diameter == np.float32(info["test_diam"])
    assert m.flat == (info["flat_ratio"] != 1)
    assert m.remarks == {k: info[k] for k in m.remarks}


def assert_saves_as(m, cli_file, tmp_path):
    """m written as a map file holds what the command line wrote into cli_file (a map
    file keeps fewer digits than the map in memory)."""
    mine = tmp_path / "python.map"
    m.save(mine)
    ours, theirs = cli_map(mine), cli_map(cli_file)
    ours.pop("file"), theirs.pop("file")
    assert ours == theirs


@pytest.fixture
def demo_map():
    return DEMO_DIR / "demo_flat121.map"


def read_png(path):
    """The pixels of an 8-bit RGB, RGBA or palette PNG as an (H, W, 3) array."""
    import struct
    import zlib

    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, header, palette = 8, b"", None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = np.frombuffer(body, dtype=np.uint8).reshape(-1, 3)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 3, 6) and interlace == 0
    channels = {2: 3, 3: 1, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = np.zeros((height, stride), dtype=np.int32)
    prev = np.zeros(stride, dtype=np.int32)
    for r in range(height):
        start = r * (stride + 1)
        kind = raw[start]
        line = np.frombuffer(raw, dtype=np.uint8, count=stride, offset=start + 1).astype(np.int32)
        if kind == 0:
            cur = line
        elif kind == 2:
            cur = (line + prev) & 255
        else:
            cur = np.zeros(stride, dtype=np.int32)
            for i in range(stride):
                a = cur[i - channels] if i >= channels else 0
                b = prev[i]
                if kind == 1:
                    p = a
                elif kind == 3:
                    p = (a + b) // 2
                else:
                    c = prev[i - channels] if i >= channels else 0
                    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                    p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                cur[i] = (line[i] + p) & 255
        rows[r] = cur
        prev = cur
    if colour == 3:
        return palette[rows.reshape(height, width)]
    return rows.reshape(height, width, channels)[:, :, :3].astype(np.uint8)
