#!/usr/bin/env bash
# Checks the game folder: kestro.sbx holds every picture the game loads and
# the runtime's start-up font lies next to the program.
# Usage: game_folder_test.sh SBX GAME_FOLDER
set -euo pipefail
sbx=$1
folder=$2

listing=$("$sbx" list "$folder/kestro.sbx")
status=0
for name in PTF_b.bmp PTF_r.png 0_prato.png 0_nuvola.png 0_dirigibile.png 0_cursore.png \
  0_albero1.png 0_albero2.png 0_albero3.png 0_arciere3.png 0_arciere1.png \
  0_bomba1.png 0_bomba2.png 0_bomba3.png 0_bomba4.png \
  0_espb1.png 0_espb2.png 0_espb3.png 0_espb4.png 0_espb5.png \
  0_colpo.png 0_cannone.png 0_pausa.png 0_dirihelp.png 0_logo.png \
  GP2X-2_Sora.png 0_istruzioni.png 0_finegioco.png; do
  if ! grep -q "grafica/$name\$" <<<"$listing"; then
    echo "kestro.sbx lacks grafica/$name" >&2
    status=1
  fi
done
if [[ ! -s $folder/smalfont.bmp ]]; then
  echo "$folder/smalfont.bmp is missing" >&2
  status=1
fi
exit $status
