#!/usr/bin/env bash
# check-unity.sh <build tree>: fails when two sources compiled together (one
# target's unity build) define the same name with internal linkage: in an
# unnamed namespace, or `static` at namespace scope, under the same enclosing
# named namespaces. Such a pair compiles today only while the two files fall
# into different batches; a file added to the target moves the batches, and the
# build breaks far from the change. The whole target counts, not one batch.
#
# The targets and their sources are read from the unity files CMake generates
# (CMakeFiles/<target>.dir/Unity/unity_*.cxx), so sources left out of the unity
# build (SKIP_UNITY_BUILD_INCLUSION) are not checked. Each name found twice is
# printed with both files and lines.
set -euo pipefail
tree=${1:?usage: check-unity.sh <build tree>}
[ -d "$tree" ] || { echo "check-unity: no build tree at $tree" >&2; exit 2; }
exec python3 - "$tree" <<'PY'
import os, re, sys
from collections import defaultdict

tree = sys.argv[1]
INCLUDE = re.compile(r'^#include\s+"([^"]+)"', re.M)

def strip(text):
    """Comments and the insides of string and character literals blanked, line breaks kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j)); i = j
        elif c == 'R' and text.startswith('R"', i):
            k = text.find('(', i)
            delim = ')' + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append('""' + '\n' * text.count('\n', i, j)); i = j
        elif c in '"\'':
            if c == "'" and i > 0 and (text[i - 1].isalnum()):   # digit separator 1'000
                out.append(c); i += 1; continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            out.append(c + c); i = j + 1
        elif c == '#' and (i == 0 or text[i - 1] == '\n'):
            # Preprocessor lines (with their continuations) declare nothing here.
            j = i
            while True:
                e = text.find('\n', j)
                if e < 0: e = n; break
                if text[e - 1] == '\\': j = e + 1; continue
                break
            out.append('\n' * text.count('\n', i, e)); i = e
        else:
            out.append(c); i += 1
    return ''.join(out)

IDENT = re.compile(r'[A-Za-z_]\w*')
KIND = re.compile(r'\b(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)')

def drop_template_heads(s):
    while True:
        m = re.match(r'\s*template\s*<', s)
        if not m: return s
        depth, i = 1, m.end()
        while i < len(s) and depth:
            depth += {'<': 1, '>': -1}.get(s[i], 0); i += 1
        s = s[i:]

def first_at_depth0(s, chars):
    depth = 0
    for i, c in enumerate(s):
        if c in '([<': depth += 1
        elif c in ')]>': depth = max(0, depth - 1)
        elif depth == 0 and c in chars:
            if c == '=' and (s[i + 1:i + 2] == '=' or s[i - 1:i] in '!<>='): continue
            return i
    return -1

def parameter_types(params):
    """A function's parameter list with the parameters' names and defaults left out."""
    types, depth, part = [], 0, ''
    for c in params + ',':
        if c in '(<[{': depth += 1
        elif c in ')>]}': depth -= 1
        if c == ',' and depth == 0:
            p = part.split('=')[0].strip()
            ids = IDENT.findall(p)
            if len(ids) > 1 and re.search(r'[A-Za-z_]\w*\s*(\[[^\]]*\])?$', p):
                p = p[:p.rfind(ids[-1])]        # drop the parameter's name
            types.append(re.sub(r'\s+', '', p))
            part = ''
        else:
            part += c
    return tuple(t for t in types if t and t != 'void')

def name_of(stmt, opens_body):
    """The name a namespace-scope statement defines and, for a function, its
    parameter types (two overloads may share a name); None where it defines none."""
    s = re.sub(r'\[\[.*?\]\]|__attribute__\s*\(\(.*?\)\)', ' ', stmt, flags=re.S)
    s = drop_template_heads(s).strip()
    if not s or re.match(r'(using|typedef|friend|extern|static_assert|namespace)\b', s): return None
    eq = first_at_depth0(s, '=')
    paren = s.find('(')
    if eq >= 0 and (paren < 0 or eq < paren):
        ids = IDENT.findall(re.sub(r'\[[^\]]*\]\s*$', '', s[:eq].strip()))
        return (ids[-1], None) if ids else None
    k = KIND.search(s)
    if k and (paren < 0 or k.start() < paren):
        return (k.group(1), None) if opens_body else None   # `struct X;` only declares
    if paren >= 0:
        if not opens_body: return None            # a declaration
        ids = IDENT.findall(s[:paren])
        if not ids or 'operator' in s[:paren]: return None
        name = ids[-1]
        if re.fullmatch(r'[A-Z][A-Z0-9_]*', name): return None   # a macro's use (TEST, Q_DECLARE_...)
        depth, close = 0, len(s)
        for j in range(paren, len(s)):
            depth += {'(': 1, ')': -1}.get(s[j], 0)
            if depth == 0: close = j; break
        return (name, parameter_types(s[paren + 1:close]))
    ids = IDENT.findall(s)
    return (ids[-1], None) if ids else None

def internal_names(path):
    """(namespace path, name, line) of every name the file gives internal linkage."""
    try:
        text = strip(open(path, encoding='utf-8', errors='replace').read())
    except OSError:
        return []
    found, stack, stmt, stmt_line, line = [], [], [], 1, 1
    i, n = 0, len(text)
    def at_namespace_scope():
        return all(kind == 'ns' for kind, _ in stack)
    while i < n:
        c = text[i]
        if c == '\n': line += 1
        if c == '{':
            body = ''.join(stmt)
            m = re.fullmatch(r'\s*(?:inline\s+)?namespace\s*([\w:]*)\s*', body)
            if at_namespace_scope() and m:
                stack.append(('ns', m.group(1) or None))
            else:
                if at_namespace_scope() and not re.match(r'\s*extern\s*""', body):
                    named = name_of(body, True)
                    anon = any(nm is None for _, nm in stack)
                    if named and (anon or re.match(r'\s*static\b', body)):
                        found.append((tuple(nm for _, nm in stack if nm), named, stmt_line))
                    stack.append(('block', None))
                elif at_namespace_scope():
                    stack.append(('ns', '')) # extern "C" { ... } keeps its scope
                else:
                    stack.append(('block', None))
            stmt = []; stmt_line = line
        elif c == '}':
            if stack: stack.pop()
            stmt = []; stmt_line = line
        elif c == ';':
            if at_namespace_scope():
                body = ''.join(stmt)
                named = name_of(body, False)
                anon = any(nm is None for _, nm in stack)
                if named and (anon or re.match(r'\s*static\b', body)):
                    found.append((tuple(nm for _, nm in stack if nm), named, stmt_line))
            stmt = []; stmt_line = line
        else:
            if not stmt and c.isspace():
                stmt_line = line + (1 if c == '\n' else 0)
            else:
                stmt.append(c)
        i += 1
    return found

targets = defaultdict(set)
for root, dirs, files in os.walk(tree):
    # Only CMake's own folders hold unity files: the programs' and data folders are not read.
    dirs[:] = [d for d in dirs if d not in ('bin', 'Testing') and not d.endswith('_autogen')]
    if os.path.basename(root) != 'Unity': continue
    target = os.path.relpath(os.path.dirname(root), tree)
    for f in files:
        if not re.fullmatch(r'unity_\d+_cxx\.cxx', f): continue
        for inc in INCLUDE.findall(open(os.path.join(root, f)).read()):
            targets[target].add(inc)

faults = 0
for target in sorted(targets):
    seen = defaultdict(list)
    for src in sorted(targets[target]):
        for ns, (name, signature), line in internal_names(src):
            seen[(ns, name)].append((src, line, signature))
    for (ns, name), places in sorted(seen.items()):
        # Two files clash unless both define functions of different parameter types (overloads).
        clash = any(a[0] != b[0] and (a[2] is None or b[2] is None or a[2] == b[2])
                    for a in places for b in places)
        if not clash: continue
        files = sorted({p for p, _, _ in places})
        faults += 1
        where = ', '.join(f'{p}:{l}' for p, l, _ in places)
        qualified = '::'.join(ns + (name,))
        print(f'{target}: "{qualified}" has internal linkage in {len(files)} files compiled together: {where}')
if not targets:
    print(f'check-unity: no unity build files under {tree}', file=sys.stderr)
    sys.exit(2)
if faults:
    print(f'{faults} name(s) defined twice among sources compiled together: give each a name of its own, '
          'or a named namespace of its file around the unnamed one.')
    sys.exit(1)
print(f'unity builds: {len(targets)} targets, {sum(len(v) for v in targets.values())} sources, no name defined twice')
PY
