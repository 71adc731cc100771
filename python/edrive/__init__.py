"""Transients of DC-motor drives from Python: runs and sweeps of tulem-98 and kasin-98.

The calculation is the programs' own, compiled: a run here gives the samples and
figures of ``tulem-98 --batch --results``, bit for bit.

    >>> import edrive
    >>> run = edrive.run("tulem-98", startResistance1=0.8)
    >>> brake = edrive.run("tulem-98", mode="braking", brakingKind=3, excitationCurrent=250,
    ...                    initialMotorSpeed=64.4, initialMemberSpeed=64.4, samples="every")
    >>> run.figures["A_J"]                       # the mechanical energy, J
    >>> run.samples.plot(x="t_s", y=["I_A", "W2_rad_s"])
    >>> sweep = edrive.sweep("tulem-98", startResistance1=[0.7, 0.92, 1.2])
    >>> sweep.figures                             # one row a run
    >>> sweep.to_xarray()                         # over R1 and time

Parameter sets are dicts of the numbered entries by field name (``help(edrive.fields)``
lists them, with their units and the values each takes) and the settings beside
them by the names ``--set`` gives them (``edrive.settings``: mode, brakingKind,
excitationCurrent, the initial state). Everything calculated releases the GIL;
Ctrl-C stops a sweep after the run that is calculating.
"""

from __future__ import annotations

import os
from typing import Any, Iterable, Mapping, Sequence, Union

from . import _edrive

__all__ = [
    "Run",
    "Runs",
    "Sweep",
    "example",
    "fields",
    "load",
    "programs",
    "read_results",
    "run",
    "save",
    "settings",
    "sweep",
    "write_results",
]

Params = Mapping[str, float]
PathLike = Union[str, "os.PathLike[str]"]

# The figures of runs.csv after the outcome, in its order: the end, the switches, the
# peaks over every step with their times, and the energies.
_FIGURES = ("end_s", "end_stage", "switch_s", "peak_I_A", "peak_I_t_s", "peak_M_Nm", "peak_M_t_s",
            "peak_M12_Nm", "peak_M12_t_s", "max_W1_rad_s", "max_W1_t_s", "max_W2_rad_s", "max_W2_t_s",
            "A_J", "P_J", "efficiency", "Ikvt_A2s", "IkvR_A2s")
_NUMBER_FIGURES = tuple(f for f in _FIGURES if f != "switch_s")

Samples = Union[str, float]

# The example sets, read once: run() without params passes None and the compiled
# side takes its own copy, so these are only handed out as copies.
_examples: dict[str, dict[str, float]] = {}


def programs() -> list[str]:
    """The drive programs: ``["tulem-98", "kasin-98"]``."""
    return _edrive.programs()


def fields(program: str) -> list[dict[str, Any]]:
    """The numbered entries of ``program``: entry number, field name, label, unit, and
    the range (``min``, ``max``, ``whole``) a change may take; ``settable`` is false for
    the entries no screen writes."""
    return _edrive.fields(program)


def settings(program: str) -> list[dict[str, Any]]:
    """The settings of ``program`` beside its entries, as ``--set`` names them:
    ``mode``, ``brakingKind`` (``choices`` lists their words; a set holds the number,
    1 for the first), ``excitationCurrent`` where a braking takes one, and the initial
    state (``initialCurrent``, ``initialMotorSpeed`` …) in physical units."""
    return _edrive.settings(program)


def example(program: str) -> dict[str, float]:
    """The program's built-in example set (as F4 loads it, as ``--example`` runs it):
    every entry by field name, then the settings (mode and braking kind as their
    numbers, the initial state in physical units)."""
    if program not in _examples:
        _examples[program] = _edrive.example(program)
    return dict(_examples[program])


def load(path: PathLike, program: str | None = None) -> dict[str, float]:
    """Reads a parameter set: a ``.toml`` file as ``--params`` reads it, any other as
    the programs read their parameter file (``TULEM.DAT``, ``KASIN.DAT``).

    A TOML set gives every entry and setting (what it leaves out at its start-up
    value); a parameter file holds the entries alone. Without ``program``, the TOML
    file's ``program`` line or the parameter file's count of numbers (70: tulem-98,
    32: kasin-98) tells it. Raises OSError for a file that cannot be read, ValueError
    for one that is no set of the program: for TOML the line ``FILE:LINE:COLUMN:
    what``, for a parameter file the entry where reading stopped."""
    path = os.fspath(path)
    if _is_toml(path):
        _, params = _edrive.read_parameter_set(path, program)
    else:
        _, params = _edrive.read_parameter_file(path, program)
    return params


def save(path: PathLike, params: Params, program: str | None = None) -> None:
    """Writes ``params``: to a ``.toml`` file as ``--write-params`` writes a set
    (entries and settings, units as comments), to any other as the programs'
    parameter file, which holds the entries alone. What ``params`` leaves out takes
    its start-up value. The file is replaced only once it is written whole.

    Without ``program``, the names tell it when only one program has them all.
    Raises OSError when the file cannot be written (the old one stays as it was),
    KeyError for an unknown name, and ValueError for a value that no program could
    read back (not a finite number; in TOML also a value outside its field)."""
    path = os.fspath(path)
    params = _set_of(params) or {}
    program = program or _program_of(params)
    if _is_toml(path):
        _edrive.write_parameter_set(path, program, params)
    else:
        _edrive.write_parameter_file(path, program, params)


def run(program: str, params: Params | None = None, *, samples: Samples = "graph",
        **changes: Union[float, str]) -> "Run":
    """Calculates one run of ``program`` and returns it as a :class:`Run`.

    ``params`` is a whole set (a dict by name, as from :func:`example`, :func:`load`
    or ``Run.params``; what it leaves out takes its start-up value); without it, the
    example set. ``changes`` set entries and settings by the names of ``--set`` over
    it, checked as ``--set`` checks them; a choice takes its word or its number::

        edrive.run("tulem-98", startResistance1=0.8, transientTime=10)
        edrive.run("tulem-98", mode="braking", brakingKind="dynamicIndependent",
                   excitationCurrent=250, initialMotorSpeed=64.4, initialMemberSpeed=64.4)

    ``samples`` is ``--samples``: ``"graph"`` (the graph's points), ``"every"`` (every
    integration step) or an interval of model time in seconds.

    An unknown name raises KeyError naming the nearest known one, a value outside its
    field ValueError with the range. A set the preparation refuses, or a run that
    ends in a run-time error, is a Run whose ``outcome`` is ``"refused"``."""
    return Run(_edrive.calculate(program, _set_of(params), changes, samples))


def sweep(program: str, params: Params | None = None, threads: int | None = None, *,
          samples: Samples = "graph", **axes: Union[float, str, Iterable[Union[float, str]]]) -> "Sweep":
    """Calculates every combination of the values of ``axes`` and returns the runs in
    sweep order, the last axis changing fastest: the runs of
    ``--batch --set NAME=V1,V2,… …`` with the sets in the same order.

    An axis is an entry or a setting by its ``--set`` name; it takes a sequence of
    values, one value, or a text as ``--set`` takes it (``"0.7:1.2:0.1"``,
    ``"0.7,0.9"``, ``"start,braking"``). ``threads`` defaults to the cores this
    process may use; ``samples`` is as for :func:`run`. A refused point is a refused
    Run; the sweep goes on."""
    if threads is not None and (isinstance(threads, bool) or not isinstance(threads, int)):
        raise TypeError(f"threads: a whole number, not {type(threads).__name__}")
    swept = [(name, _axis_values(name, values)) for name, values in axes.items()]
    records = _edrive.sweep(program, _set_of(params), swept, threads, samples)
    return Sweep([Run(r) for r in records], [(name, values) for name, values in swept])


def _sweep_of_shard(dir: PathLike) -> Union[tuple, None]:
    """What names the sweep of a shard's directory (``--shard K/N``): its shard.csv
    less the shard's own block; None for a directory of no shard."""
    import csv

    try:
        with open(os.path.join(os.fspath(dir), "shard.csv"), newline="", encoding="utf-8") as f:
            rows = dict(tuple(row) for row in csv.reader(f) if len(row) == 2)
    except OSError:
        return None
    return tuple(rows.get(key) for key in ("program", "version", "samples", "grid", "runs"))


def read_results(dir: PathLike, *more: PathLike) -> "Runs":
    """Every whole run of one or more results directories (``--results DIR``), as
    drive-plot reads them: one directory after the other, and the directories of the
    shards of one sweep (``--shard K/N``) as that sweep, in the order of the runs'
    numbers. Raises OSError for a directory that is not a results directory."""
    dirs = [dir, *more]
    runs = [Run(r) for d in dirs for r in _edrive.read_results(os.fspath(d))]
    sweeps = {_sweep_of_shard(d) for d in dirs}
    if len(dirs) > 1 and len(sweeps) == 1 and None not in sweeps:
        runs.sort(key=lambda r: r.number)
    return Runs(runs)


def write_results(dir: PathLike, runs: Union["Run", Iterable["Run"]]) -> list[int]:
    """Appends runs to a results directory (created when missing) as ``--results``
    does, so that drive-plot draws them; returns the numbers they got there."""
    if isinstance(runs, Run):
        runs = [runs]
    return _edrive.write_results(os.fspath(dir), [r._record for r in runs])


def format_numbers(values: Iterable[float]) -> list[str]:
    """The texts the result files write for ``values``: the shortest digits that read
    back to the same double, fixed or exponent form, whichever is shorter."""
    import numpy as np

    return _edrive.format_numbers(np.asarray(values, dtype=float).ravel())


class Run:
    """One calculated run.

    ``samples``  pandas DataFrame of the stored samples in physical units, the columns
                 of samples.csv (``t_s, stage, I_A, M_Nm, W1_rad_s, W2_rad_s, M12_Nm, L``,
                 and ``F`` in kasin-98)
    ``figures``  pandas Series of the figures of runs.csv in its order: ``end_s``,
                 ``end_stage``, ``switch_s``, the peaks over every step with their
                 times (``peak_I_A``, ``peak_I_t_s``, ``peak_M_Nm``, ``peak_M_t_s``,
                 ``peak_M12_Nm``, ``peak_M12_t_s``, ``max_W1_rad_s``, ``max_W1_t_s``,
                 ``max_W2_rad_s``, ``max_W2_t_s``), ``A_J``, ``P_J``, ``efficiency``,
                 ``Ikvt_A2s``, ``IkvR_A2s``; NaN for a refused run
    ``outcome``  ``"completed"``, ``"stopped"`` or ``"refused"``
    ``error``    the run-time error number of a refused run (0: the set was refused)
    ``message``  why the run ended (refused: why it was refused), as runs.csv has it
    ``params``   the set as it ran, every entry by field name, then the settings
                 (``mode``, ``brakingKind`` as their numbers, the initial state)
    """

    __slots__ = ("_record", "_samples", "_figures")

    def __init__(self, record: Any) -> None:
        self._record = record
        self._samples = None
        self._figures = None

    @property
    def program(self) -> str:
        return self._record.program

    @property
    def outcome(self) -> str:
        return self._record.outcome

    @property
    def error(self) -> int:
        return self._record.error

    @property
    def message(self) -> str:
        return self._record.message

    @property
    def stamp(self) -> str:
        return self._record.stamp

    @property
    def number(self) -> int:
        """The run's number in the results directory it was read from (0 otherwise)."""
        return self._record.run

    @property
    def params(self) -> dict[str, float]:
        return self._record.entries

    @property
    def samples(self):
        if self._samples is None:
            import pandas as pd

            values = self._record.samples
            frame = pd.DataFrame(values.copy(), columns=self._record.sample_columns)
            frame["stage"] = frame["stage"].astype("int64")
            self._samples = frame
        return self._samples

    @property
    def figures(self):
        if self._figures is None:
            import pandas as pd

            self._figures = pd.Series(self._figure_values(), dtype=object, name="figures")
        return self._figures

    def _figure_values(self) -> dict[str, Any]:
        r = self._record
        refused = r.outcome == "refused"
        values: dict[str, Any] = {}
        for name in _FIGURES:
            if name == "switch_s":
                values[name] = tuple(r.switch_s)
            else:
                values[name] = float("nan") if refused else getattr(r, name)
        return values

    def __repr__(self) -> str:
        if self.outcome == "refused":
            return f"<Run {self.program} refused: error {self.error}: {self.message}>"
        return f"<Run {self.program} {self.outcome}: end {self._record.end_s:.6g} s, A {self._record.A_J:.6g} J>"


class Runs(list):
    """Runs in order, with their figures and samples as tables."""

    def _outcome_columns(self) -> dict[str, list[Any]]:
        columns: dict[str, list[Any]] = {"outcome": [], "error": [], "message": []}
        for name in _FIGURES:
            columns[name] = []
        for r in self:
            columns["outcome"].append(r.outcome)
            columns["error"].append(r.error)
            columns["message"].append(r.message)
            for name, value in r._figure_values().items():
                columns[name].append(value)
        return columns

    def _index(self):
        import pandas as pd

        numbers = [r.number for r in self]
        if not all(numbers):
            numbers = list(range(1, len(self) + 1))
        return pd.Index(numbers, name="run")

    @property
    def figures(self):
        """One row a run: the outcome and the figures of runs.csv."""
        import pandas as pd

        return pd.DataFrame(self._outcome_columns(), index=self._index())

    @property
    def params(self):
        """One row a run: every entry by field name."""
        import pandas as pd

        return pd.DataFrame([r.params for r in self], index=self._index())

    @property
    def samples(self):
        """The samples of every run, one after the other, with the column ``run`` first
        (as samples.csv)."""
        import pandas as pd

        frames = []
        for number, r in zip(self._index(), self):
            frame = r.samples.copy()
            frame.insert(0, "run", number)
            frames.append(frame)
        return pd.concat(frames, ignore_index=True) if frames else pd.DataFrame()


class Sweep(Runs):
    """The runs of a sweep in sweep order, with the swept values."""

    def __init__(self, runs: Sequence[Run], axes: Sequence[tuple[str, list[float]]]) -> None:
        super().__init__(runs)
        self.axes = list(axes)

    @property
    def figures(self):
        """One row a run: the swept values, the outcome and the figures of runs.csv."""
        import pandas as pd

        # Each run's own entries hold its values of the axes.
        columns: dict[str, list[Any]] = {name: [r.params[name] for r in self] for name, _ in self.axes}
        columns.update(self._outcome_columns())
        return pd.DataFrame(columns, index=self._index())

    def to_xarray(self):
        """An xarray Dataset over the swept entries and time.

        The sample columns are variables over the axes and ``t_s`` where the runs share
        one time axis (a run that ended early is NaN after its end), otherwise over the
        axes and ``sample`` with ``t_s`` a variable of its own. The number figures are
        variables over the axes; ``outcome`` says how each run ended."""
        import numpy as np
        import xarray as xr

        shape = [len(values) for _, values in self.axes]
        dims = [name for name, _ in self.axes]
        coords: dict[str, Any] = {name: np.asarray(values, dtype=float) for name, values in self.axes}
        times = [r._record.samples[:, 0] for r in self if r.outcome != "refused"]
        longest = max(times, key=len) if times else np.zeros(0)
        shared = all(np.array_equal(t, longest[: len(t)]) for t in times)
        length = len(longest)

        data: dict[str, Any] = {}
        names = self._record_columns()
        cube = np.full((len(self), length, len(names)), np.nan)
        for i, r in enumerate(self):
            values = r._record.samples
            cube[i, : values.shape[0], :] = values
        cube = cube.reshape(shape + [length, len(names)])
        time_dim = "t_s" if shared else "sample"
        for k, name in enumerate(names):
            if name == "t_s" and shared:
                continue
            data[name] = (dims + [time_dim], cube[..., k])
        if shared:
            coords["t_s"] = longest
        for name in _NUMBER_FIGURES:
            data[name] = (dims, np.asarray([float(r._figure_values()[name]) for r in self]).reshape(shape))
        data["outcome"] = (dims, np.asarray([r.outcome for r in self], dtype=object).reshape(shape))
        dataset = xr.Dataset(data, coords=coords)
        dataset.attrs["program"] = self[0].program if len(self) else ""
        return dataset

    def _record_columns(self) -> list[str]:
        return list(self[0]._record.sample_columns) if len(self) else []


def _set_of(params: Params | None) -> dict[str, float] | None:
    if params is None:
        return None
    if not isinstance(params, Mapping):
        raise TypeError(f"params: a dict of entries by field name, or None, not {type(params).__name__}")
    return dict(params)


def _axis_values(name: str, values: Union[float, str, Iterable[Union[float, str]]]) -> list[Union[float, str]]:
    if isinstance(values, str):
        return _edrive.set_values(name, values)
    if isinstance(values, (int, float)) and not isinstance(values, bool):
        return [values]
    try:
        return list(values)  # type: ignore[arg-type]
    except TypeError:
        raise TypeError(f"{name}: values to sweep, a value, or a text as --set takes it") from None


def _is_toml(path: str) -> bool:
    return path.lower().endswith(".toml")


def _program_of(params: Params) -> str:
    names = {n.lower() for n in params}
    fitting = [p for p in programs()
               if names <= {f["name"].lower() for f in fields(p)} | {s["name"].lower() for s in settings(p)}]
    if len(fitting) != 1:
        raise ValueError("name the program: " + ("no program has all these entries" if not fitting
                                                 else "the entries fit " + " and ".join(fitting)))
    return fitting[0]
