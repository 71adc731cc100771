"""Runs and sweeps from Python against `--batch --results` of the programs."""

import itertools

import pytest

import edrive
from conftest import assert_same_as_batch, batch_results

# (program, --set options as (name, text), --samples); each is calculated by the
# program and by the package, as one sweep and run by run.
CASES = [
    pytest.param("tulem-98", [], "graph", id="tulem-example"),
    pytest.param("kasin-98", [], "graph", id="kasin-example"),
    pytest.param("tulem-98", [("switchingControl", "2"), ("stageTime1", "0.4")], "graph", id="tulem-by-time"),
    pytest.param("kasin-98", [("startResistance1", "1.5,2"), ("staticTorque", "0:400:200")], "graph",
                 id="kasin-sweep"),
    pytest.param("tulem-98", [("loadKind", "2"), ("staticTorque", "-166.7")], "graph", id="tulem-reactive-load"),
    # Brakings from the rated speed, every kind; the settings by word and by number.
    pytest.param("tulem-98", [("mode", "braking"), ("brakingKind", "counterCurrent,dynamicSelfExcited,dynamicIndependent"),
                              ("excitationCurrent", "250"), ("initialMotorSpeed", "64.4"),
                              ("initialMemberSpeed", "64.4")], "graph", id="tulem-braking"),
    pytest.param("kasin-98", [("mode", "2"), ("brakingKind", "dynamic,counterCurrent"),
                              ("initialMotorSpeed", "100"), ("initialMemberSpeed", "100")], "every",
                 id="kasin-braking-every-step"),
    # Closer samples: every step, and by model time.
    pytest.param("kasin-98", [("startResistance1", "1.5,2")], "every", id="kasin-every-step"),
    pytest.param("tulem-98", [("transientTime", "5")], "0.05", id="tulem-by-model-time"),
    # A set the preparation refuses, and one that divides by zero in the run's preparation.
    pytest.param("tulem-98", [("kneeSpeed1", "2.2,0")], "graph", id="tulem-refused"),
    pytest.param("kasin-98", [("startResistance1", "0")], "graph", id="kasin-error"),
]
# The runs of these values are refused.
REFUSED = {("kneeSpeed1", 0.0), ("startResistance1", 0.0)}


def points(sets):
    """The changes of each run of a sweep, in the command line's order."""
    axes = [[(name, v) for v in edrive._edrive.set_values(name, text)] for name, text in sets]
    return [dict(p) for p in itertools.product(*axes)]


@pytest.mark.parametrize("program,sets,samples", CASES)
def test_sweep_and_single_runs_equal_the_batch(cli, tmp_path, program, sets, samples):
    refused = [any(item in REFUSED for item in point.items()) for point in points(sets)]
    directory = batch_results(cli, tmp_path, program, sets, expect=(3,) if any(refused) else (0,),
                              samples=samples)

    swept = edrive.sweep(program, threads=3, samples=samples, **{name: text for name, text in sets})
    assert_same_as_batch(directory, swept, tmp_path / "sweep")

    singles = [edrive.run(program, samples=samples, **point) for point in points(sets)]
    assert_same_as_batch(directory, singles, tmp_path / "single")
    assert [r.outcome == "refused" for r in singles] == refused


def test_values_no_drive_can_have_are_refused_by_the_command_line_and_by_a_run(cli, tmp_path):
    # --set refuses them before any run, writing nothing; from Python each is a refused run.
    for program, name, text in [("tulem-98", "ratedCurrent", "0,-125"), ("kasin-98", "transientTime", "0")]:
        done = cli(program, "--batch", "--example", "--results", "cli", "--set", f"{name}={text}", expect=(2,))
        assert name in done.stderr and not (tmp_path / "cli").exists()
        for value in edrive._edrive.set_values(name, text):
            assert edrive.run(program, **{name: value}).outcome == "refused"


def test_a_sweep_is_in_the_order_of_the_sets_with_the_last_changing_fastest(cli, tmp_path):
    sets = [("startResistance1", "0.7,1.2"), ("switchSpeed2", "25,30,35")]
    directory = batch_results(cli, tmp_path, "tulem-98", sets)
    swept = edrive.sweep("tulem-98", startResistance1=[0.7, 1.2], switchSpeed2="25,30,35")
    figures = swept.figures
    assert list(figures.columns[:2]) == ["startResistance1", "switchSpeed2"]
    assert list(zip(figures["startResistance1"], figures["switchSpeed2"])) == [
        (r1, w2) for r1 in (0.7, 1.2) for w2 in (25, 30, 35)]
    assert list(figures.index) == [1, 2, 3, 4, 5, 6]
    assert_same_as_batch(directory, swept, tmp_path)


@pytest.mark.parametrize("threads", [1, 2, 7])
def test_a_sweep_on_threads_equals_single_runs(threads):
    sets = [("startResistance1", "1.5,2,2.5"), ("weakenedFieldCurrent", "0.5,0.8")]
    swept = edrive.sweep("kasin-98", threads=threads, **dict(sets))
    for point, run in zip(points(sets), swept):
        single = edrive.run("kasin-98", **point)
        assert run.samples.equals(single.samples)
        assert run.figures.equals(single.figures)
        assert run.params == single.params


def test_a_whole_set_given_as_params_runs_as_the_parameter_file_of_the_program(cli, tmp_path):
    params = edrive.example("tulem-98")
    params["startResistance2"] = 0.5
    edrive.save(tmp_path / "TULEM.DAT", params)
    cli("tulem-98", "--batch", "--results", "cli", str(tmp_path) + "/")
    run = edrive.run("tulem-98", params)
    assert_same_as_batch(tmp_path / "cli", [run], tmp_path / "py")
    assert run.params["startResistance2"] == 0.5


def test_the_example_figures():
    run = edrive.run("tulem-98")
    assert run.outcome == "completed" and run.error == 0 and run.message == "end of the time axis"
    assert f"{run.figures['A_J']:.3f}" == "141922.424"
    assert run.samples["t_s"].iloc[-1] == run.figures["end_s"]
    assert len(run.figures["switch_s"]) == 2
