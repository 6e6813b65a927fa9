#!/usr/bin/env python3
"""Writes the web page (web/index.html) into the site folder with the README's keys table and
its first flight filled in, so that the page says what the README says without a second copy.

    tools/web_page.py README.md web/index.html SITE/index.html
"""
import html
import re
import sys


def inline(text):
    """Markdown of a table cell or a paragraph as HTML: code, bold, links (as their text)."""
    out = []
    for i, part in enumerate(re.split(r"`([^`]*)`", text)):
        if i % 2:
            out.append("<code>" + html.escape(part) + "</code>")
            continue
        part = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", part)
        part = html.escape(part)
        part = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", part)
        out.append(part)
    return "".join(out)


def table(lines):
    rows = [[c.strip() for c in l.strip().strip("|").split("|")] for l in lines]
    head, body = rows[0], rows[2:]
    s = ["<table>", "<tr>" + "".join("<th>%s</th>" % inline(c) for c in head) + "</tr>"]
    for r in body:
        s.append("<tr>" + "".join("<td>%s</td>" % inline(c) for c in r) + "</tr>")
    s.append("</table>")
    return "\n".join(s)


def blocks(lines, edit=lambda text: text):
    """Paragraphs and tables of a README section as HTML, each paragraph's text through
    `edit` first."""
    out, para, tab = [], [], []
    def flush():
        if para:
            out.append("<p>" + inline(edit(" ".join(para))) + "</p>")
            para.clear()
        if tab:
            out.append(table(tab))
            tab.clear()
    for l in lines:
        if l.startswith("|"):
            if para:
                flush()
            tab.append(l)
        elif not l.strip():
            flush()
        else:
            if tab:
                flush()
            para.append(l.strip())
    flush()
    return "\n".join(out)


def without_desktop_script(text):
    """The paragraph without its note on the desktop's input script ("([docs/...] is this
    flight as an input script: `vex --script ...` ...)"): the page has no such file or
    command."""
    start = text.find("([docs/")
    if start < 0:
        return text
    depth = 0
    for i in range(start, len(text)):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return (text[:start].rstrip() + text[i + 1:]).strip()
    return text


def section(readme, heading):
    """The lines under the heading that starts with `heading`, up to the next heading (the
    first flight's heading says where it goes, which may change)."""
    lines = readme.splitlines()
    start = next((i for i, l in enumerate(lines) if l.startswith(heading)), None)
    if start is None:
        sys.exit("web_page.py: no heading %r in the README" % heading)
    start += 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("#")), len(lines))
    return lines[start:end]


def main():
    readme_path, template_path, out_path = sys.argv[1:4]
    readme = open(readme_path, encoding="utf-8").read()
    fly = section(readme, "## How to fly")
    start = next(i for i, l in enumerate(fly) if l.startswith("| Key |"))
    end = next(i for i in range(start, len(fly)) if not fly[i].startswith("|"))
    keys = table(fly[start:end])
    first = section(readme, "### Your first flight")
    # The first paragraph and the table of steps; the notes after the table stay in the README.
    table_end = max(i for i, l in enumerate(first) if l.startswith("|")) + 1
    flight = blocks(first[:table_end], without_desktop_script)
    page = open(template_path, encoding="utf-8").read()
    for mark, text in (("<!--KEYS-->", keys), ("<!--FIRST-FLIGHT-->", flight)):
        if mark not in page:
            sys.exit("web_page.py: %s is not in %s" % (mark, template_path))
        page = page.replace(mark, text)
    open(out_path, "w", encoding="utf-8").write(page)


if __name__ == "__main__":
    main()
