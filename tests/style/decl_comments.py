#!/usr/bin/env python3
"""Lists the routines declared in the translator's headers without a comment.

A routine is a function declared or defined at namespace scope or, with
--members, inside a struct, class or union too; templates, declarations
spread over several lines and inline bodies are read whole. It counts as
commented when a // comment line stands right above its first line (its
template line, when it has one) or a // comment ends one of the lines of
its heading. Constructors, destructors and operators are not counted: what
they do is their type's business.

    decl_comments.py [--all] [--members] [ROOT]
    decl_comments.py --self-test

Prints file:line: name for each routine without a comment (every routine
with --all), then the counts, and exits 1 when one lacks a comment, so that
it can run as a test. --self-test checks the reading on a sample header.
"""

import os
import re
import sys

NOT_ROUTINE = re.compile(r"(typedef|using|static_assert|friend|return|struct|class|union|enum|namespace)\b")
NOT_NAMES = {"if", "while", "for", "switch", "sizeof", "alignof", "decltype", "noexcept", "alignas",
             "requires", "static_assert", "__attribute__"}
SPECIFIERS = {"inline", "constexpr", "consteval", "explicit", "static", "virtual", "extern", "friend"}
OPEN, CLOSE = "([{", ")]}"


def lines_of(text):
    """Per line: the code with comments and literals blanked, whether the
    line held a comment, and whether it is a preprocessor line (a line
    continued with a backslash included)."""
    out = []
    in_block = False
    continued = False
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
        code = "".join(code)
        preprocessor = continued or code.lstrip().startswith("#")
        continued = preprocessor and line.rstrip().endswith("\\")
        out.append((code, comment, preprocessor))
    return out


def outer(text):
    """The text with the insides of (), [], {} and template <> blanked, the
    brackets themselves kept."""
    out = []
    depth = 0
    angle = 0
    for k, c in enumerate(text):
        if depth == 0 and c == "<" and re.search(r"[\w:>]\s*$", text[:k]) and not re.search(r"\boperator\s*<*$", text[:k]):
            angle += 1
            out.append(c if angle == 1 else " ")
            continue
        if depth == 0 and c == ">" and angle > 0:
            angle -= 1
            out.append(c if angle == 0 else " ")
            continue
        if c in OPEN:
            if depth == 0 and angle == 0:
                out.append(c)
            else:
                out.append(" ")
            depth += 1
            continue
        if c in CLOSE:
            depth = max(depth - 1, 0)
            out.append(c if depth == 0 and angle == 0 else " ")
            continue
        out.append(c if depth == 0 and angle == 0 else " ")
    return "".join(out)


def drop_template(s):
    """s without its leading template <...> headers."""
    while s.startswith("template"):
        i = s.find("<")
        if i < 0:
            return s
        depth = 0
        for j in range(i, len(s)):
            depth += {"<": 1, ">": -1}.get(s[j], 0)
            if depth == 0:
                s = s[j + 1:].strip()
                break
        else:
            return ""
    return s


def is_function_head(stmt):
    """True when the text up to a { opens a function body (a routine, a
    constructor or an operator), not an initialiser."""
    top = outer(drop_template(" ".join(stmt.split())))
    p = top.find("(")
    return p >= 0 and not re.search(r"(?<![<>=!])=(?!=)", top[:p])


def routine_name(stmt):
    """The name of the routine a statement (up to its ; or body brace)
    declares, or None."""
    s = drop_template(" ".join(stmt.split()))
    s = re.sub(r"\[\[[^\]]*\]\]\s*", "", s)
    if NOT_ROUTINE.match(s):
        return None
    top = outer(s)
    p = top.find("(")
    if p < 0:
        return None
    head = top[:p]
    if re.search(r"(?<![<>=!])=(?!=)", head):
        return None  # a variable with an initialiser
    if re.search(r"\boperator\b", s[:p + 1]):
        return None
    m = re.search(r"(~?[A-Za-z_]\w*)\s*$", head)
    if not m or m.group(1) in NOT_NAMES or m.group(1).startswith("~"):
        return None
    before = head[:m.start()].strip()
    if before.endswith("::") or all(w in SPECIFIERS for w in before.split()):
        return None  # a constructor, or a call
    return m.group(1)


def scan_text(text, members):
    """(line, name, commented) for every routine declared in a header."""
    found = []
    stack = []  # open braces: ns, cls, body, init
    stmt, first, commented = "", None, False
    above = False  # the line above is a comment line

    def declaring():
        return all(k in ("ns", "cls") for k in stack)

    def finish():
        nonlocal stmt, first
        name = routine_name(stmt)
        if name and (members or "cls" not in stack):
            found.append((first, name, commented))
        stmt, first = "", None

    for lineno, (code, comment, preprocessor) in enumerate(lines_of(text), 1):
        if preprocessor:
            above = False
            continue
        if not code.strip():
            above = comment
            continue
        heading = False  # the line holds part of a statement's heading
        for c in code:
            if not declaring():
                if c == "{":
                    stack.append("init" if stack[-1] == "init" else "body")
                elif c == "}":
                    kind = stack.pop()
                    if kind == "body" and declaring():
                        finish()
                elif stack[-1] == "init":
                    stmt += c
                continue
            if c == "}":
                # The end of a namespace, a class or an enumerator list.
                if stack:
                    stack.pop()
                stmt, first = "", None
                continue
            if first is None:
                if c.isspace() or c == ";":
                    continue
                first, commented = lineno, above
            heading = True
            if c == ";" and stmt.count("(") == stmt.count(")"):
                commented = commented or comment
                finish()
                continue
            if c == ":" and re.fullmatch(r"\s*(public|private|protected)\s*", stmt):
                stmt, first = "", None
                continue
            if c == "{":
                flat = " ".join(stmt.split())
                if re.match(r"(inline )?namespace\b", flat) or flat.startswith('extern "'):
                    stack.append("ns")
                    stmt, first = "", None
                elif re.match(r"(struct|class|union|enum)\b", drop_template(flat)) and "(" not in outer(flat):
                    stack.append("cls")
                    stmt, first = "", None
                elif is_function_head(stmt) and stmt.count("(") == stmt.count(")"):
                    commented = commented or comment
                    stack.append("body")
                else:
                    stack.append("init")
                    stmt += c
                continue
            stmt += c
        if first is not None and declaring():
            stmt += " "
            commented = commented or comment
        above = comment and not heading and not code.strip()
    return found


SAMPLE = r'''
#pragma once
#define TWICE(x) \
    ((x) * 2)
namespace zolt {
// A documented routine.
void documented(int a);
void bare(int a);
int spread(int a,
           int b);  // its comment at the end of its heading
// Spread, commented above.
int spreadAbove(int a,
                int b);
inline int body(int a) {
    // a comment inside the body is not the routine's
    return a;
}
// Documented, with a body.
inline int bodyDocumented(int a) { return a; }
template <class T, std::size_t N>
T bareTemplate(const T (&column)[N]);
// Documented template.
template <class T>
void documentedTemplate(T t);
std::function<void(int)> handler;
inline constexpr int VALUE = compute(3);
inline const std::map<int, int> TABLE = {{1, 2}, {3, 4}};
using Visitor = int (*)(int expr, int& stmt, int* args);
enum class Kind { A, B };
void afterEnum();
struct Words {
    int count = 0;
    Words() = default;
    explicit Words(int n) : count(n) {}
    bool operator==(const Words&) const = default;
    int size() const { return count; }
    // Documented member.
    void clear() { count = 0; }
};
[[noreturn]] void stops();
#ifdef X
// One branch.
constexpr bool traced() { return false; }
#else
inline bool traced() { return true; }
#endif
}  // namespace zolt
'''

SAMPLE_EXPECTED = {
    (False, "documented", True), (False, "bare", False), (False, "spread", True),
    (False, "spreadAbove", True), (False, "body", False), (False, "bodyDocumented", True),
    (False, "bareTemplate", False), (False, "documentedTemplate", True), (False, "afterEnum", False),
    (False, "stops", False), (False, "traced", True), (False, "traced", False),
    (True, "size", False), (True, "clear", True),
}


def self_test():
    every = {(name, commented) for _, name, commented in scan_text(SAMPLE, True)}
    free = {(name, commented) for _, name, commented in scan_text(SAMPLE, False)}
    expected_every = {(n, c) for _, n, c in SAMPLE_EXPECTED}
    expected_free = {(n, c) for member, n, c in SAMPLE_EXPECTED if not member}
    ok = every == expected_every and free == expected_free
    if not ok:
        print("self-test: read", sorted(every), "free", sorted(free))
        print("self-test: expected", sorted(expected_every), "free", sorted(expected_free))
    print("self-test " + ("passed" if ok else "failed"))
    return 0 if ok else 1


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    flags = {a for a in argv[1:] if a.startswith("--")}
    if "--self-test" in flags:
        return self_test()
    root = args[0] if args else "translator"
    every = []
    for dirpath, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".h"):
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8") as f:
                    every += [(path, *r) for r in scan_text(f.read(), "--members" in flags)]
    missing = [e for e in every if not e[3]]
    for path, line, name, commented in (every if "--all" in flags else missing):
        print(f"{path}:{line}: {name}{'' if commented else '  (no comment)'}")
    upper = [e for e in every if re.fullmatch(r"[A-Z][A-Z0-9_]*", e[2])]
    print(f"{len(every)} routines declared, {len(missing)} without a comment; "
          f"{len(upper)} named in capitals, {sum(1 for e in upper if not e[3])} of them without")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
