#!/usr/bin/env python3
"""Runs clang-tidy with the root .clang-tidy over the sources the build compiles; fails, naming each
finding, when it finds one.

Usage: tidy-check.py BUILD_DIR [FOLDER...]   default folders: src bench tools
       (tests too: tidy-check.py build src bench tools tests)
The build folder must hold compile_commands.json (CMake writes it) and the files Qt's moc generates,
that is a build that ran at least once. PK_TIDY_JOBS sets how many clang-tidy run at once (default 6).
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys


def clang_tidy():
    for name in ("clang-tidy-14", "clang-tidy"):
        found = shutil.which(name)
        if found:
            return found
    sys.exit("clang-tidy 14 is needed (scripts/setup.sh installs it)")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    folders = sys.argv[2:] or ["src", "bench", "tools"]
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    try:
        with open(os.path.join(build, "compile_commands.json")) as f:
            commands = json.load(f)
    except OSError as error:
        sys.exit(f"no compile_commands.json in {build} ({error.strerror}): configure the build first")
    prefixes = tuple(os.path.join(source, folder) + os.sep for folder in folders)
    files = sorted({c["file"] for c in commands if c["file"].startswith(prefixes)})
    if not files:
        sys.exit(f"no source file of {', '.join(folders)} in {build}/compile_commands.json")
    tidy = clang_tidy()

    def check(path):
        run = subprocess.run([tidy, "-p", build, "--quiet", path], capture_output=True, text=True)
        findings = [line for line in run.stdout.splitlines() if ": warning: " in line or ": error: " in line]
        if run.returncode != 0 and not findings:
            findings = [f"{path}: clang-tidy failed:\n{run.stderr.strip()}"]
        return findings

    jobs = int(os.environ.get("PK_TIDY_JOBS", "6"))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        findings = sorted({line for lines in pool.map(check, files) for line in lines})
    for line in findings:
        print(line.replace(source + os.sep, ""))
    if any("in capture list does not name a variable" in line for line in findings):
        print("(clang 14 cannot capture a structured binding in a lambda: capture it by name, `[x = x]`)")
    print(f"clang-tidy: {len(files)} files of {', '.join(folders)}, {len(findings)} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
