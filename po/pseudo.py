#!/usr/bin/env python3
"""Makes the pseudo-language from the template: every text in accented letters, in
brackets and about 40 % longer, so that a text the program does not take from the
catalogue, or one that its control clips, is plain to see.

    pseudo.py tarvik.pot en_XA.po

Placeholders (%1), Help's tags and entities, access-letter marks, line breaks and the
desktop entry's ';' separators are kept. A text whose comment gives it a fixed room
("at most ... px") gets no padding: the pseudo-language has to fit as every language does.
"""

import re
import sys

import polib

ACCENTED = dict(zip(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "àƀçđéƒĝĥîĵķĺɱñöþǫŕšţûṽŵẋýžÀƁÇĐÉƑĜĤÎĴĶĹṀÑÖÞǪŔŠŢÛṼŴẊÝŽ"))
PADDING = " ŀöŕéɱ îþšûɱ đöĺöŕ šîţ àɱéţ çöñšéçţéţûŕ àđîþîšçîñĝ éĺîţ"
# What stays as it is: placeholders, tags, entities, "&&", line breaks.
# Texts with no room to spare: accented letters only, no brackets.
TIGHT = {"ConfirmNumber", "HelpGameBody", "HelpPlayingBody", "StatisticsPlayerMean", "StatisticsComputerMean",
         "StatisticsNoMean"}
# Where English itself has no room to spare: shortened, as a translation would be.
SHORTENED = {"Thinking": "[Ţĥîñķ...]"}
# The punctuation that joins spoken news, and the command line's fault line: as they are.
AS_IS = {"NewsPartJoiner", "NewsJoiner", "NewsEnd", "CommandLineFault"}
KEPT = re.compile(r"%\d|<[^>]*>|&[a-z]+;|&&|\r\n|\n")


def accent(text):
    out, last = [], 0
    for match in KEPT.finditer(text):
        out.append("".join(ACCENTED.get(c, c) for c in text[last:match.start()]))
        out.append(match.group(0))
        last = match.end()
    out.append("".join(ACCENTED.get(c, c) for c in text[last:]))
    return "".join(out)


def pseudo(text, room, tight=False):
    if tight:
        return accent(text)
    text = text.strip(" ")  # the spaces some captions start with would only widen them
    if not text:
        return text
    if text.endswith(";") and " " not in text:  # a desktop entry's keyword list
        return "".join(accent(word) + ";" for word in text.split(";")[:-1])
    padding = "" if room or "\n" in text else PADDING[: max(0, round(len(text) * 0.4) - 2)].rstrip()
    if text.startswith("<p>"):  # Help: the padding goes inside the last paragraph
        body = accent(text)
        return "<p>[" + body[3:-4] + padding + "]</p>"
    return "[" + accent(text) + padding + "]"


def main():
    template, output = sys.argv[1], sys.argv[2]
    pot = polib.pofile(template)
    po = polib.POFile()
    po.metadata = dict(pot.metadata)
    po.metadata.update({
        "Project-Id-Version": "tarvik",
        "Language-Team": "none (made by po/pseudo.py)",
        "Last-Translator": "po/pseudo.py",
        "PO-Revision-Date": pot.metadata.get("POT-Creation-Date", ""),
        "Language": "en_XA",
        "Plural-Forms": "nplurals=2; plural=(n != 1);",
    })
    for entry in pot:
        room = "at most" in (entry.comment or "") or "px" in (entry.comment or "")
        new = polib.POEntry(msgctxt=entry.msgctxt, msgid=entry.msgid, msgid_plural=entry.msgid_plural,
                            comment=entry.comment, occurrences=entry.occurrences, flags=list(entry.flags))
        if entry.msgid_plural:
            new.msgstr_plural = {0: pseudo(entry.msgid, room), 1: pseudo(entry.msgid_plural, room)}
        else:
            if entry.msgctxt in SHORTENED:
                new.msgstr = SHORTENED[entry.msgctxt]
            elif entry.msgctxt in AS_IS:
                new.msgstr = entry.msgid
            else:
                new.msgstr = pseudo(entry.msgid, room, entry.msgctxt in TIGHT)
        po.append(new)
    po.save(output)


if __name__ == "__main__":
    main()
