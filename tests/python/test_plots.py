import threading
import warnings

import numpy as np
import pytest

import delvaris
from conftest import read_png, run_cli

# (kind, render keywords, the command line's flags)
RENDER_CASES = [
    ("2d", {}, []),
    ("2d", {"res": 2, "marks": True, "full_wafer": True}, ["--res", "2", "--marks", "--full-wafer"]),
    ("2ds", {"sigma": 1.5}, ["--sigma", "1.5"]),
    ("3d", {"style": "wire", "alp": 30}, ["--style", "wire", "--alp", "30"]),
    ("3ds", {}, []),
    ("contour", {"marks": "none", "bw": True}, ["--marks", "none", "--bw"]),
    ("1d", {"angle": 45, "locale": "de"}, ["--angle", "45", "--locale", "de"]),
    ("histogram", {"size": 300}, ["--size", "300"]),
    ("2d", {"plot_only": True, "size": 200}, ["--plot-only", "--size", "200"]),
]


@pytest.mark.parametrize("kind, options, flags", RENDER_CASES, ids=lambda c: str(c))
def test_render_matches_cli_png(tmp_path, demo_map, kind, options, flags):
    out = tmp_path / "cli.png"
    r = run_cli("render", kind, demo_map, "-o", out, *flags)
    assert r.returncode == 0, r.stderr
    m = delvaris.read_map(demo_map)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # the contour plot's one-time note
        pixels = m.render(kind, **options)
    assert pixels.dtype == np.uint8 and pixels.ndim == 3 and pixels.shape[2] == 3
    np.testing.assert_array_equal(pixels, read_png(out))
    written = tmp_path / "py.png"
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        m.render_to(written, kind, **options)
    assert written.read_bytes() == out.read_bytes()


@pytest.mark.parametrize("suffix, magic", [("svg", b"<?xml"), ("pdf", b"%PDF")])
def test_render_to_vector_files(tmp_path, demo_map, suffix, magic):
    path = tmp_path / f"plot.{suffix}"
    delvaris.read_map(demo_map).render_to(path, "2d", size=200)
    assert path.read_bytes().startswith(magic)


def test_repr_png_is_the_2d_plot(demo_map):
    m = delvaris.read_map(demo_map)
    png = m._repr_png_()
    assert png.startswith(b"\x89PNG")
    import tempfile
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        f.write(png)
        f.flush()
        np.testing.assert_array_equal(read_png(f.name), m.render())


@pytest.mark.parametrize("kind, options, error, message", [
    ("4d", {}, ValueError, "unknown plot kind: 4d"),
    ("2d", {"angle": 3}, ValueError, "unknown option angle"),
    ("2d", {"res": -1}, ValueError, "--res is not a number in its range: -1"),
    ("3d", {"style": "solid"}, ValueError, "--style does not know solid"),
    ("2d", {"marks": "yes"}, ValueError, "marks is True or False"),
    ("2d", {"size": 5}, ValueError, "--size is not a number in its range"),
])
def test_render_refusals(demo_map, kind, options, error, message):
    with pytest.raises(error, match=message):
        delvaris.read_map(demo_map).render(kind, **options)


def test_render_to_a_bad_path(tmp_path, demo_map):
    m = delvaris.read_map(demo_map)
    with pytest.raises(OSError, match="Cannot write"):
        m.render_to(tmp_path / "plot.bmp")
    with pytest.raises(OSError, match="Cannot write"):
        m.render_to(tmp_path / "no" / "plot.png")


def test_renders_from_threads_match(demo_map):
    m = delvaris.read_map(demo_map)
    expected = m.render(size=300)
    results = [None] * 4

    def work(i):
        results[i] = m.render(size=300)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for r in results:
        np.testing.assert_array_equal(r, expected)
