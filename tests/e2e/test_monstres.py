"""Monsters as a player sees them: a round starts with its monsters roaming the board, and the
pause menu freezes them until it is left with Escape."""

import unittest

import harness
from harness import DONNEES, Jeu, config_octets, image_gif

TROO = DONNEES / "Images" / "troo"
ZONE_JEU = (0, 0, 850, 650)
# The pause menu's frame (600 x 280 at (200, 150)), with a margin for its side pictures.
BOITE = (195, 145, 805, 435)
CASES_JOUEURS = ((1, 2), (15, 10))


def paquet(c):
    """A colour as the 16-bit display holds it (5, 6 and 5 bits)."""
    return (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | (c[2] >> 3)


def paquets(img):
    """Every pixel of a screenshot packed, row after row."""
    p = img.pixels
    return [(p[i] >> 3) << 11 | (p[i + 1] >> 2) << 5 | (p[i + 2] >> 3)
            for i in range(0, len(p), 3)]


class Image:
    """One monster picture: its opaque pixels, and a few spread ones to try first."""

    def __init__(self, nom):
        gif = image_gif(TROO / nom)
        self.nom, self.largeur, self.hauteur = nom, gif.largeur, gif.hauteur
        self.opaques = [(i, j, paquet(gif.pixel(i, j))) for j in range(gif.hauteur)
                        for i in range(gif.largeur) if gif.pixel(i, j) != harness.CYAN]
        pas = max(1, len(self.opaques) // 8)
        self.sondes = self.opaques[::pas][:8]


def images_monstre():
    noms = [f"troo{lettre}{d}.gif" for lettre in "abcdg" for d in range(4)]
    noms += [f"troo{lettre}0.gif" for lettre in "hijkl"]
    return [Image(nom) for nom in noms]


def proches(a, b):
    return (abs((a >> 11) - (b >> 11)) <= 1 and abs(((a >> 5) & 63) - ((b >> 5) & 63)) <= 1
            and abs((a & 31) - (b & 31)) <= 1)


def monstres_vus(img, images):
    """The monsters shown on the board: a set of (x, y, the pictures that match there; the
    walking pictures of one direction differ only in a few pixels).

    A monster stands centred in its column (x = column * 50 + 5) or, walking sideways, 10 pixels
    further at each step, or pushed against a side of its column (x = column * 50 or
    column * 50 + 8); its y is always a multiple of 10.
    """
    pixels = paquets(img)
    largeur = img.largeur
    xs = sorted({x for x in range(0, 811) if x % 10 in (0, 5, 8)})
    vus = {}
    for y in range(0, 611, 10):
        for x in xs:
            for image in images:
                if x + image.largeur > 850 or y + image.hauteur > 650:
                    continue
                if not all(proches(pixels[(y + j) * largeur + x + i], c)
                           for i, j, c in image.sondes):
                    continue
                justes = sum(proches(pixels[(y + j) * largeur + x + i], c)
                             for i, j, c in image.opaques)
                if justes >= 0.95 * len(image.opaques):
                    vus.setdefault((x, y), set()).add(image.nom)
    return {(x, y, frozenset(noms)) for (x, y), noms in vus.items()}


def cellules_changees(avant, apres, exclus=None):
    """The 50 x 50 cells of the board (players' start cells left out) in which pixels differ,
    leaving out the pixels inside the rectangle exclus."""
    changees = set()
    for c in range(17):
        for r in range(13):
            if (c, r) in CASES_JOUEURS:
                continue
            for y in range(r * 50, r * 50 + 50, 2):
                for x in range(c * 50, c * 50 + 50, 2):
                    if exclus and exclus[0] <= x < exclus[2] and exclus[1] <= y < exclus[3]:
                        continue
                    if avant.pixel(x, y) != apres.pixel(x, y):
                        changees.add((c, r))
                        break
                if (c, r) in changees:
                    break
    return changees


class Monstres(unittest.TestCase):
    def test_round_starts_with_five_monsters_that_move(self):
        images = images_monstre()
        with Jeu() as jeu:
            jeu.demarre_partie()
            vus = {"trop": None, "premiers": set()}

            def cinq(img):
                vus["premiers"] = monstres_vus(img, images)
                return len(vus["premiers"]) == 5
            self.assertTrue(jeu.attend(cinq), f"monsters seen: {sorted(vus['premiers'])}")
            premiers = vus["premiers"]
            immobiles = set(premiers)

            # Every monster's picture or place changes: each one is, in some later screenshot,
            # no longer where it first was. Never more than five show, and never two in one
            # cell (a position rounded half up to its cell). Crossing at a corner, one may still
            # reach over the edge of its cell into the other's for a step, so a screenshot may
            # show one fewer.
            def bougent(img):
                ici = monstres_vus(img, images)
                cases = [((x + 25) // 50, (y + 25) // 50) for x, y, _ in ici]
                if (len(ici) > 5 or len(cases) != len(set(cases))) and vus["trop"] is None:
                    vus["trop"] = ici
                immobiles.intersection_update(ici)
                return not immobiles
            jeu.attend(bougent)
            self.assertIsNone(vus["trop"], f"more than five monsters, or two in one cell: "
                                           f"{sorted(vus['trop'] or ())}")
            self.assertEqual(immobiles, set(), "these monsters did not move")
            # Where they are placed (never in the players' start zones) is the round layout's
            # module test: on screen a monster may already have walked into a zone.

    def test_pause_menu_freezes_the_monsters_and_escape_lets_them_go(self):
        # Many monsters and few boxes, so that some always roam outside the menu's frame.
        with Jeu(config=config_octets(nombre_monstres=15, pourcentage_cases=20)) as jeu:
            jeu.demarre_partie()
            avant = jeu.capture()
            self.assertTrue(jeu.attend(lambda img: len(cellules_changees(avant, img, BOITE)) > 2),
                            "the monsters do not move outside the menu's frame")

            jeu.touche("Escape")
            jeu.attend_menu()
            self.assertTrue(jeu.boite_visible(jeu.capture()))
            # The menu has written its lines by now, so every monster has seen the pause.
            figee = jeu.capture()
            for img in jeu.pendant(1.5):
                self.assertEqual(cellules_changees(figee, img, BOITE), set(),
                                 "cells changed outside the pause menu")

            jeu.touche("Escape")
            self.assertTrue(jeu.attend_boite(False), "Escape did not close the pause menu")
            reprise = jeu.capture()
            self.assertTrue(jeu.attend(lambda img: len(cellules_changees(reprise, img, BOITE)) > 2),
                            "the monsters did not move on after the pause")


if __name__ == "__main__":
    harness.principal()
