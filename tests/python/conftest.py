"""Shared helpers of the Python package's tests: the built programs, and the results
directories they write, compared with what the package calculates."""

import csv
import io
import os
import pathlib
import subprocess

import pytest

import edrive


def programs_dir() -> pathlib.Path:
    return pathlib.Path(os.environ["EDRIVE_PROGRAMS_DIR"])


@pytest.fixture
def cli(tmp_path):
    """Runs a drive program from the build tree in tmp_path: cli("tulem-98", "--batch", …)."""

    def call(program, *args, expect=(0,)):
        done = subprocess.run([str(programs_dir() / program), *args], cwd=tmp_path,
                              capture_output=True, text=True, timeout=300)
        assert done.returncode in expect, done.stderr
        return done

    return call


def batch_results(cli, tmp_path, program, sets, name="cli", expect=(0,), samples="graph"):
    """The results directory of `program --batch --example --samples S --set …`
    (sets: name, text)."""
    args = ["--batch", "--example", "--results", name, "--samples", samples]
    for set_name, text in sets:
        args += ["--set", f"{set_name}={text}"]
    cli(program, *args, expect=expect)
    return tmp_path / name


def runs_rows(directory):
    with open(directory / "runs.csv", newline="") as f:
        rows = list(csv.reader(f))
    # The stamp is the clock's: it is all that may differ between two calculations.
    stamp = rows[0].index("stamp")
    for row in rows[1:]:
        row[stamp] = ""
    return rows


def assert_same_as_batch(directory, runs, tmp_path):
    """The runs equal those of a results directory the programs wrote: written by the
    package, the files are the same bytes (runs.csv but for the stamps); formatted as
    the files format numbers, the DataFrames and figures give the same texts."""
    ours = tmp_path / "ours"
    edrive.write_results(ours, runs)
    assert (ours / "samples.csv").read_bytes() == (directory / "samples.csv").read_bytes()
    assert (ours / "entries.csv").read_bytes() == (directory / "entries.csv").read_bytes()
    assert runs_rows(ours) == runs_rows(directory)

    samples = (directory / "samples.csv").read_bytes().decode().split("\r\n")
    expected_lines = samples[1:-1]
    lines = []
    for number, run in enumerate(runs, start=1):
        frame = run.samples
        assert list(frame.columns) == samples[0].split(",")[1:]
        texts = edrive.format_numbers(frame.to_numpy(dtype=float))
        width = len(frame.columns)
        lines += [",".join([str(number)] + texts[i:i + width]) for i in range(0, len(texts), width)]
    assert lines == expected_lines

    rows = runs_rows(directory)
    header = rows[0]
    for run, row in zip(runs, rows[1:]):
        cells = dict(zip(header, row))
        assert cells["outcome"] == run.outcome
        assert cells["message"] == run.message
        assert cells["error"] == str(run.error)
        for name, value in run.figures.items():
            if name == "switch_s":
                text = " ".join(edrive.format_numbers(value)) or "none"
            else:
                # A refused run has no figures; runs.csv fills their cells with 0.
                text = "0" if run.outcome == "refused" else edrive.format_numbers([value])[0]
            assert cells[name] == text, name


@pytest.fixture
def test_data() -> pathlib.Path:
    return pathlib.Path(__file__).resolve().parent.parent / "data"
