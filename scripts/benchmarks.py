#!/usr/bin/env python3
"""Runs the measurements of scripts/benchmarks.sh on both engines and makes the table.

Called by benchmarks.sh once the demo folders are ready; prints the table and, unless told not
to, writes docs/benchmarks.md (keeping its hand-written section from "## Notes" on).
"""
import argparse
import datetime
import json
import os
import platform
import shutil
import sqlite3
import statistics
import subprocess
import time

GOAL_WINDOW = {"file": 100.0, "server": 200.0}  # ms: lists, report queries, window openings
GOAL_SAVE = 50.0  # ms
GOAL_STARTUP_MS = 300.0
GOAL_STARTUP_MB = 100.0
GOAL_FASTER = 20.0  # one statement against the per-row two-query form
GOAL_NEAR_SCAN = 2.0  # one statement against a bare grouped scan


def run(cmd, cwd=None, env=None):
    """Runs cmd to its end; gives (seconds, peak RSS in MB, exit code)."""
    start = time.monotonic()
    with open(os.devnull, "wb") as null:
        p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=null, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(p.pid, 0)
        err = p.stderr.read().decode(errors="replace")
        p.stderr.close()
    seconds = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        print(err)
    return seconds, usage.ru_maxrss / 1024.0, code


def machine():
    cpu = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    mem_kb = 0
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemTotal:"):
                mem_kb = int(line.split()[1])
    os_name = platform.system()
    try:
        with open("/etc/os-release") as f:
            for line in f:
                if line.startswith("PRETTY_NAME="):
                    os_name = line.split("=", 1)[1].strip().strip('"')
    except OSError:
        pass
    u = os.uname()
    return (f"{cpu}, {os.cpu_count()} cores, {mem_kb / 1024 / 1024:.1f} GB memory, "
            f"{os_name}, {u.sysname} {u.release} {u.machine}")


def startup(app, folder, work):
    """The program started to its shown main window and ended (--screenshot), five times."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    times, peak = [], 0.0
    for _ in range(5):
        seconds, mb, code = run([app, "--screenshot", os.path.join(work, "shot.png"), "--force"], cwd=folder, env=env)
        if code != 0:
            return None, None
        times.append(seconds * 1000.0)
        peak = max(peak, mb)
    return statistics.median(times), peak


def bench(program, folder, work, tag):
    out = os.path.join(work, f"bench-{tag}.json")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", RODANZA_BENCH_FOLDER=folder)
    seconds, mb, code = run([program, "--benchmark_format=json", f"--benchmark_out={out}",
                             "--benchmark_out_format=json"], env=env)
    results = {}
    if os.path.exists(out):
        with open(out) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("error_occurred"):
                    results[b["name"].split("/iterations")[0]] = {"error": b.get("error_message", "failed")}
                    continue
                name = b["name"].split("/iterations")[0]
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}[b.get("time_unit", "ns")]
                results[name] = {"ms": b["real_time"] * scale, "pages": b.get("pages"), "rows": b.get("rows")}
    return results, mb, seconds, code


GOAL_PDF_OVER_READ = 5.0  # a report to PDF, whole process, against the bare read of its rows
GOAL_XLSX_OVER_PEER = 1 / 3  # a report to xlsx against LibreOffice's CSV to xlsx of the same rows
GOAL_PDF_OVER_PEER = 1 / 10  # a report to PDF against LibreOffice's CSV to PDF of the same rows
GOAL_REPORT_MB = 250.0  # peak memory of any report command


def report_options(name):
    """The options bench_scale gives a report (its reportValues): the command's fallbacks, with
    last month for the vehicle use, the smallest fuel type and searches that find something."""
    today = datetime.date.today()
    month = today.replace(day=1)
    last_month_end = month - datetime.timedelta(days=1)
    last_month = last_month_end.replace(day=1)

    def thai(d):
        return f"{d.day:02d}/{d.month:02d}/{d.year + 543}"

    if name == "vehicle-use":
        return ["--from", thai(last_month), "--to", thai(last_month_end)]
    if name == "fuel-use":
        return ["--type", "แก๊สโซฮอล์ 91"]
    if name == "history-owner":
        return ["--search", "เขต 2"]
    if name == "history-part":
        return ["--search", "8854100001"]
    if name == "history-vehicle":
        return ["--search", "12"]
    return []


def peer(csv, to, work):
    """LibreOffice converting the report's CSV (UTF-8) to xlsx or PDF, whole process; None
    where it is not installed."""
    soffice = shutil.which("soffice")
    if not soffice:
        return None
    outdir = os.path.join(work, "peer-" + to)
    os.makedirs(outdir, exist_ok=True)
    profile = "file://" + os.path.join(work, "peer-profile")
    seconds, mb, code = run([soffice, "--headless", "--norestore", f"-env:UserInstallation={profile}",
                             "--infilter=CSV:44,34,76", "--convert-to", to, "--outdir", outdir, csv])
    return (seconds * 1000.0, mb) if code == 0 else None


def whole_process(app, folder, work, results):
    """Every report to PDF and to xlsx as the command makes it, whole process: time and peak
    memory, beside the bare read of its rows and LibreOffice's time for the same rows."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    names = subprocess.run([app, "report", "--list"], env=env, capture_output=True, text=True).stdout.split()
    # LibreOffice's first start makes its profile: not counted.
    first_csv = os.path.join(work, "warm.csv")
    with open(first_csv, "w") as f:
        f.write("a,b\n1,2\n")
    peer(first_csv, "xlsx", work)
    rows = []
    for name in names:
        out = {}
        for kind in ("pdf", "xlsx", "csv"):
            path = os.path.join(work, f"whole-{name}.{kind}")
            seconds, mb, code = run([app, "report", name, f"--{kind}", path, "--folder", folder, "--force"]
                                    + report_options(name), env=env)
            out[kind] = (seconds * 1000.0, mb) if code == 0 else None
        csv = os.path.join(work, f"whole-{name}.csv")
        lo_xlsx = peer(csv, "xlsx", work) if out["csv"] else None
        lo_pdf = peer(csv, "pdf", work) if out["csv"] else None
        read = results.get("read/" + name, {})
        built = results.get("report/" + name, {})
        rows.append((name, read.get("rows"), built.get("pages"), read.get("ms"), out["pdf"], out["xlsx"], lo_pdf, lo_xlsx))
    return rows


def ratio(a, b):
    return a / b if a is not None and b else None


def fmt_ratio(v):
    if v is None:
        return "–"
    return f"{v:.2f}×" if v < 10 else f"{v:.0f}×"


def fmt_ms(v):
    if v is None:
        return "–"
    return f"{v:.0f} ms" if v >= 10 else f"{v:.1f} ms"


def verdict(value, goal, higher_is_better=False):
    if value is None:
        return "not measured"
    if (value >= goal) if higher_is_better else (value <= goal):
        return "met"
    factor = goal / value if higher_is_better else value / goal
    return f"missed by {factor:.2f}×" if factor < 1.1 else f"missed by {factor:.1f}×"


def main():
    a = argparse.ArgumentParser()
    for opt in ("app", "bench", "file-folder", "server-folder", "scale", "demo-seconds", "copy-seconds", "work", "out",
                "write-doc"):
        a.add_argument("--" + opt, default="")
    args = a.parse_args()
    began = time.monotonic()

    folders = {"file": args.file_folder, "server": args.server_folder}
    results, programs = {}, []
    start_ms, start_mb = {}, {}
    for engine, folder in folders.items():
        start_ms[engine], start_mb[engine] = startup(args.app, folder, args.work)
        programs.append((f"rodanza --screenshot ({engine})", start_mb[engine]))
        res, mb, seconds, code = bench(args.bench, folder, args.work, engine)
        results[engine] = res
        programs.append((f"bench_scale ({engine}, {seconds:.0f} s)", mb))

    rows = []  # (measure, file, server, goal, file verdict, server verdict)

    def both(name):
        return results["file"].get(name, {}), results["server"].get(name, {})

    def cell(r):
        return ("error: " + r["error"]) if "error" in r else fmt_ms(r.get("ms"))

    rows.append(("Start-up to the shown main window, whole process (median of 5)", fmt_ms(start_ms["file"]),
                 fmt_ms(start_ms["server"]), "< 300 ms", verdict(start_ms["file"], GOAL_STARTUP_MS),
                 verdict(start_ms["server"], GOAL_STARTUP_MS)))
    rows.append(("Start-up, peak memory of the process",
                 f"{start_mb['file']:.0f} MB" if start_mb["file"] else "–",
                 f"{start_mb['server']:.0f} MB" if start_mb["server"] else "–", "< 100 MB",
                 verdict(start_mb["file"], GOAL_STARTUP_MB), verdict(start_mb["server"], GOAL_STARTUP_MB)))
    f, s = both("startup/main window")
    rows.append(("Start-up, main window made and shown in a running process", fmt_ms(f.get("ms")), fmt_ms(s.get("ms")),
                 "< 300 ms", verdict(f.get("ms"), GOAL_STARTUP_MS), verdict(s.get("ms"), GOAL_STARTUP_MS)))

    names = [n for n in results["file"].keys()] + [n for n in results["server"].keys() if n not in results["file"]]
    for prefix, label, goal_of in (("open/", "Open ", lambda e: GOAL_WINDOW[e]),
                                   ("save/", "Save, ", lambda e: GOAL_SAVE),
                                   ("report/", "Report ", lambda e: GOAL_WINDOW[e])):
        for n in names:
            if not n.startswith(prefix):
                continue
            f, s = both(n)
            what = n[len(prefix):]
            if prefix == "open/":
                window, at = what.rsplit("/", 1)
                measure = f"Open {window}, on its {at} record" if at == "last" else f"Open {window}"
            elif prefix == "save/":
                measure = f"Save, {what} (edit, save, reload)"
            else:
                pages = int(f.get("pages") or s.get("pages") or 0)
                per_page = ""
                if pages and f.get("ms"):
                    per_page = f", {f['ms'] / pages:.1f} ms a page on the file"
                first = "report-first/" + what
                if first in names:
                    # What the user waits for: the preview open on its first page.
                    ff, fs = both(first)
                    rows.append((f"Report {what}: first page shown in the preview", cell(ff), cell(fs),
                                 f"< {goal_of('file'):.0f} / {goal_of('server'):.0f} ms",
                                 verdict(ff.get("ms"), goal_of("file")), verdict(fs.get("ms"), goal_of("server"))))
                    measure = f"Report {what}: query and layout of the complete document ({pages or '?'} pages{per_page})"
                else:
                    measure = f"Report {what}: query and layout ({pages or '?'} pages{per_page})"
            rows.append((measure, cell(f), cell(s), f"< {goal_of('file'):.0f} / {goal_of('server'):.0f} ms",
                         verdict(f.get("ms"), goal_of("file")), verdict(s.get("ms"), goal_of("server"))))

    for one, per_row, bare, label in (
            ("quantity/on hand all parts", "quantity/on hand all parts, per part two queries",
             "quantity/on hand, bare grouped scan", "Quantity on hand of all parts"),
            ("quantity/litres left all tanks", "quantity/litres left, per tank two queries",
             "quantity/litres left, bare grouped scan", "Litres left of all tanks")):
        f1, s1 = both(one)
        fr, sr = both(per_row)
        fb, sb = both(bare)
        rows.append((label + " (one statement)", fmt_ms(f1.get("ms")), fmt_ms(s1.get("ms")), "", "", ""))
        rows.append((f"{label}: per-row two-query form ({fmt_ms(fr.get('ms'))} / {fmt_ms(sr.get('ms'))}) ÷ one statement",
                     *[f"{r['ms'] / o['ms']:.0f}×" if r.get("ms") and o.get("ms") else "–" for r, o in ((fr, f1), (sr, s1))],
                     "≥ 20×",
                     *[verdict(r["ms"] / o["ms"], GOAL_FASTER, True) if r.get("ms") and o.get("ms") else "not measured"
                       for r, o in ((fr, f1), (sr, s1))]))
        rows.append((f"{label}: one statement ÷ bare grouped scan ({fmt_ms(fb.get('ms'))} / {fmt_ms(sb.get('ms'))})",
                     *[f"{o['ms'] / b['ms']:.2f}×" if b.get("ms") and o.get("ms") else "–" for b, o in ((fb, f1), (sb, s1))],
                     "≤ 2×",
                     *[verdict(o["ms"] / b["ms"], GOAL_NEAR_SCAN) if b.get("ms") and o.get("ms") else "not measured"
                       for b, o in ((fb, f1), (sb, s1))]))
    f, s = both("quantity/on hand one part")
    rows.append(("Quantity on hand of one part", fmt_ms(f.get("ms")), fmt_ms(s.get("ms")), "< 100 / 200 ms",
                 verdict(f.get("ms"), GOAL_WINDOW["file"]), verdict(s.get("ms"), GOAL_WINDOW["server"])))

    counts = {}
    db = os.path.join(args.file_folder, "dat_serv50.abs")
    try:
        c = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
        for t, label in (("project", "vehicles"), ("fuel", "dispensing records"), ("use", "usage records"),
                         ("service", "jobs"), ("service1", "job lines"), ("product", "parts and service charges"),
                         ("order0", "purchases"), ("order1", "purchase lines"), ("tank_fuel", "tanks")):
            counts[label] = c.execute(f"select count(*) from {t}").fetchone()[0]
        span = c.execute("select min(efuel_date), max(efuel_date) from fuel").fetchone()
        c.close()
    except sqlite3.Error:
        span = ("?", "?")

    whole = whole_process(args.app, args.file_folder, args.work, results["file"])
    w_header = ["Report (file)", "Rows", "Pages", "Bare read", "PDF", "PDF peak", "PDF ÷ bare read", "PDF ÷ LibreOffice",
                "xlsx", "xlsx peak", "xlsx ÷ bare read", "xlsx ÷ LibreOffice", "LibreOffice CSV→PDF / →xlsx"]
    w_lines = ["| " + " | ".join(w_header) + " |", "|" + "---|" * len(w_header)]
    for name, nrows, pages, read_ms, pdf, xlsx, lo_pdf, lo_xlsx in whole:
        def t(x):
            return fmt_ms(x[0]) if x else "failed"

        def m(x):
            return f"{x[1]:.0f} MB" if x else "–"
        w_lines.append("| " + " | ".join([
            name, f"{int(nrows):,}" if nrows else "–", f"{int(pages):,}" if pages else "–", fmt_ms(read_ms),
            t(pdf), m(pdf), fmt_ratio(ratio(pdf and pdf[0], read_ms)), fmt_ratio(ratio(pdf and pdf[0], lo_pdf and lo_pdf[0])),
            t(xlsx), m(xlsx), fmt_ratio(ratio(xlsx and xlsx[0], read_ms)),
            fmt_ratio(ratio(xlsx and xlsx[0], lo_xlsx and lo_xlsx[0])),
            f"{fmt_ms(lo_pdf and lo_pdf[0])} / {fmt_ms(lo_xlsx and lo_xlsx[0])}" if lo_pdf or lo_xlsx else "not installed",
        ]) + " |")
    whole_table = "\n".join(w_lines)

    suite_seconds = time.monotonic() - began
    header = ["Measure", "File", "Server", "Goal (file / server)", "File", "Server"]
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    for r in rows:
        lines.append("| " + " | ".join(str(x) for x in r) + " |")
    table = "\n".join(lines)

    mem_lines = ["| Program | Peak memory |", "|---|---|"] + [f"| {p} | {mb:.0f} MB |" for p, mb in programs if mb]

    try:
        uncached = f"{float(args.demo_seconds) + float(args.copy_seconds) + suite_seconds:.0f}"
    except ValueError:
        uncached = "?"
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    data = ", ".join(f"{v:,} {k}" for k, v in counts.items())
    made = (f"made in {args.demo_seconds} s" if args.demo_seconds else "made earlier and reused from the cache")
    doc = f"""# Benchmarks

Measured by `scripts/benchmarks.sh` on {now}.

Machine: {machine()}.

Data: `rodanza --demo FOLDER --scale {args.scale}` ({made}): {data}; dispensing from {span[0]} to {span[1]}.
The server is a throwaway local PostgreSQL cluster (`scripts/test-postgres.sh`, fsync off) that
`rodanza --copy-to-server` filled in {args.copy_seconds} s. The measurements took {suite_seconds:.0f} s; with the
demo made afresh the whole suite takes about {uncached} s.

Times are wall-clock medians of the benchmark's iterations (Google Benchmark, `bench/bench_scale.cpp`);
window openings include the first paint offscreen; a report's figure is its rows read and laid out
into pages, and its first-page figure the preview opened on its first page and painted (the rest
laid out after that). "missed by N×" is the figure divided by the goal (or the goal by the figure, for the
ratios where more is better).

{table}

What the user waits for: each report made by the command (`rodanza report NAME --pdf FILE` and
`--xlsx FILE`) from start to exit on the file, its peak memory, the bare read of the same rows
(`read/NAME` of bench_scale: the report's statements run and their rows taken, nothing laid out)
and LibreOffice converting the report's own CSV to PDF and to xlsx (whole process, `soffice
--headless --convert-to`). Goals: PDF within {GOAL_PDF_OVER_READ:.0f}× the bare read and at most one tenth of
LibreOffice's CSV→PDF; xlsx at most one third of LibreOffice's CSV→xlsx; peak memory under
{GOAL_REPORT_MB:.0f} MB. Reports whose rows come from worked-out statements (no bare read of their own) show "–".

{whole_table}

Peak memory of each program run:

{mem_lines and chr(10).join(mem_lines)}
"""
    print(table)
    print()
    print(whole_table)
    print()
    print("\n".join(mem_lines))
    if args.write_doc == "1":
        notes = ""
        if os.path.exists(args.out):
            with open(args.out) as f:
                old = f.read()
            at = old.find("\n## Notes")
            if at >= 0:
                notes = old[at:]
        with open(args.out, "w") as f:
            f.write(doc + notes)
        print(f"\nwritten to {args.out}")


if __name__ == "__main__":
    main()
