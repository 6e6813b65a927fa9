#!/usr/bin/env python3
"""Lists every member of GameState, down to the fields of each record, as the VEX_MEMBER lines
of tests/shell/state_layout_test.cpp, and with --write puts them into that file.

The list is read from the compiler's own view of vex/game.h (clang's JSON AST), so a new or
reordered member is never missed. After a deliberate change of the state:
    tools/list-state-members.py --write
    VEX_UPDATE_GOLDEN=1 build/tests/vex_tests --gtest_filter='StateLayout*'
"""
import json, os, re, subprocess, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEST = os.path.join(ROOT, 'tests/shell/state_layout_test.cpp')


def ast():
    cmd = ['clang++', '-std=c++20', '-fsyntax-only', '-Xclang', '-ast-dump=json',
           '-Xclang', '-ast-dump-filter=vex', '-I', ROOT, '-x', 'c++', '-']
    src = '#include "vex/game.h"\n'
    out = subprocess.run(cmd, input=src, capture_output=True, text=True, check=True).stdout
    # The filter prints one JSON document per matching declaration.
    dec = json.JSONDecoder()
    pos, docs = 0, []
    while pos < len(out):
        while pos < len(out) and out[pos].isspace(): pos += 1
        if pos >= len(out): break
        if not out.startswith('{', pos):  # "Dumping vex::X:" headings
            pos = out.index('\n', pos) + 1
            continue
        d, pos = dec.raw_decode(out, pos)
        docs.append(d)
    return docs


def records(docs):
    found = {}
    def walk(n, scope):
        kind = n.get('kind')
        if kind == 'NamespaceDecl':
            for c in n.get('inner', []): walk(c, scope + [n.get('name', '')])
        elif kind == 'CXXRecordDecl' and n.get('completeDefinition') and n.get('name'):
            name = '::'.join(scope + [n['name']])
            fields = [(c['name'], c['type'].get('desugaredQualType', c['type']['qualType']))
                      for c in n.get('inner', []) if c.get('kind') == 'FieldDecl']
            found[name] = fields
            found.setdefault(n['name'], fields)
            for c in n.get('inner', []): walk(c, scope + [n['name']])
    for d in docs: walk(d, [])
    return found


def member_lines(recs):
    lines = []
    def expand(prefix, type_name):
        base = re.sub(r'^(const |struct )', '', type_name)
        arrays = re.findall(r'\[\d+\]', base)
        base = re.sub(r'\s*(\[\d+\])+$', '', base).strip()
        if base.startswith('vex::'): base = base[5:]
        if base not in recs: return
        index = '[0]' * len(arrays)
        for fname, ftype in recs[base]:
            path = prefix + index + '.' + fname
            lines.append(path)
            expand(path, ftype)
    for fname, ftype in recs['GameState']:
        lines.append(fname)
        expand(fname, ftype)
    # A record reached twice (by name and by its desugared type) is listed once.
    out, seen = [], set()
    for l in lines:
        if l not in seen:
            seen.add(l)
            out.append(l)
    return out


def main():
    recs = records(ast())
    lines = ['      VEX_MEMBER(%s),' % p for p in member_lines(recs)]
    if '--write' not in sys.argv:
        print('\n'.join(lines))
        return
    s = open(TEST).read()
    a = s.index('  return {\n', s.index('std::vector<Member> members()')) + len('  return {\n')
    b = s.index('\n  };\n', a)
    s = s[:a] + '\n'.join(lines) + s[b:]
    open(TEST, 'w').write(s)
    print('%d members written to %s' % (len(lines), os.path.relpath(TEST, ROOT)))


main()
