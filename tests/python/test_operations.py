import json

import numpy as np
import pytest

import delvaris
from conftest import DEMO_DIR, assert_saves_as, run_cli

POLAR = DEMO_DIR / "demo_polar49.map"
FLAT = DEMO_DIR / "demo_flat121.map"
DENSE = DEMO_DIR / "demo_dense300.map"

# (operations for apply, the same as the command line's words)
OPS_CASES = [
    ([("add", 5)], ["add", "5"]),
    ([("subtract", -30), ("mirror", "vertical")], ["subtract", "-30", "mirror", "vertical"]),
    ([("multiply", "mean"), ("sqrt",), ("rotate", 90)], ["multiply", "mean", "sqrt", "rotate", "90"]),
    ([("divide", 2.5), ("mirror", "horizontal"), "arz"], ["divide", "2.5", "mirror", "horizontal", "arz"]),
    ([("square",), ("log",), ("exp",)], ["square", "log", "exp"]),
]


@pytest.mark.parametrize("operations, words", OPS_CASES, ids=lambda c: str(c))
def test_apply_matches_cli_ops(tmp_path, operations, words):
    out = tmp_path / "out.map"
    r = run_cli("ops", FLAT, "-o", out, *words)
    assert r.returncode == 0, r.stderr
    result = delvaris.read_map(FLAT).apply(operations)
    assert result.name == r.stdout.strip()
    assert_saves_as(result, out, tmp_path)


@pytest.mark.parametrize("operations, message", [
    ([("rotate",)], "rotate needs an angle"),
    ([("twist", 3)], "unknown operation: twist"),
    ([], "expected at least one operation"),
    ([("mirror", "diagonal")], "mirror needs horizontal or vertical"),
    ([5], "an operation is a name or a tuple"),
])
def test_apply_refusals(operations, message):
    with pytest.raises(ValueError, match=message):
        delvaris.read_map(FLAT).apply(operations)


def test_apply_refusal_of_the_library_carries_its_message(tmp_path):
    out = tmp_path / "out.map"
    r = run_cli("ops", FLAT, "-o", out, "move", "300", "0")
    assert r.returncode == 1
    with pytest.raises(ValueError) as e:
        delvaris.read_map(FLAT).apply([("move", 300, 0)])
    assert str(e.value) == r.stderr.strip()


@pytest.mark.parametrize("op", ["add", "subtract", "multiply", "divide", "mean", "root-sum-squares",
                                "root-diff-squares"])
@pytest.mark.parametrize("x, y", [(FLAT, FLAT), (POLAR, DENSE)], ids=["same grid", "transformed"])
def test_compare_matches_cli(tmp_path, op, x, y):
    out = tmp_path / "out.map"
    r = run_cli("compare", op, x, y, "-o", out)
    result_args = (op, delvaris.read_map(x), delvaris.read_map(y))
    if r.returncode != 0:
        with pytest.raises(ValueError) as e:
            delvaris.compare(*result_args)
        assert str(e.value) == r.stderr.strip()
        return
    result = delvaris.compare(*result_args)
    assert result.name == r.stdout.strip()
    assert_saves_as(result, out, tmp_path)


def test_compare_without_transform_refuses_with_the_question(tmp_path):
    r = run_cli("compare", "add", POLAR, DENSE, "-o", tmp_path / "o.map", "--no-transform")
    assert r.returncode == 1
    with pytest.raises(ValueError) as e:
        delvaris.compare("add", delvaris.read_map(POLAR), delvaris.read_map(DENSE), transform=False)
    assert str(e.value) == r.stderr.strip()
    with pytest.raises(ValueError, match="unknown operation: plus"):
        delvaris.compare("plus", delvaris.read_map(POLAR), delvaris.read_map(POLAR))


SPC_CASES = [
    ({}, []),
    ({"ucl": 140, "lcl": 120, "sort": "Mean"}, ["--ucl", "140", "--lcl", "120", "--sort", "Mean"]),
    ({"lsl": 90, "usl": 110.5, "rules": (1, 5, 8)}, ["--lsl", "90", "--usl", "110.5", "--rules", "1,5,8"]),
    ({"locale": "de", "ucl": 140.5}, ["--locale", "de", "--ucl", "140,5"]),
]


def without_times(result):
    # The date column shows when each file was written, which differs between copies.
    for row in result["list"]:
        row.pop("Date Time", None)
    return result


@pytest.mark.parametrize("kwargs, flags", SPC_CASES, ids=lambda c: str(c))
def test_spc_matches_cli_json(kwargs, flags):
    paths = [POLAR, FLAT, DENSE]
    r = run_cli("spc", *paths, "--json", *flags)
    assert r.returncode == 0, r.stderr
    assert delvaris.spc(paths, **kwargs) == json.loads(r.stdout)
    maps = [delvaris.read_map(p) for p in paths]
    from_maps = delvaris.spc(maps, **kwargs)
    assert without_times(from_maps) == without_times(json.loads(r.stdout))


@pytest.mark.parametrize("kwargs, message", [
    ({"ucl": 100, "lcl": 120}, ""),
    ({"rules": (9,)}, "rules are rule numbers 1 to 8"),
    ({"sort": "Colour"}, "unknown sort key: Colour"),
    ({"locale": "xx"}, "locale must be C or de"),
])
def test_spc_refusals(kwargs, message):
    with pytest.raises(ValueError, match=message):
        delvaris.spc([POLAR], **kwargs)


def test_spc_skips_unreadable_files_and_fails_without_any(tmp_path):
    missing = tmp_path / "none.map"
    with pytest.warns(UserWarning):
        result = delvaris.spc([POLAR, missing])
    assert result["files"] == 1
    with pytest.raises(OSError):
        delvaris.spc([missing])


def test_interpolate_is_the_plots_interpolation_at_the_sites():
    m = delvaris.read_map(DENSE)
    # At a site the interpolation gives the site's value.
    np.testing.assert_array_equal(m.interpolate(m.x, m.y), m.values)
    grid = np.mgrid[-90:90:50j, -90:90:50j].astype(np.float32)
    values = m.interpolate(grid[0], grid[1])
    assert values.shape == (50, 50) and values.dtype == np.float32
    # The same points one by one give the same values.
    np.testing.assert_array_equal(values[3], m.interpolate(grid[0][3], grid[1][3]))
    with pytest.raises(ValueError, match="same shape"):
        m.interpolate([1, 2], [1])


def test_interpolate_with_fewer_than_four_sites_is_zero():
    m = delvaris.Map([0, 10], [0, 10], [5, 6])
    np.testing.assert_array_equal(m.interpolate([1.0, 2.0], [1.0, 2.0]), [0, 0])
