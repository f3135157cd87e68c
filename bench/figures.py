#!/usr/bin/env python3
"""bench/figures.py RESULTS README WRITE: the goals of bench/run's figures.

Reads the benchmarks' JSON and startup.txt from RESULTS and prints each
figure next to its goal; when WRITE is 1 it appends the run to
RESULTS/history.json and rewrites README's "## Last run" section (up to its next "###" heading)
with the table of this run and the range of the last three.
"""
import datetime
import json
import os
import re
import sys


def load_runs(out):
    """{program: {benchmark name: run}}; each frame program has its own fill."""
    runs = {}
    for f in sorted(os.listdir(out)):
        if f.endswith("_bench.json"):
            prog = runs.setdefault(f[: -len(".json")], {})
            for b in json.load(open(os.path.join(out, f)))["benchmarks"]:
                if b.get("error_occurred"):
                    print(f"{b['name']}: ERROR {b.get('error_message', '')}")
                prog[b["name"]] = b
    return runs


def ms(runs, name):
    b = runs[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def startup(out):
    """{"lobby": (ms, mb), "game": (ms, mb)} from startup.sh's summary lines."""
    got = {}
    path = os.path.join(out, "startup.txt")
    if os.path.exists(path):
        for line in open(path):
            m = re.match(r"(\w+)\s+start-up\s+(\d+) ms .*peak memory\s+([\d.]+) MB", line)
            if m:
                got[m.group(1)] = (int(m.group(2)), float(m.group(3)))
    return got


def frames(runs):
    """(game, frame ms, fill ms) of every frame benchmark but the slot's."""
    got = []
    for prog, r in sorted(runs.items()):
        if prog == "slot_frame_bench" or "BM_FullSurfaceFill" not in r:
            continue
        busy = next((n for n in r if "BusiestFrame" in n), None)
        if busy:
            game = busy[len("BM_"):busy.index("BusiestFrame")].lower()
            got.append((game, ms(r, busy), ms(r, "BM_FullSurfaceFill")))
    return got


def figures(programs, up):
    """Rows: (key, goal text, value, shown text, met or None)."""
    runs = {}
    for prog in ("lobby_wire_bench", "lobby_dispatch_bench", "slot_frame_bench", "vantrel_scene_bench"):
        runs.update(programs.get(prog, {}))
    rows = []
    mem = runs["BM_Memcpy"]["bytes_per_second"]
    recv = runs["BM_ReceiveUnmask"]["bytes_per_second"]
    mask = runs["BM_FrameMask"]["bytes_per_second"]
    rows.append(("receive", "receive+verify+unmask at >= 1/3 of memcpy", recv / mem,
                 f"{recv / 1e9:.2f} GB/s vs {mem / 1e9:.2f} GB/s: **{recv / mem:.2f}**", recv / mem >= 1 / 3))
    rows.append(("mask", "(mask+transmit, no goal)", mask / mem,
                 f"{mask / 1e9:.2f} GB/s: {mask / mem:.2f} of memcpy", None))
    d = ms(runs, "BM_Pump100Messages/iterations:100")
    rows.append(("pump", "100 lobby messages through the pump < 1 ms", d, f"**{d:.2f} ms**", d < 1.0))
    if "BM_Pump1000Messages/iterations:20" in runs:
        d = ms(runs, "BM_Pump1000Messages/iterations:20")
        rows.append(("pump1000", "1000 lobby messages through the pump < 8 ms", d, f"**{d:.2f} ms**", d < 8.0))
    fill = ms(runs, "BM_FullSurfaceFill")
    frame = ms(runs, "BM_SlotBusiestFrame/min_time:2.000")
    rows.append(("slot", "slot frame at its busiest <= 10 full-surface fills", frame / fill,
                 f"{frame:.2f} ms = **{frame / fill:.1f}** x a fill ({fill * 1000:.0f} us)", frame / fill <= 10))
    keyed, moved = ms(runs, "BM_Scene200Keyed"), ms(runs, "BM_Scene200Transformed")
    rows.append(("scene", "200 scaled, tinted and turned sprites <= 3 x the same scene keyed", moved / keyed,
                 f"{moved:.2f} ms vs {keyed:.2f} ms: **{moved / keyed:.2f}**", moved / keyed <= 3))
    paths = []
    for kind in ("keyed", "scaled", "tinted", "turned", "mirrored"):
        b = next((r for r in runs.values() if r["name"].startswith("BM_Path/") and r.get("label") == kind), None)
        if b:
            paths.append(f"{1e-9 * b['items_per_second']:.1f}")
    if paths:
        rows.append(("paths", "(per pixel, Gpixels/s: keyed, scaled, tinted, turned, mirrored)", None,
                     ", ".join(paths), None))
    for game, f, fl in frames(programs):
        rows.append((f"{game}_frame", f"({game} frame at its busiest, no goal)", f / fl,
                     f"{f:.2f} ms = **{f / fl:.1f}** x a fill ({fl * 1000:.0f} us)", None))
    for who, ms_goal, mb_goal in (("lobby", 300, 120), ("game", 300, 60)):
        if who in up:
            t, mb = up[who]
            rows.append((f"{who}_start", f"{who} start-up < {ms_goal} ms", t, f"{t} ms", t < ms_goal))
            note = " (web engine off)" if who == "lobby" else ""
            rows.append((f"{who}_mem", f"{who} peak memory < {mb_goal} MB{note}", mb, f"{mb:.1f} MB", mb < mb_goal))
    return rows


def value_text(key, v):
    if key in ("lobby_start", "game_start"):
        return f"{v:.0f} ms"
    if key in ("lobby_mem", "game_mem"):
        return f"{v:.1f} MB"
    if key in ("pump", "pump1000"):
        return f"{v:.2f} ms"
    return f"{v:.2f}"


def table(rows, history):
    lines = ["| Goal | Last run | Range | |", "|---|---|---|---|"]
    for key, goal, value, shown, met in rows:
        seen = [h[key] for h in history[-3:] if h.get(key) is not None]
        rng = ""
        if len(seen) > 1:
            rng = f"{value_text(key, min(seen))} to {value_text(key, max(seen))}"
        verdict = "" if met is None else ("met" if met else "not met")
        lines.append(f"| {goal} | {shown} | {rng} | {verdict} |")
    return lines


def rewrite(readme, lines, when, load):
    text = open(readme).read()
    start = text.index("## Last run")
    end = text.index("\n### ", start)
    section = (
        "## Last run\n\n"
        f"Written by `bench/run` ({when}, load average {load} on {os.cpu_count()} cores shared\n"
        "with other builds, so single figures move by up to a third between runs; the ratios\n"
        "come from one run each). Ranges are over the last three runs of the same build folder.\n\n"
        + "\n".join(lines) + "\n"
    )
    open(readme, "w").write(text[:start] + section + text[end:])


def main():
    out, readme, write = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
    rows = figures(load_runs(out), startup(out))
    for _, goal, _, shown, met in rows:
        verdict = "" if met is None else ("met" if met else "NOT met")
        print(f"{goal:66s} {shown.replace('**', ''):48s} {verdict}")
    if write:
        hist_path = os.path.join(out, "history.json")
        history = json.load(open(hist_path)) if os.path.exists(hist_path) else []
        history.append({key: value for key, _, value, _, _ in rows if value is not None})
        json.dump(history[-10:], open(hist_path, "w"), indent=1)
        when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
        load = f"{os.getloadavg()[0]:.0f}"
        rewrite(readme, table(rows, history), when, load)
        print(f"bench/run: {readme} rewritten")


if __name__ == "__main__":
    main()
