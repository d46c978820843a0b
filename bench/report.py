#!/usr/bin/env python3
"""Reads the benchmarks' JSON results (one <program>.json per program, as scripts/bench writes
them) and prints one table: every figure beside its target and whether it meets it.

    bench/report.py RESULTS_DIR [--markdown]

Times are the median of the repetitions, CPU time of the benchmark's thread (the start-up, which
waits on another process, is wall time). A figure that misses its target is printed as a miss;
the exit code is 1 only when a benchmark reported an error or a targeted figure is missing from
the results, never for a miss.
"""

import json
import re
import sys
from pathlib import Path

# One line per target: program, benchmark (a regular expression over the run name), the figure
# ("time" or a counter's name), the comparison and the value (times in the unit named), and the
# target as it is stated.
TARGETS = [
    ("frame", r"BM_Frame", "time", "<", 0.5, "ms", "under 0.5 ms a frame on one core"),
    ("config_tables", r"BM_ItemTableLoadAndReadEveryRow", "time", "<", 20, "ms",
     "loading and fully reading 10,000 rows under 20 ms"),
    ("inventory", r"BM_FitTestOfAHeldItem", "time", "<", 20, "us",
     "under 20 µs for the fit test of one held item"),
    ("battle", r"BM_BattleWithItemsFor60Seconds", "time", "<", 2, "ms",
     "under 2 ms for a battle of 60 s of game time"),
    ("battle", r"BM_BattleWithItemsFor60Seconds", "time", "<=", 0.6, "ms",
     "goal: about 0.6 ms (three times a flat loop of the same rules)"),
    ("battle", r"BM_Battle\w*For60Seconds.*", "allocs/steady frame", "==", 0, "",
     "no heap allocation in a steady battle frame"),
    ("store", r"BM_RoundStartWithAFullShelf", "time", "<", 2, "ms",
     "a round start with a full shelf under 2 ms"),
    ("templates", r"BM_ManyChildrenAndIndexedReferences/40000/4000", "time", "<", 1000, "ms",
     "40,000 children and 4,000 references load and write well under a second"),
    ("text_layout", r"BM_LayOut\w+/64", "time", "<", 10, "ms", "64 KiB lays out in under 10 ms"),
    ("text_layout", r"BM_ParseAngleBrackets/\d+", "64/16", "<", 8, "",
     "linear in the length (64 KiB about 4 times 16 KiB; quadratic would be 16)"),
    ("text_layout", r"BM_VisibleLengthAngleBrackets/\d+", "64/16", "<", 8, "",
     "linear in the length (64 KiB about 4 times 16 KiB; quadratic would be 16)"),
    ("pooled_sound", r"BM_\w+OnThePool", "objects made/play", "==", 0, "",
     "no scene object made once the pool is warm"),
    ("pooled_sound", r"BM_\w+OnThePool", "timers/play", "==", 1, "", "one pooled activation and one timer"),
    ("screen_reopen", r"BM_ReopenTheSettingsPopup", "objects made/reopening", "==", 0, "",
     "made once per run; a reopening is an activation and a canvas order only"),
    ("start_up", r"BM_StartUpToTheFirstFrame/manual_time", "time", "<", 0.15, "s", "start-up to the first frame under 0.15 s"),
]

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
WALL_TIME = {"start_up"}
COMPARE = {"<": lambda a, b: a < b, "<=": lambda a, b: a <= b, "==": lambda a, b: abs(a - b) < 1e-9}


def number(value):
    if value == 0:
        return "0"
    if abs(value) >= 100:
        return f"{value:,.0f}"
    return f"{value:.3g}"


def readable(value_seconds):
    """A time in the largest unit that keeps it at 1 or more."""
    for unit, label in (("s", "s"), ("ms", "ms"), ("us", "µs")):
        if value_seconds >= UNITS[unit]:
            return f"{number(value_seconds / UNITS[unit])} {label}"
    return f"{number(value_seconds / UNITS['ns'])} ns"


def load(results):
    """program -> list of (run name, entry), the medians when there were repetitions."""
    programs, errors = {}, []
    for path in sorted(Path(results).glob("*.json")):
        program = path.stem
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError) as e:
            errors.append(f"{program}: unreadable results ({e})")
            continue
        runs = data.get("benchmarks", [])
        medians = [b for b in runs if b.get("aggregate_name") == "median"]
        chosen = medians if medians else [b for b in runs if b.get("run_type", "iteration") == "iteration"]
        for b in runs:
            if b.get("error_occurred"):
                errors.append(f"{program}: {b.get('run_name', b.get('name'))}: {b.get('error_message', 'error')}")
        programs[program] = [(b.get("run_name", b["name"]), b) for b in chosen if not b.get("error_occurred")]
    return programs, errors


def seconds(program, entry):
    clock = "real_time" if program in WALL_TIME else "cpu_time"
    return entry[clock] * UNITS[entry.get("time_unit", "ns")]


def figure_of(program, name, entry, figure, runs):
    """The figure's value, or None when the results do not hold it."""
    if figure == "time":
        return seconds(program, entry)
    if figure == "64/16":
        if not name.endswith("/64"):
            return None
        small = dict(runs).get(name[: -len("/64")] + "/16")
        return seconds(program, entry) / seconds(program, small) if small else None
    return entry.get(figure)


def rows_of(programs):
    rows, missing = [], []
    used = set()
    for program, runs in programs.items():
        for name, entry in runs:
            targeted = [t for t in TARGETS if t[0] == program and re.fullmatch(t[1], name)]
            extras = ", ".join(
                f"{k} {number(v)}" for k, v in entry.items()
                if k not in KNOWN_KEYS and isinstance(v, (int, float)) and not any(t[2] == k for t in targeted))
            time_targets = [t for t in targeted if t[2] == "time"]
            if not time_targets:
                rows.append((f"{program}: {name}", readable(seconds(program, entry)), "no target", "", extras))
                extras = ""
            for t in targeted:
                used.add(id(t))
                value = figure_of(program, name, entry, t[2], runs)
                if value is None:
                    if t[2] == "64/16" and not name.endswith("/64"):
                        continue
                    missing.append(f"{program}: {name}: no figure '{t[2]}'")
                    rows.append((f"{program}: {name}", f"({t[2]} not measured)", t[6], "NOT MEASURED", ""))
                    continue
                if t[2] == "time":
                    value_in_unit = value / UNITS[t[5]]
                    shown = f"{number(value_in_unit)} {t[5].replace('us', 'µs')}"
                else:
                    value_in_unit = value
                    shown = f"{number(value)} {t[2]}" if t[2] != "64/16" else f"64/16 KiB: {number(value)} times"
                met = COMPARE[t[3]](value_in_unit, t[4])
                rows.append((f"{program}: {name}", shown, t[6], "meets" if met else "MISSES", extras))
                extras = ""
    for t in TARGETS:
        if id(t) not in used:
            missing.append(f"{t[0]}: no result matches {t[1]} (target: {t[6]})")
            rows.append((f"{t[0]}: {t[1]}", "(not measured)", t[6], "NOT MEASURED", ""))
    return rows, missing


KNOWN_KEYS = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
              "iterations", "real_time", "cpu_time", "time_unit", "bytes_per_second", "items_per_second",
              "aggregate_unit"}


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    markdown = "--markdown" in argv[2:]
    programs, errors = load(argv[1])
    if not programs:
        print(f"report: no results in {argv[1]}", file=sys.stderr)
        return 1
    rows, missing = rows_of(programs)
    header = ("benchmark", "figure", "target", "result", "also measured")
    if markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for r in rows:
            print("| " + " | ".join(c.replace("|", "\\|") for c in r) + " |")
    else:
        widths = [max(len(r[i]) for r in rows + [header]) for i in range(4)]
        for r in [header] + rows:
            print("  ".join(r[i].ljust(widths[i]) for i in range(4)) + "  " + r[4])
    misses = sum(1 for r in rows if r[3] == "MISSES")
    met = sum(1 for r in rows if r[3] == "meets")
    print(f"\n{met} targets met, {misses} missed, {len(missing)} not measured, {len(errors)} errors", file=sys.stderr)
    for e in errors + missing:
        print(f"report: {e}", file=sys.stderr)
    return 1 if errors or missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
