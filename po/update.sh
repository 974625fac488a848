#!/bin/sh
# After a text changed in the sources: remakes po/tarvik.pot, merges it into every
# language's file (changed texts come back fuzzy, so they show in English until a
# translator looks at them again) and makes the pseudo-language anew.
set -eu
cd "$(dirname "$0")"
./make-pot.sh tarvik.pot
# The Debian interpreter has python3-polib; another python3 may come first on the PATH.
python=python3
$python -c "import polib" 2>/dev/null || python=/usr/bin/python3
for language in $(grep -v '^#' LINGUAS); do
  if [ "$language" = en_XA ]; then
    "$python" pseudo.py tarvik.pot en_XA.po
  else
    msgmerge --quiet --update --backup=none --previous "$language.po" tarvik.pot
    # The files keep polib's layout (comments wrapped too; msgmerge would unwrap them
    # to the template's long lines), so a merge changes only the entries that changed.
    "$python" -c "import polib, sys; polib.pofile(sys.argv[1]).save()" "$language.po"
  fi
done
