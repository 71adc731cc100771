"""Parameter sets as TOML: the package reads and writes them as --params and
--write-params do, and a run of a set read is the batch's run of that file."""

import math

import pytest

import edrive
from conftest import assert_same_as_batch

BRAKING = {"mode": 2, "brakingKind": 3, "excitationCurrent": 250.0, "initialMotorSpeed": 64.4,
           "initialMemberSpeed": 64.4, "startResistance1": 0.1 + 0.2}


def test_a_set_written_is_the_batch_s_own_text_and_its_run_the_batch_s_run(cli, tmp_path):
    params = edrive.example("tulem-98")
    params.update(BRAKING)
    edrive.save(tmp_path / "ours.toml", params)
    sets = [a for name, value in BRAKING.items() for a in ("--set", f"{name}={value!r}")]
    cli("tulem-98", "--batch", "--example", *sets, "--write-params", "cli.toml", "--results", "cli")
    assert (tmp_path / "ours.toml").read_bytes() == (tmp_path / "cli.toml").read_bytes()

    # The program runs the set written here as the package runs the set read back.
    cli("tulem-98", "--batch", "--params", "ours.toml", "--results", "from-file")
    run = edrive.run("tulem-98", edrive.load(tmp_path / "ours.toml"))
    assert run.outcome == "completed" and run.params["brakingKind"] == 3
    assert_same_as_batch(tmp_path / "from-file", [run], tmp_path / "py")
    assert_same_as_batch(tmp_path / "cli", [run], tmp_path / "py-cli")


@pytest.mark.parametrize("program,changes", [
    ("tulem-98", {}),
    ("tulem-98", BRAKING),
    ("kasin-98", {"mode": 2, "brakingKind": 2, "initialFlux": 1.0, "staticTorque": -1e-300}),
])
def test_load_gives_back_what_save_wrote(tmp_path, program, changes):
    params = edrive.example(program)
    params.update(changes)
    edrive.save(tmp_path / "set.toml", params)
    # The TOML set names the settable entries only: the others are the start-up values.
    settable = {f["name"] for f in edrive.fields(program) if f["settable"]}
    start_up = edrive._edrive.start_up(program)
    expected = {name: value if name in settable or name not in start_up else start_up[name]
                for name, value in params.items()}
    assert edrive.load(tmp_path / "set.toml") == expected
    assert edrive.load(tmp_path / "set.toml", program) == expected


@pytest.mark.parametrize("text,message", [
    ('program = "tulem-98"\n[entries]\nstartResistanse1 = 1.0\n',
     "set.toml:3:1: no entry startResistanse1; did you mean startResistance1?"),
    ('program = "tulem-98"\n[entries]\nstartResistance1 = 1e6\n', "set.toml:3:20: startResistance1 = 1e+06: outside"),
    ('program = "tulem-98"\n[settings]\nbrakingKind = "fast"\n', "set.toml:3:15: brakingKind is one of counterCurrent"),
    ('program = "kasin-98"\n[entries]\nratedSpeed = 1.0\n', "set.toml:3:1: no entry ratedSpeed"),
    ('program = "tulem-98"\n[entries\n', "set.toml:2:9: "),
])
def test_load_refuses_a_set_with_the_batch_s_own_line(cli, tmp_path, monkeypatch, text, message):
    (tmp_path / "set.toml").write_text(text)
    program = text.split('"')[1]
    done = cli(program, "--batch", "--params", "set.toml", expect=(2,))
    monkeypatch.chdir(tmp_path)
    with pytest.raises(ValueError) as refused:
        edrive.load("set.toml")
    assert str(refused.value).startswith(message)
    assert done.stderr == f"{program}: {refused.value}\n"


def test_load_finds_the_program_or_asks(tmp_path):
    (tmp_path / "k.toml").write_text('program = "kasin-98"\n[entries]\nnoLoadSpeed = 100.0\n')
    assert edrive.load(tmp_path / "k.toml")["noLoadSpeed"] == 100
    with pytest.raises(ValueError, match="a set of kasin-98, not of tulem-98"):
        edrive.load(tmp_path / "k.toml", "tulem-98")
    (tmp_path / "either.toml").write_text("[entries]\nratedCurrent = 1.0\n")
    with pytest.raises(ValueError, match="name the program"):
        edrive.load(tmp_path / "either.toml")
    assert edrive.load(tmp_path / "either.toml", "kasin-98")["ratedCurrent"] == 1
    with pytest.raises(FileNotFoundError):
        edrive.load(tmp_path / "missing.toml")


def test_save_refuses_a_set_the_batch_could_not_read_and_keeps_the_old_file(tmp_path):
    edrive.save(tmp_path / "set.toml", edrive.example("kasin-98"))
    before = (tmp_path / "set.toml").read_bytes()
    for bad, message in [({"startResistance1": 1e6}, "outside"), ({"ratedCurrent": -1}, "must be"),
                         ({"noLoadSpeed": math.inf}, "not a finite number")]:
        params = edrive.example("kasin-98")
        params.update(bad)
        with pytest.raises(ValueError, match=message):
            edrive.save(tmp_path / "set.toml", params)
        assert (tmp_path / "set.toml").read_bytes() == before
    with pytest.raises(KeyError, match="brakingKind"):
        edrive.save(tmp_path / "set.toml", {"brakingKnd": 1}, program="kasin-98")
