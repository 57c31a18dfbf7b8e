#!/usr/bin/env python3
"""Fails when a source folder includes a folder it may not (LAYERS at the repository root), or when
a header outside the backend folders includes or names an SDL, libcurl or SQLite type."""
import fnmatch
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<(SDL[^>]*|curl/[^>]*|sqlite3\.h)>', re.M)
BACKEND_TYPE = re.compile(r'\b(SDL_[A-Za-z]\w*|CURL\w*|curl_\w+|sqlite3\w*)\b')
SKIP = {"build", ".git", ".cache", "node_modules"}


def read_rules(path):
    rules, backend, pending = {}, [], []
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        name, sep, rest = line.partition(":")
        if not sep:
            sys.exit(f"{path.name}:{number}: expected 'folder: allowed folders'")
        name, allowed = name.strip(), rest.split()
        if name == "backend-types":
            backend = allowed
        elif name == "backend-types-pending":
            pending = allowed
        else:
            rules[name] = allowed
    return rules, backend, pending


def rule_for(folder, rules):
    """The nearest named folder at or above `folder`, with its allowed list."""
    parts = folder.split("/")
    for n in range(len(parts), 0, -1):
        name = "/".join(parts[:n])
        if name in rules:
            return name, rules[name]
    return None, None


def covers(allowed, target):
    return any(a == "*" or target == a or target.startswith(a + "/") for a in allowed)


def in_backend(path, patterns):
    folder = path.parent.as_posix()
    return any(fnmatch.fnmatch(folder, p) or fnmatch.fnmatch(folder, p + "/*") for p in patterns)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def main():
    rules, backend, pending = read_rules(ROOT / "LAYERS")
    problems = []
    for path in sorted(ROOT.rglob("*")):
        rel = path.relative_to(ROOT)
        if rel.parts[0] in SKIP or path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        text = path.read_text(errors="replace")
        owner, allowed = rule_for(rel.parent.as_posix(), rules)
        if owner is None:
            problems.append(f"{rel}: its folder has no rule in LAYERS; add one")
            continue
        for match in PROJECT_INCLUDE.finditer(text):
            target = str(Path(match.group(1)).parent)
            if target == "." or target.startswith(owner + "/") or target == owner:
                continue
            if not covers(allowed, target):
                line = text.count("\n", 0, match.start()) + 1
                problems.append(f"{rel}:{line}: includes {match.group(1)}, but {owner} may include only: "
                                f"{' '.join(allowed)}")
        if path.suffix in {".h", ".hpp"} and not in_backend(rel, backend) and rel.as_posix() not in pending:
            code = strip_comments(text)
            for match in SYSTEM_INCLUDE.finditer(code):
                problems.append(f"{rel}: includes <{match.group(1)}>; only backend folders may")
            named = sorted(set(BACKEND_TYPE.findall(code)))
            if named:
                problems.append(f"{rel}: names {', '.join(named)}; keep such types in a backend folder")
    for p in problems:
        print(p)
    if problems:
        print(f"layers: {len(problems)} problem(s); the allowed directions are in LAYERS")
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
