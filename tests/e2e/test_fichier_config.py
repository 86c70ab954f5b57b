"""Bad settings files on the real game, one table: each case says what the start-up prints, what
the game then plays with (the counters of the presentation, and the round when one is started),
what the quit prints, its exit status and what is left in the file's place.

A file that is too short, or a directory, keeps every default; values outside the menus' ranges
are clamped to the nearest end and key codes outside SDL's table cleared, all on one line; a file
longer than the record gives its first 84 bytes. A save that fails (a directory in the way, a
read-only directory) says so on one line and ends with status 20, and never touches what was
there before."""

import os
import struct
import subprocess
import tempfile
import unittest

import harness
from harness import JeuPartage, config_octets, config_valeurs

ENERGIE_I, VIES_I = (870, 175), (870, 259)
NOMS = ["vitesse_joueurs", "nombre_vies", "energie_joueurs", "position_piliers",
        "nombre_monstres", "pourcentage_cases", "pourcentage_bonus", "energie_monstres",
        "volume_son"]
PLAGES = [(0, 200), (1, 50), (25, 200), (0, 1), (0, 119), (0, 90), (0, 90), (25, 200),
          (0, 128)]
SDLK_LAST = 323
DEFAUTS = config_octets()
COURT = "dynoclast.conf: only %d of 84 bytes, keeping the built-in settings\n"

# An in-range file with every value away from its default.
BON = config_octets(vitesse_joueurs=30, nombre_vies=9, energie_joueurs=150, position_piliers=0,
                    nombre_monstres=3, pourcentage_cases=40, pourcentage_bonus=60,
                    energie_monstres=80, volume_son=100,
                    touches=((274, 276, 273, 275, 32, 13), (115, 113, 122, 100, 9, 0)))


def mende(octets):
    """What the loader keeps of a whole record, and the one line it prints about it."""
    valeurs = struct.unpack(">21i", octets[:84])
    gardees, notes = [], []
    for nom, (bas, haut), v in zip(NOMS, PLAGES, valeurs):
        g = min(max(v, bas), haut)
        if g != v:
            notes.append("%s %d -> %d" % (nom, v, g))
        gardees.append(g)
    for i, v in enumerate(valeurs[9:]):
        if 0 <= v < SDLK_LAST:
            gardees.append(v)
        else:
            notes.append("player %s key %d %d -> none" % ("I" if i < 6 else "II", i % 6, v))
            gardees.append(0)
    ligne = "dynoclast.conf: out of range, mended: " + ", ".join(notes) + "\n" if notes else ""
    return struct.pack(">21i", *gardees), ligne


def tous(valeur):
    return struct.pack(">21i", *[valeur] * 21)


NEGATIFS = struct.pack(">21i", -1, -50, -100000, -2, -7, -2 ** 31, -91, -25, -129,
                       *range(-1, -13, -1))


def monte_en_lecture_seule():
    """None when a read-only bind mount can be made here, else why not."""
    if os.geteuid() != 0:
        return None
    with tempfile.TemporaryDirectory() as essai:
        fini = subprocess.run(["unshare", "-m", "sh", "-c", 'mount --bind -o ro "$1" "$1"', "sh",
                               essai], capture_output=True, timeout=30)
    if fini.returncode != 0:
        return "a read-only bind mount is refused here: %s" % fini.stderr.decode().strip()
    return None


# Root writes through permissions, so the directory is made read-only by a bind mount in a
# mount namespace of the game's own; without root, its permission bits do it.
LECTURE_SEULE = ["unshare", "-m", "sh", "-c",
                 'd=$(/bin/pwd) && mount --bind -o ro "$d" "$d" && cd "$d" && exec "$@"', "sh"]

def hors_plages(nom, octets, fin):
    """A whole record with values out of range: played and saved mended."""
    garde, ligne = mende(octets)
    return (nom, octets, fin, ligne, garde, "", 0, garde)


# name, what lies in the file's place, how the run ends ("menu": Escape in the title menu;
# "partie": a round is started and the window asked to close), the start-up report, the record
# the game plays with, the quit's report and status, and what the place holds afterwards
# (None: a directory still).
CAS = [
    ("empty", b"", "menu", COURT % 0, DEFAUTS, "", 0, DEFAUTS),
    ("short_40", BON[:40], "menu", COURT % 40, DEFAUTS, "", 0, DEFAUTS),
    hors_plages("all_ff", b"\xff" * 84, "partie"),
    hors_plages("huge", tous(2 ** 31 - 1), "partie"),
    hors_plages("negative", NEGATIFS, "menu"),
    ("longer", BON + b"\xab" * 100, "partie", "", BON, "", 0, BON),
    ("directory", "dossier", "menu",
     "dynoclast.conf: cannot read the settings: Is a directory, keeping the built-in settings\n",
     DEFAUTS, "dynoclast.conf: cannot write the settings: Is a directory\n", 20, None),
    ("unwritable", "lecture seule", "menu", "", BON,
     "dynoclast.conf: cannot write the settings: %s\n"
     % ("Read-only file system" if os.geteuid() == 0 else "Permission denied"), 20, BON),
]


class FichierConfig(unittest.TestCase):
    def verifie_compteurs(self, jeu, record):
        reglages, _ = config_valeurs(record)
        for (x, y), texte in ((ENERGIE_I, "%d%%" % reglages["energie_joueurs"]),
                              (VIES_I, "%d" % reglages["nombre_vies"])):
            self.assertTrue(jeu.texte_visible(x, y, texte, delai=10),
                            "%r is not shown at (%d, %d)" % (texte, x, y))

    def test_bad_files_start_the_game_and_never_lose_a_good_one(self):
        pourquoi_pas = monte_en_lecture_seule()
        for nom, contenu, fin, rapport, joue, rapport_fin, code, apres in CAS:
            with self.subTest(cas=nom):
                options = {}
                if contenu == "dossier":
                    options["prepare"] = lambda d: (d / "dynoclast.conf").mkdir()
                elif contenu == "lecture seule":
                    if pourquoi_pas is not None:
                        self.skipTest(pourquoi_pas)
                    options["config"] = BON
                    if os.geteuid() == 0:
                        options["prefixe"] = LECTURE_SEULE
                    else:
                        options["prepare"] = lambda d: d.chmod(0o555)
                else:
                    options["config"] = contenu
                with JeuPartage(**options) as jeu:
                    try:
                        jeu.attend_fenetre()
                        jeu.ferme_boite_titre()
                        jeu.attend_menu()
                        self.assertEqual(jeu.erreurs().decode(), rapport)
                        self.verifie_compteurs(jeu, joue)
                        if fin == "partie":
                            jeu.choisit(0)
                            self.assertTrue(jeu.attend_boite(False, 15), "no round started")
                            jeu.attend_manche(reglages=config_valeurs(joue)[0])
                            self.assertTrue(jeu.en_cours())
                            jeu.ferme_fenetre()
                        else:
                            jeu.touche("Escape")
                        self.assertEqual(jeu.attend_fin(30), code, jeu.erreurs())
                        self.assertEqual(jeu.erreurs().decode(), rapport + rapport_fin)
                        place = jeu.dossier / "dynoclast.conf"
                        if apres is None:
                            self.assertTrue(place.is_dir())
                        else:
                            self.assertEqual(place.read_bytes(), apres)
                        # No temporary file of a failed save is left beside it.
                        restes = sorted(p.name for p in jeu.dossier.iterdir())
                        self.assertEqual(restes, ["Images", "Sons", "dynoclast.conf"])
                        if code == 0:
                            self.assertEqual(apres, joue, "the quit wrote other values")
                    finally:
                        jeu.dossier.chmod(0o755)


if __name__ == "__main__":
    harness.principal()
