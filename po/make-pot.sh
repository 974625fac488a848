#!/bin/sh
# Makes the translators' template from the sources: the program's catalogue (every
# text marked with NC_ or NCP_, its id as the context, its TRANSLATORS comment), the
# desktop entry and the metainfo.
#   po/make-pot.sh OUTPUT
set -eu
out=$(realpath "$1")
cd "$(dirname "$0")/.."
common="--from-code=UTF-8 --add-location=file --package-name=tarvik --msgid-bugs-address=tarvik@example.org"
common="$common --copyright-holder=The_Tarvik_developers"
# shellcheck disable=SC2086
xgettext $common -L C++ --qt -k --keyword=NC_:1c,2 --keyword=NCP_:1c,2,3 --add-comments=TRANSLATORS: \
  -o "$out" board/texts.cpp 2>/dev/null
# shellcheck disable=SC2086
xgettext $common -j -L Desktop -o "$out" resources/tarvik.desktop.in
# shellcheck disable=SC2086
xgettext $common -j -o "$out" resources/tarvik.metainfo.xml.in  # its rules: by the name
sed -i 's/^# SOME DESCRIPTIVE TITLE./# The texts of Tarvik, a code-breaking game./; s/The_Tarvik_developers/The Tarvik developers/; s/charset=CHARSET/charset=UTF-8/' "$out"
