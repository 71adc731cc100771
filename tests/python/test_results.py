"""Result directories: read as drive-plot reads them, written as --results writes them."""

import pytest

import edrive
from conftest import batch_results


def test_read_results_of_a_directory_the_program_wrote(cli, tmp_path):
    directory = batch_results(cli, tmp_path, "tulem-98", [("startResistance1", "0.7,0.92,1.2")])
    read = edrive.read_results(directory)
    swept = edrive.sweep("tulem-98", startResistance1=[0.7, 0.92, 1.2])
    assert [r.number for r in read] == [1, 2, 3]
    for ours, theirs in zip(swept, read):
        assert theirs.samples.equals(ours.samples)
        assert theirs.figures.equals(ours.figures)
        assert theirs.params == ours.params
        assert theirs.outcome == "completed"
    assert list(read.params["startResistance1"]) == [0.7, 0.92, 1.2]
    assert list(read.figures.index) == [1, 2, 3]
    samples = read.samples
    assert list(samples.columns[:2]) == ["run", "t_s"] and sorted(set(samples["run"])) == [1, 2, 3]


def test_runs_written_from_python_are_numbered_on_and_read_back(tmp_path):
    first = edrive.run("kasin-98")
    refused = edrive.run("kasin-98", transientTime=0)
    assert edrive.write_results(tmp_path / "out", first) == [1]
    assert edrive.write_results(tmp_path / "out", [refused, first]) == [2, 3]
    read = edrive.read_results(tmp_path / "out")
    assert [r.outcome for r in read] == ["completed", "refused", "completed"]
    assert read[1].message == refused.message and read[1].samples.empty
    assert list(read[2].samples.columns) == ["t_s", "stage", "I_A", "M_Nm", "W1_rad_s", "W2_rad_s", "M12_Nm", "L", "F"]


def test_a_directory_of_another_program_is_refused(tmp_path):
    edrive.write_results(tmp_path / "out", edrive.run("kasin-98"))
    with pytest.raises(OSError):
        edrive.write_results(tmp_path / "out", edrive.run("tulem-98"))
    with pytest.raises(OSError):
        edrive.read_results(tmp_path / "nothing-here")


def test_a_torn_append_is_mended_with_a_warning_as_the_programs_tell_it(tmp_path):
    run = edrive.run("tulem-98")
    edrive.write_results(tmp_path / "out", run)
    # Sample rows of a run whose runs.csv row never came: a program killed mid-append.
    with open(tmp_path / "out" / "samples.csv", "ab") as f:
        f.write(b"2,0.038,1,234\r\n")
    with pytest.warns(RuntimeWarning, match="out"):
        assert edrive.write_results(tmp_path / "out", run) == [2]
    assert [r.number for r in edrive.read_results(tmp_path / "out")] == [1, 2]


def test_the_shards_of_a_sweep_are_read_in_the_order_of_their_runs(cli, tmp_path):
    sweep = ["--batch", "--example", "--clock", "1999-03-07T10:20:30", "--set", "startResistance1=0.7:1.2:0.1"]
    cli("tulem-98", *sweep, "--results", "one")
    for k in (1, 2, 3):
        cli("tulem-98", *sweep, "--shard", f"{k}/3", "--results", f"s{k}")
    read = edrive.read_results(tmp_path / "s3", tmp_path / "s1", tmp_path / "s2")
    one = edrive.read_results(tmp_path / "one")
    assert [r.number for r in read] == [1, 2, 3, 4, 5, 6]
    assert read.figures.equals(one.figures)
    assert read.samples.equals(one.samples)
    # Directories of no shard stay one after the other, as given.
    assert [r.number for r in edrive.read_results(tmp_path / "s2", tmp_path / "one")] == [3, 4, 1, 2, 3, 4, 5, 6]
