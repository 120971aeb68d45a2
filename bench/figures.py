"""Runs the benchmark programs of build/release/bench and prints the project's figures as one
table: figure, value, goal, met. bench/run builds first and calls this; see bench/run for the
options."""

import json
import os
import statistics
import subprocess
import sys

BUILD = "build/release/bench"
RESULTS = "bench/results"

# Warnings of the benchmark library and the programs, printed once above the table.
warnings = []


def warn(text):
    if text not in warnings:
        warnings.append(text)


# What the benchmark library writes about the machine before every run; it goes to the log.
CONTEXT = ("Running ", "Run on ", "CPU Caches:", "  L1 ", "  L2 ", "  L3 ", "Load Average:")


def is_context(line):
    return line.startswith(CONTEXT) or line[:4].isdigit() and line[4:5] == "-"


def run_benchmarks(program, arguments, repetitions, environment=None):
    """Runs one Google Benchmark program; returns its runs by name: the median aggregate when
    repeated, else the one run, with "allocs" and "iterations" summed over the repetitions."""
    name = os.path.basename(program)
    out = f"{RESULTS}/{name}.json"
    command = [program, f"--benchmark_out={out}", "--benchmark_out_format=json"]
    if repetitions > 1:
        command += [f"--benchmark_repetitions={repetitions}",
                    "--benchmark_enable_random_interleaving=true",
                    "--benchmark_display_aggregates_only=true"]
    command += [f"--benchmark_min_time={os.environ.get('BENCH_MIN_TIME', '0.1')}"] + arguments
    env = dict(os.environ, **(environment or {}))
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    with open(f"{RESULTS}/{name}.log", "w") as log:
        log.write(done.stderr)
    for line in done.stderr.splitlines():
        if line.strip() and not is_context(line) and "Library was built as DEBUG" not in line:
            warn(f"{name}: {line.strip()}")
    if done.returncode != 0:
        sys.exit(f"{name} failed (exit status {done.returncode})")
    report = json.load(open(out))
    if report["context"].get("library_build_type") == "debug":
        warn("Google Benchmark: \"Library was built as DEBUG. Timings may be affected.\" Debian ships the "
             "benchmark library built so; it only runs the loop around our code, which is built as Release")
    runs, totals = {}, {}
    for run in report["benchmarks"]:
        if run.get("error_occurred"):
            warn(f"{name}: {run['run_name']}: {run.get('error_message')}")
            continue
        if run.get("run_type") == "iteration":
            total = totals.setdefault(run["run_name"], {"allocs": 0, "iterations": 0})
            total["allocs"] += run.get("allocs", 0)
            total["iterations"] += run["iterations"]
        if repetitions > 1 and run.get("aggregate_name") != "median":
            continue
        runs[run["run_name"]] = dict(run)
    for run_name, total in totals.items():
        if run_name in runs:
            runs[run_name].update(total)
    return runs


def microseconds(run):
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[run["time_unit"]]
    return run["cpu_time"] * scale


class Table:
    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append((title, None, None, None))

    def add(self, figure, value, goal="", met=None):
        self.rows.append((figure, value, goal, "" if met is None else ("yes" if met else "NO")))

    def print(self):
        rows = [row for row in self.rows if row[1] is not None]
        width = max(len(row[0]) for row in rows) + 2
        value_width = max(len(row[1]) for row in rows) + 2
        goal_width = max(len(row[2]) for row in rows) + 2
        print(f"{'figure':{width}}{'value':{value_width}}{'goal':{goal_width}}met")
        for figure, value, goal, met in self.rows:
            if value is None:
                print(f"-- {figure}")
            else:
                print(f"{figure:{width}}{value:{value_width}}{goal:{goal_width}}{met}")


def allocation_text(run):
    total = int(run["allocs"])
    frames = int(run["iterations"])
    return total, f"{total / frames:.3g} ({total} in {frames} frames)"


STATES = ["waiting", "running", "last_ten_seconds", "paused", "game_over", "rate_panel"]


def game_figures(table, arguments, repetitions):
    timed = run_benchmarks(f"{BUILD}/bench_game", ["--benchmark_filter=BM_GameFrame/"] + arguments, repetitions)
    gl = run_benchmarks(f"{BUILD}/bench_game", ["--benchmark_filter=BM_GameFrameGl/"] + arguments, 1,
                        {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"})
    states = [s for s in STATES if f"BM_GameFrame/{s}" in timed]
    missing = [s for s in STATES if s not in states]
    if missing:
        warn("game states not measured yet: " + ", ".join(missing))
    table.section("1. CPU time per application frame, recording GPU, its log off (median)")
    for state in states:
        us = microseconds(timed[f"BM_GameFrame/{state}"])
        table.add(f"frame time, {state}", f"{us:.2f} us", "<= 10 us", us <= 10)
    table.section("2. heap allocations per steady-state frame")
    for state in states:
        total, text = allocation_text(timed[f"BM_GameFrame/{state}"])
        table.add(f"allocations, {state}, recording", text, "0", total == 0)
        gl_run = gl.get(f"BM_GameFrameGl/{state}/iterations:300")
        if gl_run:
            total, text = allocation_text(gl_run)
            table.add(f"allocations, {state}, GL", text, "0", total == 0)
    return timed


def gl_call_figures(table, arguments):
    runs = run_benchmarks(f"{BUILD}/bench_glcalls", arguments, 1, {"SDL_VIDEODRIVER": "offscreen"})
    table.section("3. GL calls per frame, running state, our counting layer")
    for run in runs.values():
        table.add("GL calls per frame", f"{run['calls/frame']:.1f}")
        table.add("draws per frame", f"{run['draws/frame']:.1f}")
        redundant = run["redundant/frame"]
        label = run.get("label", "")
        table.add("redundant state calls per frame", f"{redundant:.2f}" + (f" ({label})" if label else ""), "0",
                  redundant == 0)


MATH_OPS = [("M44.mul", "M44Mul"), ("M44.inv", "M44Inv"), ("V3.nor", "V3Nor"), ("V3.mul", "V3Mul"),
            ("Ray.testTriangle", "RayTestTriangle"), ("AABox.intersects", "AABoxIntersects")]


def math_figures(table, runs):
    table.section("7. math against glm, double precision, ours / glm (median CPU time, same run)")
    for label, op in MATH_OPS:
        ours, glm = runs.get(f"BM_{op}_Orvik"), runs.get(f"BM_{op}_Glm")
        if ours and glm:
            ratio = ours["cpu_time"] / glm["cpu_time"]
            table.add(label, f"{ratio:.3f}", "<= 1.0", ratio <= 1.0)


def print_medians(program, runs):
    """The medians of every benchmark, and ours / other for every BM_<op>_Orvik beside
    BM_<op>_<Other>."""
    print(f"== {program}: median CPU times")
    ops = {}
    for name, run in runs.items():
        op, _, side = name.removeprefix("BM_").rpartition("_")
        if not op or "/" in name:
            op, side = name.removeprefix("BM_"), ""
        ops.setdefault(op, {})[side] = run
    for op, sides in ops.items():
        figures = "  ".join((f"{side}: " if side else "") + f"{run['cpu_time']:.4g} {run['time_unit']}"
                            for side, run in sides.items())
        extra = "".join(f"  {key}={run[key]:.3g}" for run in sides.values() for key in run
                        if key.startswith("allocs/"))
        line = f"{op:34} {figures}{extra}"
        ours = sides.get("Orvik")
        for side, run in sides.items():
            if ours and side != "Orvik" and run["time_unit"] == ours["time_unit"]:
                line += f"   ours/{side.lower()} {ours['cpu_time'] / run['cpu_time']:.3f}"
        print(line)


def main():
    arguments = [a for a in sys.argv[1:] if a != "--verbose"]
    verbose = "--verbose" in sys.argv[1:] or os.environ.get("BENCH_VERBOSE")
    repetitions = int(os.environ.get("BENCH_REPETITIONS", "10"))
    os.makedirs(RESULTS, exist_ok=True)
    table = Table()
    medians = {}
    medians["bench_game"] = game_figures(table, arguments, repetitions)
    gl_call_figures(table, arguments)
    medians["bench_math"] = run_benchmarks(f"{BUILD}/bench_math", arguments, repetitions)
    math_figures(table, medians["bench_math"])
    for program in ["bench_engine", "bench_gui", "bench_shader"]:
        medians[program] = run_benchmarks(f"{BUILD}/{program}", arguments, repetitions)

    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    print(f"{os.cpu_count()} CPUs, load average {load}; medians of {repetitions} interleaved repetitions")
    for text in warnings:
        print(f"warning: {text}")
    print()
    table.print()
    if verbose:
        for program, runs in medians.items():
            print()
            print_medians(program, runs)


if __name__ == "__main__":
    main()
