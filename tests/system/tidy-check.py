#!/usr/bin/env python3
"""Runs clang-tidy with the root .clang-tidy over the sources the build compiles; fails, naming each
finding, when it finds one.

Usage: tidy-check.py BUILD_DIR [FOLDER...]   default folders: src bench tools
       (tests too: tidy-check.py build src bench tools tests)
The build folder must hold compile_commands.json (CMake writes it) and the files Qt's moc generates,
that is a build that ran at least once. PK_TIDY_JOBS sets how many clang-tidy run at once (default 6).

A file found clean is remembered in BUILD_DIR/tidy-clean/ under a hash of what the compiler reads for
it (its preprocessed text, headers included), the .clang-tidy and clang-tidy's version: it is checked
again only when one of them changes. Preprocessing takes a tenth of clang-tidy's time.
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import shutil
import subprocess
import sys


def clang_tidy():
    for name in ("clang-tidy-14", "clang-tidy"):
        found = shutil.which(name)
        if found:
            return found
    sys.exit("clang-tidy 14 is needed (scripts/setup.sh installs it)")


def clean_key(entry, salt):
    """A hash of the file's preprocessed text with `salt`; None when it cannot be preprocessed."""
    args = []
    words = iter(shlex.split(entry["command"]))
    for word in words:
        if word == "-o":
            next(words, None)
        elif word != "-c":
            args.append(word)
    run = subprocess.run(args + ["-E"], cwd=entry["directory"], capture_output=True)
    if run.returncode != 0:
        return None
    return hashlib.sha256(salt + run.stdout).hexdigest()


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
    by_file = {c["file"]: c for c in commands}
    with open(os.path.join(source, ".clang-tidy"), "rb") as f:
        settings = f.read()
    version = subprocess.run([tidy, "--version"], capture_output=True).stdout
    clean_dir = os.path.join(build, "tidy-clean")
    os.makedirs(clean_dir, exist_ok=True)

    def check(path):
        key = clean_key(by_file[path], settings + version)
        if key and os.path.exists(os.path.join(clean_dir, key)):
            return []
        run = subprocess.run([tidy, "-p", build, "--quiet", path], capture_output=True, text=True)
        findings = [line for line in run.stdout.splitlines() if ": warning: " in line or ": error: " in line]
        if run.returncode != 0 and not findings:
            findings = [f"{path}: clang-tidy failed:\n{run.stderr.strip()}"]
        if key and not findings:
            open(os.path.join(clean_dir, key), "w").close()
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
