"""A sweep as tables: the figures one row a run, the Dataset over the swept entries."""

import math

import numpy as np

import edrive


def test_to_xarray_puts_each_run_at_its_values_on_one_time_axis():
    swept = edrive.sweep("kasin-98", startResistance1=[1.5, 2.5], staticTorque=[0, 100, 200])
    data = swept.to_xarray()
    assert dict(data.sizes) == {"startResistance1": 2, "staticTorque": 3, "t_s": len(swept[0].samples)}
    assert list(data["staticTorque"].values) == [0, 100, 200]
    run = swept[4]  # R1 = 2.5, Mc = 100
    assert run.params["startResistance1"] == 2.5 and run.params["staticTorque"] == 100
    at = data.sel(startResistance1=2.5, staticTorque=100)
    assert np.array_equal(at["I_A"].values, run.samples["I_A"].values)
    assert np.array_equal(data["t_s"].values, run.samples["t_s"].values)
    assert at["A_J"].item() == run.figures["A_J"] and at["outcome"].item() == "completed"
    assert data.attrs["program"] == "kasin-98"


def test_to_xarray_keeps_runs_of_different_time_axes_and_refused_runs():
    swept = edrive.sweep("tulem-98", transientTime=[10, 20], ratedCurrent=[125, 0])
    data = swept.to_xarray()
    # Different transient times: the samples are numbered, their times a variable.
    assert "sample" in data.dims and "t_s" in data.data_vars
    short = data.sel(transientTime=10, ratedCurrent=125)
    n = len(swept[0].samples)
    assert np.array_equal(short["t_s"].values[:n], swept[0].samples["t_s"].values)
    assert np.isnan(short["t_s"].values[n:]).all()
    refused = data.sel(transientTime=20, ratedCurrent=0)
    assert refused["outcome"].item() == "refused" and np.isnan(refused["I_A"].values).all()
    assert math.isnan(refused["A_J"].item())


def test_figures_of_a_sweep_name_the_swept_values_and_how_each_run_ended():
    swept = edrive.sweep("tulem-98", ratedCurrent=[125, 0])
    figures = swept.figures
    assert list(figures.columns) == [
        "ratedCurrent", "outcome", "error", "message", "end_s", "end_stage", "switch_s", "peak_I_A", "peak_I_t_s",
        "peak_M_Nm", "peak_M_t_s", "peak_M12_Nm", "peak_M12_t_s", "max_W1_rad_s", "max_W1_t_s", "max_W2_rad_s",
        "max_W2_t_s", "A_J", "P_J", "efficiency", "Ikvt_A2s", "IkvR_A2s"]
    assert list(figures["outcome"]) == ["completed", "refused"]
    assert figures["A_J"].dtype == float and math.isnan(figures.loc[2, "A_J"])
    assert "ratedCurrent" in figures.loc[2, "message"]
