#!/usr/bin/env python3
"""Lists the routines declared in the translator's headers without a comment.

A routine (a function declared or defined at namespace scope, or with
--members inside a struct, class or union too; templates and inline bodies
included) counts as commented when a // comment line stands right above its
first line (its template line, when it has one) or a // comment ends one of
its lines. Constructors, destructors and operators are not counted: what they
do is the type's business.

    decl_comments.py [--all] [--members] [ROOT]

Prints file:line: name for each routine without a comment, then the counts,
and exits 1 when there is one, so that it can run as a test.
"""

import os
import re
import sys

NOT_ROUTINE = re.compile(r"(typedef|using|static_assert|friend|return|struct|class|union|enum)\b")
NOT_NAMES = {"if", "while", "for", "switch", "sizeof", "alignof", "decltype", "noexcept", "alignas",
             "requires", "static_assert", "__attribute__"}


def lines_of(path):
    """Per line: the code with comments and literals blanked, and whether the
    line held a // or /* comment."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    out = []
    in_block = False
    for line in text.split("\n"):
        code = []
        comment = False
        i, n = 0, len(line)
        while i < n:
            if in_block:
                end = line.find("*/", i)
                comment = True
                if end < 0:
                    i = n
                    break
                i = end + 2
                in_block = False
                continue
            if line.startswith("//", i):
                comment = True
                break
            if line.startswith("/*", i):
                in_block = True
                continue
            c = line[i]
            if c in "\"'":
                j = i + 1
                while j < n and line[j] != c:
                    j += 2 if line[j] == "\\" else 1
                code.append(c + " " * max(0, min(j, n) - i - 1) + c)
                i = j + 1
                continue
            code.append(c)
            i += 1
        out.append(("".join(code), comment))
    return out


def top_level(text):
    """The text with everything inside (), <> of templates and {} blanked,
    keeping the outer brackets."""
    out = []
    depth = 0
    for c in text:
        if c in "({[":
            if depth == 0:
                out.append(c)
            depth += 1
            continue
        if c in ")}]":
            depth -= 1
            if depth == 0:
                out.append(c)
            continue
        out.append(c if depth == 0 else " ")
    return "".join(out)


def routine_name(stmt):
    """The name of the routine a statement (up to its ; or body brace)
    declares, or None."""
    s = " ".join(stmt.split())
    while s.startswith("template"):
        # Drop template <...>, nested brackets included.
        i = s.find("<")
        depth = 0
        for j in range(i, len(s)):
            depth += {"<": 1, ">": -1}.get(s[j], 0)
            if depth == 0:
                s = s[j + 1 :].strip()
                break
        else:
            return None
    s = re.sub(r"\[\[[^\]]*\]\]\s*", "", s)
    if NOT_ROUTINE.match(s):
        return None
    top = top_level(s)
    paren = top.find("(")
    if paren < 0:
        return None
    head = top[:paren]
    if re.search(r"(?<![<>=!])=(?!=)", head):
        return None  # a variable with an initialiser
    if re.search(r"\boperator\b", head):
        return None
    m = re.search(r"(~?[A-Za-z_]\w*)\s*$", head)
    if not m or m.group(1) in NOT_NAMES or m.group(1).startswith("~"):
        return None
    before = head[: m.start()].strip()
    if not before or before.endswith("::") or before in ("explicit", "constexpr", "inline"):
        return None  # a constructor
    if re.fullmatch(r"(inline\s+|constexpr\s+|explicit\s+)*", before + " "):
        return None
    return m.group(1)


def scan(path, members):
    """(line, name, commented) for every routine declared in a header."""
    found = []
    stack = []  # open braces: ns, cls, body, init
    stmt, first, commented = "", None, False
    above = False  # the line above the statement is a comment line
    ended_by_body = False

    def finish():
        nonlocal stmt, first
        name = routine_name(stmt)
        if name and (members or "cls" not in stack):
            found.append((first, name, commented or line_comment))
        stmt, first = "", None

    line_comment = False
    for lineno, (code, comment) in enumerate(lines_of(path), 1):
        line_comment = comment
        stripped = code.strip()
        if stripped.startswith("#"):
            above = False
            continue
        if not stripped:
            above = comment
            continue
        for c in code:
            decl_scope = all(k in ("ns", "cls") for k in stack)
            if not decl_scope:
                if c in "{":
                    stack.append(stack[-1] if stack[-1] == "init" else "body")
                elif c == "}":
                    kind = stack.pop()
                    if kind == "body" and all(k in ("ns", "cls") for k in stack):
                        finish()
                elif stack[-1] == "init":
                    stmt += c
                continue
            if first is None:
                if c.isspace() or c in ";}":
                    if c == "}" and stack:
                        stack.pop()
                    continue
                first, commented = lineno, above
            if c == ";" and stmt.count("(") == stmt.count(")"):
                finish()
                continue
            if c == ":" and re.fullmatch(r"\s*(public|private|protected)\s*", stmt):
                stmt, first = "", None
                continue
            if c == "{":
                top = top_level(stmt)
                if re.match(r"\s*(inline\s+)?namespace\b", stmt) or re.match(r"\s*extern\s+\"", stmt):
                    stack.append("ns")
                    stmt, first = "", None
                elif re.match(r"\s*(template\s*<.*>\s*)?(struct|class|union|enum)\b", " ".join(stmt.split())) \
                        and "(" not in top:
                    stack.append("cls")
                    stmt, first = "", None
                elif "(" in top and not re.search(r"(?<![<>=!])=(?!=)", top[: top.find("(")]) \
                        and stmt.count("(") == stmt.count(")"):
                    stack.append("body")
                else:
                    stack.append("init")
                    stmt += c
                continue
            stmt += c
        if first is not None:
            stmt += " "
            if comment:
                commented = True
        above = comment and not stripped
    return found


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    flags = {a for a in argv[1:] if a.startswith("--")}
    root = args[0] if args else "translator"
    every = []
    for dirpath, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".h"):
                path = os.path.join(dirpath, name)
                every += [(path, *r) for r in scan(path, "--members" in flags)]
    missing = [e for e in every if not e[3]]
    for path, line, name, commented in (every if "--all" in flags else missing):
        print(f"{path}:{line}: {name}{'' if commented else '  (no comment)'}")
    upper = [e for e in every if re.fullmatch(r"[A-Z][A-Z0-9_]*", e[2])]
    print(f"{len(every)} routines declared, {len(missing)} without a comment; "
          f"{len(upper)} named in capitals, {sum(1 for e in upper if not e[3])} of them without")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
