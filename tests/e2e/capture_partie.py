"""Makes the README's picture of a round in play: the board with its boxes and monsters, both
players, player I's bomb going off and the side panel, from the real game under Xvfb.

Usage: capture_partie.py PNG (the game and its data are those of build/ unless
DYNOCLAST_BINAIRE and DYNOCLAST_DONNEES say otherwise)."""

import os
import pathlib
import subprocess
import sys

RACINE = pathlib.Path(__file__).resolve().parents[2]
os.environ.setdefault("DYNOCLAST_BINAIRE", str(RACINE / "build" / "dynoclast"))
os.environ.setdefault("DYNOCLAST_DONNEES", str(RACINE / "build"))

import harness  # noqa: E402  (reads the two paths above)
from harness import Jeu, bombe_montree, config_octets  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sortie = pathlib.Path(sys.argv[1]).resolve()
    # Fewer boxes than by default leave him room to walk off his bomb.
    with Jeu(config=config_octets(pourcentage_cases=45)) as jeu:
        jeu.demarre_partie()
        # Player I lays a bomb and walks off it to the right until it goes off.
        jeu.touche("Tab")
        jeu.appuie("d")
        try:
            # A box next to him may keep him on his bomb, over part of its blast.
            if not jeu.attend(bombe_montree((7,), seuil=0.6), pas=0.02):
                sys.exit("the bomb did not go off")
        finally:
            jeu.relache("d")
        img = jeu.capture()
        ppm = jeu.racine / "partie.ppm"
        img.enregistre(ppm)
        sortie.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["convert", str(ppm), "-strip", str(sortie)], check=True)
        jeu.termine()
        jeu.attend_fin()
    print(f"wrote {sortie}")


if __name__ == "__main__":
    harness.ECHELLE = float(os.environ.get("DYNOCLAST_E2E_ECHELLE", "2"))
    main()
