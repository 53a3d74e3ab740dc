#!/usr/bin/env python3
"""The README's commands, as a new user would type them on a fresh clone.

Every command in the README (its indented blocks and the inline code that starts
with a script, cmake, ctest or sqlite3) is read and checked:
  - the scripts it names exist and are executable;
  - a build folder it uses is made by the same command line or by one of the
    README's scripts (play.sh, test.sh, fuzz/run.sh), never left to the reader;
  - each `cmake -S . -B DIR ...` is configured for real in a scratch folder: its
    -D options must all be used, its --target must exist there and its ctest
    -R / -L must select at least one test;
  - the game options it gives exist in the program's --help;
  - the cheap ones run: the tester's sqlite3 line, against a save the built
    headless program made (in the default folder and with DINO_DATA_DIR).

    packaging/checks/readme_check.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import shlex
import shutil
import sqlite3
import subprocess
import sys
import tempfile

SRC, BUILD = (os.path.abspath(a) for a in sys.argv[1:3])
README = open(os.path.join(SRC, "README.md"), encoding="utf-8").read()
failures = []


# A leading VAR=value of a command line (JOBS=N scripts/test.sh).
ASSIGNMENT = re.compile(r"^[A-Z_][A-Z0-9_]*=\S*$")


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg, file=sys.stderr)


def commands():
    """Indented code lines and inline code spans that are commands."""
    found = []
    lines = README.splitlines()
    for i, line in enumerate(lines):
        if line.startswith("    ") and line.strip() and (i == 0 or not lines[i - 1].strip() or
                                                          lines[i - 1].startswith("    ")):
            found.append(line.strip())
    # Inline spans may wrap a line; a table row is its own line.
    text = re.sub(r"(?<!\n)\n(?![\n|])", " ", README)
    for span in re.findall(r"`([^`]+)`", text):
        words = [w for w in span.split() if not ASSIGNMENT.match(w)] or [""]
        first = words[0]
        if first in ("cmake", "ctest", "cpack", "sqlite3") or (first.endswith(".sh") and len(span.split()) > 0 and
                                                      "/" in first):
            found.append(span.strip())
    return list(dict.fromkeys(found))


def made_by_scripts():
    """Build folders the README's scripts make."""
    made = set()
    for script in ("scripts/play.sh", "scripts/test.sh", "fuzz/run.sh"):
        body = open(os.path.join(SRC, script)).read()
        made.update(re.findall(r"\bbuild/([A-Za-z0-9_]+)", body))
    return made


def help_text():
    exe = os.path.join(BUILD, "dino_headless")
    return subprocess.run([exe, "--help"], capture_output=True, text=True, check=True).stdout


def configure_and_check(chain, scratch):
    """Configures each `cmake -S . -B build/X` of a chain in a scratch folder and checks what the chain names."""
    dirs = {}
    for words in chain:
        if words[:1] == ["cmake"] and "-B" in words and "-S" in words:
            b = words[words.index("-B") + 1]
            target = os.path.join(scratch, b.replace("/", "_"))
            args = ["cmake" if w == "cmake" else w for w in words]
            args[args.index("-B") + 1] = target
            r = subprocess.run(args, cwd=SRC, capture_output=True, text=True)
            if r.returncode != 0:
                fail(f"`{' '.join(words)}` does not configure:\n{r.stderr[-2000:]}")
                return
            if "Manually-specified variables were not used" in r.stderr:
                fail(f"`{' '.join(words)}` sets an option nothing reads:\n{r.stderr[-800:]}")
            dirs[b] = target
    for words in chain:
        if words[:2] == ["cmake", "--build"] and "--target" in words:
            b = words[2]
            if b not in dirs:
                continue
            listed = subprocess.run(["cmake", "--build", dirs[b], "--target", "help"], capture_output=True,
                                    text=True).stdout
            for t in words[words.index("--target") + 1:]:
                if t.startswith("-"):
                    break
                if not re.search(rf"^\.\.\. {re.escape(t)}( |$)", listed, re.M):
                    fail(f"`{' '.join(words)}`: no target {t} in that build")
        if words[:1] == ["ctest"] and "--test-dir" in words:
            b = words[words.index("--test-dir") + 1]
            if b not in dirs:
                continue
            for flag in ("-R", "-L"):
                if flag in words:
                    sel = words[words.index(flag) + 1]
                    r = subprocess.run(["ctest", "--test-dir", dirs[b], "-N", flag, sel], capture_output=True,
                                       text=True).stdout
                    m = re.search(r"Total Tests: (\d+)", r)
                    if not m or m.group(1) == "0":
                        fail(f"`{' '.join(words)}`: {flag} {sel} selects no test in that build")


def check(cmd, made, help_out, scratch):
    try:
        chain = [shlex.split(part) for part in cmd.split("&&")]
    except ValueError as e:
        fail(f"`{cmd}` does not parse as a shell command: {e}")
        return
    made_here = set()
    for words in chain:
        while words and ASSIGNMENT.match(words[0]):
            words = words[1:]
        if not words:
            continue
        prog = words[0]
        if "/" in prog and not prog.startswith("build/") and not prog.startswith("$"):
            path = os.path.join(SRC, prog)
            if not os.access(path, os.X_OK):
                fail(f"`{cmd}`: {prog} is not an executable file of the tree")
        if "-B" in words:
            made_here.add(words[words.index("-B") + 1].split("/")[1])
        for w in words:
            m = re.match(r"^build/([A-Za-z0-9_]+)", w)
            if m and m.group(1) not in made_here and m.group(1) not in made:
                fail(f"`{cmd}`: nothing makes build/{m.group(1)} (neither this command nor a README script)")
        if prog in ("scripts/play.sh",) or re.match(r"^build/[^/]+/dino_(app|headless)$", prog):
            for w in words[1:]:
                if w.startswith("--") and w not in help_out:
                    fail(f"`{cmd}`: the game has no option {w}")
    configure_and_check(chain, scratch)


def run_tester_tip(scratch):
    tips = [c for c in commands() if c.startswith("sqlite3 ")]
    if not tips:
        fail("the README has no sqlite3 tester line")
        return
    if not shutil.which("sqlite3"):
        fail("the tester line needs the sqlite3 tool (scripts/deps.sh installs it)")
        return
    exe = os.path.join(BUILD, "dino_headless")
    for case, env_extra in (("default folder", {}), ("DINO_DATA_DIR", {"DINO_DATA_DIR": os.path.join(scratch, "moved")})):
        home = os.path.join(scratch, "home-" + str(len(env_extra)))
        os.makedirs(home)
        env = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "DINO_DATA_DIR")}
        env.update(HOME=home, ASAN_OPTIONS="detect_leaks=0", **env_extra)
        subprocess.run([exe, "--seconds", "0.5"], env=env, cwd=scratch, capture_output=True, check=True)
        for tip in tips:
            r = subprocess.run(["bash", "-c", tip], env=env, cwd=scratch, capture_output=True, text=True)
            if r.returncode != 0:
                fail(f"`{tip}` fails ({case}): {r.stderr.strip()}")
                continue
            db = env_extra.get("DINO_DATA_DIR", os.path.join(home, ".local/share/dinoherd"))
            with sqlite3.connect(os.path.join(db, "prefs.db")) as c:
                row = c.execute("SELECT value FROM prefs WHERE key='TestPlayer'").fetchone()
            if not row or str(row[0]) != "1":
                fail(f"`{tip}` did not set TestPlayer in the game's save ({case}, {db})")


def main():
    made = made_by_scripts()
    help_out = help_text()
    cmds = commands()
    if len(cmds) < 5:
        fail(f"found only {len(cmds)} commands in the README: the reader is broken")
    with tempfile.TemporaryDirectory() as scratch:
        for cmd in cmds:
            print("checking: " + cmd)
            check(cmd, made, help_out, scratch)
        run_tester_tip(scratch)
    if failures:
        print(f"{len(failures)} README command(s) do not work as written", file=sys.stderr)
        return 1
    print(f"all {len(cmds)} README commands check out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
