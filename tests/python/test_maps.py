import os

import numpy as np
import pytest

import delvaris
from conftest import DEMO_MAPS, FIXTURES, assert_same_map, assert_saves_as, cli_map, run_cli


@pytest.mark.parametrize("path", DEMO_MAPS, ids=lambda p: p.name)
def test_read_map_matches_cli_info(path):
    m = delvaris.read_map(path)
    info = cli_map(path)
    assert_same_map(m, info)
    assert m.name == info["file"]
    assert len(m) == info["nop"]
    stats = m.stats()
    for key, cli_key in [("mean", "mean"), ("std_dev", "StdDev"), ("maximum", "maxi"), ("minimum", "mini"),
                         ("range", "range"), ("hi_lo", "HiLo")]:
        assert np.float32(stats[key]) == np.float32(info[cli_key]), key


def test_arrays_are_float32_copies(demo_map):
    m = delvaris.read_map(demo_map)
    for a in (m.x, m.y, m.values):
        assert a.dtype == np.float32 and a.shape == (len(m),)
    m.values[:] = 0
    assert m.values.any()


def test_numpy_round_trip(tmp_path):
    rng = np.random.default_rng(7)
    # Numbers the map file writes in full.
    x = np.round(rng.uniform(-90, 90, 200), 2).astype(np.float32)
    y = np.round(rng.uniform(-90, 90, 200), 2).astype(np.float32)
    v = np.round(rng.normal(100, 5, 200), 3).astype(np.float32)
    remarks = {"Meas_unit": "nm", "lot": "L\u00f6t 7", "operator": "Ana"}
    m = delvaris.Map(x, y, v, wafer_diameter=200, test_diameter=190, flat=True, remarks=remarks, name="made")
    assert m.name == "made"
    path = tmp_path / "made.map"
    m.save(path)
    back = delvaris.read_map(str(path))
    np.testing.assert_array_equal(back.x, x)
    np.testing.assert_array_equal(back.y, y)
    np.testing.assert_array_equal(back.values, v)
    assert (back.wafer_diameter, back.test_diameter, back.flat) == (200, 190, True)
    for k, v in remarks.items():
        assert back.remarks[k] == v
    assert back.stats() == m.stats()
    assert_same_map(back, cli_map(path))


@pytest.mark.parametrize("args, kwargs, message", [
    (([1, 2], [1], [1, 2]), {}, "one entry per site"),
    (([[1]], [[1]], [[1]]), {}, "one-dimensional"),
    (([0], [0], [1]), {"test_diameter": 210}, "Test diameter can not be greater than wafer diameter."),
    (([0], [0], [1]), {"wafer_diameter": "abc"}, "numeric"),
    (([0], [0], [1]), {"remarks": {"colour": "red"}}, "unknown remark: colour"),
    ((np.zeros(32768), np.zeros(32768), np.zeros(32768)), {}, "at most 32767 sites"),
])
def test_map_refuses_bad_arguments(args, kwargs, message):
    with pytest.raises(ValueError, match=message):
        delvaris.Map(*args, **kwargs)


def test_file_errors_are_oserrors(tmp_path, demo_map):
    with pytest.raises(OSError, match="No valid map file"):
        delvaris.read_map(FIXTURES / "map" / "not_a_map.map")
    with pytest.raises(OSError):
        delvaris.read_map(tmp_path / "missing.map")
    with pytest.raises(OSError):
        delvaris.read_map(tmp_path)
    with pytest.raises(OSError):
        delvaris.read_map(demo_map).save(tmp_path / "no" / "such" / "dir.map")
    with pytest.raises(TypeError):
        delvaris.read_map("a\0b")


def all_fixtures():
    return sorted(p for p in FIXTURES.glob("*/*") if p.name != "README.md")


@pytest.mark.parametrize("path", all_fixtures() + DEMO_MAPS, ids=lambda p: f"{p.parent.name}/{p.name}")
def test_detect_matches_cli(path):
    r = run_cli("detect", path)
    kinds = r.stdout.rstrip("\n").split("\t")[1]
    assert delvaris.detect(path) == ([] if kinds == "unknown" else kinds.split(","))


# (kind, fixture, import_file keywords); every file of the fixtures is imported by its
# folder's kind, a few with the options they need, and once more by "auto".
IMPORT_OPTIONS = {
    "ascii/semicolon_lf_de.txt": {"delimiter": "semicolon", "locale": "de"},
    "prometrix/three_records_9.txt": {"select": 3},
    "prometrix-uv/two_records_missing_site.txt": {"select": 2},
    "rudolph/two_records_9pt.txt": {"select": "Record No. 2"},
    "thermawave/fixed_two_records.txt": {"select": 2},
    "plasmos/lot_slots_1_and_3.txt": {"select": "Lot:3 Col:2"},
    "plasmos/single_one_column_lf.txt": {"flat": True},
    "jenoptik/two_columns_150.txt": {"select": "Phase"},
    "nicolet/two_columns.txt": {"select": "GOF"},
    "resmap/sized_two_columns.txt": {"select": "Tc", "wafer_diameter": 300, "test_diameter": 290},
    "rs100/xy_two_columns.csv": {"select": 2},
}
CLI_FLAGS = {"wafer_diameter": "--wafer-diam", "test_diameter": "--test-diam", "delimiter": "--delimiter",
             "select": "--select", "locale": "--locale"}


def import_cases():
    for path in all_fixtures():
        if path.parent.name == "map":
            continue
        key = f"{path.parent.name}/{path.name}"
        options = IMPORT_OPTIONS.get(key, {})
        yield pytest.param(path.parent.name, path, options, id=key)
        yield pytest.param("auto", path, options, id="auto:" + key)
    yield pytest.param("sopra", FIXTURES / "rudolph" / "largest_point_lf.txt", {}, id="sopra")


def cli_flags(options):
    flags = []
    for k, v in options.items():
        flags += ["--flat"] if k == "flat" else [CLI_FLAGS[k], v]
    return flags


@pytest.mark.parametrize("kind, path, options", import_cases())
def test_import_matches_cli(tmp_path, kind, path, options):
    out = tmp_path / "out.map"
    r = run_cli("import", kind, path, "-o", out, *cli_flags(options))
    if r.returncode == 0:
        m = delvaris.import_file(path, kind=kind, **options)
        assert_saves_as(m, out, tmp_path)
    else:
        with pytest.raises((OSError, ValueError)) as e:
            delvaris.import_file(path, kind=kind, **options)
        assert str(e.value).strip() == r.stderr.strip()


def test_records_list_what_a_picker_offers():
    path = FIXTURES / "rudolph" / "two_records_9pt.txt"
    titles = delvaris.records(path, kind="rudolph")
    assert titles == ["Record No. 1", "Record No. 2"]
    by_title = delvaris.import_file(path, kind="rudolph", select=titles[1])
    by_number = delvaris.import_file(path, kind="rudolph", select=2)
    np.testing.assert_array_equal(by_title.values, by_number.values)
    assert delvaris.records(FIXTURES / "rudolph" / "largest_point_lf.txt", kind="rudolph") == []


@pytest.mark.parametrize("kwargs, error, message", [
    ({"kind": "lotus"}, ValueError, "unknown kind: lotus"),
    ({"kind": "rudolph", "select": 9}, ValueError, "no such record"),
    ({"kind": "rudolph", "locale": "fr"}, ValueError, "locale must be C or de"),
    ({"kind": "rudolph", "test_diameter": 300}, ValueError, "greater than wafer diameter"),
    ({"kind": "ascii", "delimiter": ""}, ValueError, "Enter delimiter"),
])
def test_import_refusals(kwargs, error, message):
    with pytest.raises(error, match=message):
        delvaris.import_file(FIXTURES / "rudolph" / "two_records_9pt.txt", **kwargs)


def test_import_of_a_missing_file_is_an_oserror(tmp_path):
    with pytest.raises(FileNotFoundError):
        delvaris.import_file(tmp_path / "none.txt")
    with pytest.raises(ValueError, match="unknown"):
        empty = tmp_path / "empty.txt"
        empty.write_bytes(b"")
        delvaris.import_file(empty)
