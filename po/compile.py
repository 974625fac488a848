#!/usr/bin/env python3
"""Turns the translations into C++ tables compiled into the program.

    compile.py OUTPUT.cpp LANGUAGE.po...

Each file's entries become a table of (TextId, text) pairs, the message context being
the id's name; each file's Plural-Forms expression becomes a C++ function. Fuzzy,
obsolete and empty entries are left out, so the program shows those texts in English.
Entries without a context (the desktop entry's, the metainfo's) are not the program's.
"""

import os
import re
import sys

import polib

PLURAL_FORMS = re.compile(r"^\s*nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*(.+?)\s*;?\s*$")
# A gettext plural expression is C: n, numbers, operators, parentheses and ?: only.
PLURAL_EXPRESSION = re.compile(r"^[n0-9\s()?:<>=!&|%+\-*/]+$")
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def fail(path, message):
    sys.exit(f"{path}: {message}")


def literal(text):
    """A C++ string literal of UTF-8 text, with the forms' '\\0' separators."""
    out = ['"']
    for c in text:
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\n":
            out.append("\\n")
        elif c == "\r":
            out.append("\\r")
        elif c == "\t":
            out.append("\\t")
        elif c == "\0":
            out.append('\\0" "')  # a literal of its own: a digit after it is no octal
        elif ord(c) < 0x20:
            fail("-", f"control character {ord(c):#x} in a text")
        else:
            out.append(c)
    out.append('"sv')
    return "".join(out)


def language(path):
    code = os.path.basename(path)[: -len(".po")]
    if not IDENTIFIER.match(code.replace("@", "_")):
        fail(path, "the file's name is no language tag")
    po = polib.pofile(path)
    match = PLURAL_FORMS.match(po.metadata.get("Plural-Forms", "nplurals=2; plural=(n != 1);"))
    if not match or not PLURAL_EXPRESSION.match(match.group(2)):
        fail(path, "Plural-Forms is not a gettext plural expression")
    forms, expression = int(match.group(1)), match.group(2)
    texts, seen = [], set()
    for entry in po:
        if entry.obsolete or "fuzzy" in entry.flags or not entry.msgctxt:
            continue
        if not IDENTIFIER.match(entry.msgctxt):
            fail(path, f"context {entry.msgctxt!r} names no text")
        if entry.msgctxt in seen:
            fail(path, f"context {entry.msgctxt} stands for two texts")
        seen.add(entry.msgctxt)
        if entry.msgid_plural:
            plural = [entry.msgstr_plural.get(i, "") for i in range(forms)]
            if not all(plural):
                continue
            text = "".join(form + "\0" for form in plural)
        else:
            if not entry.msgstr:
                continue
            text = entry.msgstr
        texts.append((entry.msgctxt, text))
    return code, forms, expression, texts


def main():
    output, paths = sys.argv[1], sorted(sys.argv[2:])
    lines = [
        "// Made from the translations in po/ at build time by po/compile.py.",
        '#include "board/translation.h"',
        "",
        "namespace tarvik::board {",
        "",
        "namespace {",
        "",
        "using namespace std::string_view_literals;",
        "",
        "#pragma GCC diagnostic push",
        '#pragma GCC diagnostic ignored "-Wparentheses"',
        '#pragma GCC diagnostic ignored "-Wunused-parameter"',
        "",
    ]
    languages = []
    for index, path in enumerate(paths):
        code, forms, expression, texts = language(path)
        languages.append((code, forms, index))
        lines.append(f"// {code}")
        lines.append(f"int pluralForm{index}(unsigned long n)")
        lines.append("{")
        lines.append(f"    return int({expression});")
        lines.append("}")
        lines.append(f"constexpr Translation kTexts{index}[] = {{")
        if not texts:
            lines.append("    {TextId::None, \"\"sv},")
        for context, text in texts:
            lines.append(f"    {{TextId::{context}, {literal(text)}}},")
        lines.append("};")
        lines.append("")
    lines.append("#pragma GCC diagnostic pop")
    lines.append("")
    lines.append("constexpr Language kLanguages[] = {")
    for code, forms, index in languages:
        lines.append(f'    {{"{code}"sv, {forms}, pluralForm{index}, kTexts{index}}},')
    if not languages:
        lines.append('    {""sv, 1, nullptr, {}},')
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    lines.append("std::span<const Language> compiledLanguages()")
    lines.append("{")
    lines.append(f"    return std::span<const Language>(kLanguages, {len(languages)});")
    lines.append("}")
    lines.append("")
    lines.append("}  // namespace tarvik::board")
    text = "\n".join(lines) + "\n"
    # Only a changed table recompiles the board.
    if not os.path.exists(output) or open(output, encoding="utf-8").read() != text:
        with open(output, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
