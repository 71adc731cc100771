"""Parameter sets: names, values and their checks, the parameter files."""

import math
import os

import pytest

import edrive


@pytest.mark.parametrize("program,changes,nearest", [
    ("tulem-98", {"startResistanse1": 1}, "startResistance1"),
    ("tulem-98", {"RatedSpeed": 60, "transientTme": 5}, "transientTime"),  # names ignore case
    ("kasin-98", {"ratedSpeed": 60}, "noLoadSpeed"),  # tulem-98's name, not kasin-98's
    ("tulem-98", {"brakingKnd": 1}, "brakingKind"),  # the settings beside the entries too
    ("kasin-98", {"excitationCurrent": 1}, "initialCurrent"),  # tulem-98's setting alone
])
def test_an_unknown_name_raises_key_error_naming_the_nearest(cli, program, changes, nearest):
    # The command line refuses the same name before anything runs.
    sets = [a for name, value in changes.items() for a in ("--set", f"{name}={value}")]
    assert "no such entry" in cli(program, "--batch", "--example", *sets, expect=(2,)).stderr
    with pytest.raises(KeyError, match=nearest):
        edrive.run(program, **changes)
    with pytest.raises(KeyError, match=nearest):
        edrive.sweep(program, **{name: [value] for name, value in changes.items()})


def test_an_unknown_name_in_a_whole_set_raises_key_error():
    params = edrive.example("tulem-98")
    params["startResistanse1"] = 1
    with pytest.raises(KeyError, match="startResistance1"):
        edrive.run("tulem-98", params)


@pytest.mark.parametrize("program,changes,message", [
    ("tulem-98", {"startResistance1": 1e6}, r"startResistance1=1e\+06: outside -99999.99999 … 99999.99999"),
    ("tulem-98", {"kneeCurrent3": 100}, "outside -99.99 … 99.99"),
    ("tulem-98", {"kneeCount": 2.5}, "not a whole number"),
    ("tulem-98", {"loadKind": 3}, "outside 1 … 2"),
    ("tulem-98", {"firstKneeFlux": 1}, "not set by hand"),
    ("kasin-98", {"brakeResistance": -1000}, "outside -999.999 … 999.999"),
    ("kasin-98", {"switchingControl": math.nan}, "outside 1 … 2"),
    ("tulem-98", {"brakingKind": 4}, r"brakingKind is one of counterCurrent, .* \(or 1 to 3\)"),
    ("kasin-98", {"mode": "stop"}, "mode is one of start, braking"),
    ("tulem-98", {"initialMotorSpeed": math.inf}, "not a finite number"),
])
def test_a_value_outside_its_field_raises_value_error_with_the_range(program, changes, message):
    with pytest.raises(ValueError, match=message):
        edrive.run(program, **changes)
    with pytest.raises(ValueError, match=message):
        edrive.sweep(program, **{name: [1, value] for name, value in changes.items()})


@pytest.mark.parametrize("call,error,message", [
    (lambda: edrive.run("tulem-99"), ValueError, "the programs are tulem-98, kasin-98"),
    (lambda: edrive.run("tulem-98", startResistance1="0.7"), TypeError, "a number is needed"),
    (lambda: edrive.run("tulem-98", {"ratedSpeed": math.inf}), ValueError, "not a finite number"),
    (lambda: edrive.run("tulem-98", [1, 2]), TypeError, "params"),
    (lambda: edrive.sweep("tulem-98", startResistance1=[]), ValueError, "no values"),
    (lambda: edrive.sweep("tulem-98", startResistance1="0.7:"), ValueError, "startResistance1=0.7:"),
    (lambda: edrive.sweep("tulem-98", threads=0), ValueError, "at least 1"),
    (lambda: edrive.sweep("tulem-98", threads=2.5), TypeError, "whole number"),
    (lambda: edrive.run("tulem-98", samples=0), ValueError, "samples: 'graph', 'every' or an interval"),
    (lambda: edrive.run("tulem-98", samples="often"), ValueError, "not 'often'"),
    (lambda: edrive.sweep("tulem-98", samples=-0.1), ValueError, "not -0.1"),
    (lambda: edrive.run("tulem-98", {"mode": 1, "Mode": 2}), ValueError, "mode is given twice"),
    (lambda: edrive.sweep("tulem-98", startResistance1=range(1001), startResistance2=range(1001)), ValueError,
     "more than 1000000 runs"),
])
def test_bad_calls_say_what_is_wrong(call, error, message):
    with pytest.raises(error, match=message):
        call()


def entries_of(params, program):
    """The numbered entries of a set, without the settings beside them."""
    return {f["name"]: params[f["name"]] for f in edrive.fields(program)}


def test_example_sets_are_whole_and_independent_copies():
    for program in edrive.programs():
        example = edrive.example(program)
        assert list(example) == [f["name"] for f in edrive.fields(program)] + [
            s["name"] for s in edrive.settings(program)]
        example["ratedCurrent"] = 1
        assert edrive.example(program)["ratedCurrent"] != 1
        # Start mode from rest, as --example runs.
        assert example["mode"] == 1 and example["initialMotorSpeed"] == 0
    assert edrive.example("tulem-98")["startResistance1"] == 0.92
    assert len(entries_of(edrive.example("kasin-98"), "kasin-98")) == 32


def test_a_partial_set_takes_the_start_up_values_for_the_rest():
    run = edrive.run("tulem-98", {"ratedSpeed": 64.4})
    assert run.params["ratedCurrent"] == 0 and run.params["switchingControl"] == 1
    assert run.outcome == "refused" and run.error == 0 and "ratedCurrent" in run.message
    assert run.samples.empty and math.isnan(run.figures["A_J"])


@pytest.mark.parametrize("program,keys", [("tulem-98", "Space F4 F2"), ("kasin-98", "Space Space F4 F2")])
def test_save_writes_the_file_the_program_saves(cli, tmp_path, program, keys):
    cli(program, "--headless", "--keys", keys)
    name = "TULEM.DAT" if program == "tulem-98" else "KASIN.DAT"
    edrive.save(tmp_path / "ours.dat", edrive.example(program))
    assert (tmp_path / "ours.dat").read_bytes() == (tmp_path / name).read_bytes()
    assert edrive.load(tmp_path / name) == entries_of(edrive.example(program), program)


@pytest.mark.parametrize("value", [0.1 + 0.2, 1e-300, -2.5e20, 5e-324, 123456789012345678.0, -0.0])
def test_load_gives_back_what_save_wrote(tmp_path, value):
    params = edrive.example("tulem-98")
    params["reservedEntry"] = value
    edrive.save(tmp_path / "set.dat", params, program="tulem-98")
    assert edrive.load(tmp_path / "set.dat")["reservedEntry"] == value
    assert edrive.load(tmp_path / "set.dat") == entries_of(params, "tulem-98")


def test_a_parameter_file_keeps_no_settings_and_says_which_it_leaves_out(tmp_path):
    params = edrive.example("tulem-98")
    params["brakingKind"] = 2
    with pytest.warns(UserWarning, match="brakingKind not written"):
        edrive.save(tmp_path / "set.dat", params)
    assert "brakingKind" not in edrive.load(tmp_path / "set.dat")


def test_save_finds_the_program_by_its_names_or_asks(tmp_path):
    edrive.save(tmp_path / "k.dat", {"noLoadSpeed": 100})
    assert edrive.load(tmp_path / "k.dat")["noLoadSpeed"] == 100
    with pytest.raises(ValueError, match="the entries fit tulem-98 and kasin-98"):
        edrive.save(tmp_path / "x.dat", {"ratedCurrent": 1})
    with pytest.raises(FileNotFoundError):
        edrive.save(tmp_path / "missing" / "x.dat", {"noLoadSpeed": 100})


def test_save_refuses_what_no_program_could_read_back_and_keeps_the_old_file(tmp_path):
    edrive.save(tmp_path / "k.dat", {"noLoadSpeed": 100})
    before = (tmp_path / "k.dat").read_bytes()
    with pytest.raises(ValueError, match="not a finite number"):
        edrive.save(tmp_path / "k.dat", {"noLoadSpeed": math.nan})
    assert (tmp_path / "k.dat").read_bytes() == before


ONES = " 1 \r\n"


# (the text of a KASIN.DAT, what load says when it refuses it or None); the program
# itself loads or refuses the same file.
@pytest.mark.parametrize("text,message", [
    (" 1 ,\r\n\t2\t\r\n 2D-05 \r\n" + ONES * 29 + "\x1a garbage", None),  # blanks, tabs, commas, D, EOF mark
    (ONES * 32 + "the end\r\n", None),  # the programs read no further than their entries
    (" 0,92 \r\n" + ONES * 31, r"entry 1 shares its line with more: 0,92 \(the decimal point is '.'\)"),
    (ONES + " 1 2\r\n" + ONES * 30, "entry 2 shares its line with more: 1 2"),
    (ONES + " 1x \r\n" + ONES * 30, "entry 2 is not a number: 1x"),
    (ONES + " 1e999 \r\n" + ONES * 30, "entry 2 is not a number: 1e999"),
    (ONES * 31, "ends after entry 31, entry 32 is missing"),
    (ONES * 31 + " 1e9 \r\n", r"switching control 1e\+09"),
])
def test_load_reads_and_refuses_what_the_program_does(cli, tmp_path, text, message):
    data = tmp_path / "data"
    data.mkdir()
    (data / "KASIN.DAT").write_bytes(text.encode())
    done = cli("kasin-98", "--batch", "--results", "out", str(data) + "/", expect=(0, 2, 3))
    assert (done.returncode == 2) == (message is not None), done.stderr
    if message is None:
        params = edrive.load(data / "KASIN.DAT")
        # A run's params also hold its settings (mode, braking kind, initial state).
        read = edrive.read_results(tmp_path / "out")[0].params
        assert {name: read[name] for name in params} == params and read["mode"] == 1
    else:
        with pytest.raises(ValueError, match=message):
            edrive.load(data / "KASIN.DAT", "kasin-98")


def test_load_without_the_program_goes_by_the_count_of_numbers(tmp_path):
    (tmp_path / "set.dat").write_bytes((ONES * 69).encode())
    with pytest.raises(ValueError, match="69 numbers, which is no program's parameter file"):
        edrive.load(tmp_path / "set.dat")
    with pytest.raises(ValueError, match="ends after entry 69, entry 70 is missing"):
        edrive.load(tmp_path / "set.dat", "tulem-98")


def test_load_refuses_what_is_no_file_without_waiting(tmp_path):
    with pytest.raises(FileNotFoundError):
        edrive.load(tmp_path / "missing.dat")
    with pytest.raises(ValueError, match="not a regular file"):
        edrive.load(tmp_path)
    os.mkfifo(tmp_path / "fifo")
    with pytest.raises(ValueError, match="not a regular file"):
        edrive.load(tmp_path / "fifo")


def test_the_checked_in_parameter_files_load_and_run(test_data):
    tulem = edrive.load(test_data / "params" / "TULEM.DAT")
    kasin = edrive.load(test_data / "params" / "KASIN.DAT")
    assert len(tulem) == 70 and len(kasin) == 32
    assert edrive.run("tulem-98", tulem).params["ratedSpeed"] == tulem["ratedSpeed"]


