"""The title box at start-up: over the board, lines centred, side pictures moving, a key closes it."""

import time
import unittest

import harness
from harness import BOITE_X, BOITE_Y, CYAN, DONNEES, Jeu, image_gif, meme_couleur

LIGNES = ["Welcome  to  Dynoclast", "Dynoclast  team  2026", " ", "Every  picture  and  sound",
          "of  this  game  is  made  by", "its  own  generator"]
COTES = [image_gif(DONNEES / "Images" / "dialogue" / ("f%d.gif" % i)) for i in range(1, 5)]
COTE_GAUCHE = (BOITE_X + 10, BOITE_Y + 125)
COTE_DROIT = (BOITE_X + 600 - 27, BOITE_Y + 125)


def haut_de_ligne(k):
    """Message boxes space their lines 25 pixels apart from the box's y + 10, no title gap."""
    return BOITE_Y + 10 + 25 * (k + 1)


def x_centre(jeu, ligne):
    """Centred between x + 30 and x + 570, the half difference truncated toward zero."""
    return BOITE_X + 30 + int((540 - jeu.largeur(ligne)) / 2)


def cote_montre(img, x, y):
    """Which side picture (0 to 3) shows with its corner at (x, y), or None."""
    for numero, image in enumerate(COTES):
        justes = total = 0
        for j in range(image.hauteur):
            for i in range(image.largeur):
                couleur = image.pixel(i, j)
                if couleur == CYAN:
                    continue
                total += 1
                justes += meme_couleur(couleur, img.pixel(x + i, y + j))
        if total and justes >= 0.95 * total:
            return numero
    return None


class BoiteTitre(unittest.TestCase):
    def test_title_box_shows_centred_lines_and_moving_sides_then_closes_on_a_key(self):
        with Jeu() as jeu:
            jeu.attend_fenetre()
            self.assertTrue(jeu.attend_boite(True, 30), "the title box did not show")

            # The two slow lines come letter by letter, the rest at once after them.
            derniere = LIGNES[-1]
            self.assertTrue(jeu.attend(lambda img: jeu.texte_present(
                img, x_centre(jeu, derniere), haut_de_ligne(len(LIGNES) - 1), derniere), 30),
                "the title box's lines were not all written")
            img = jeu.capture()
            self.assertTrue(jeu.boite_visible(img))
            for k, ligne in enumerate(LIGNES):
                if ligne.strip():
                    self.assertTrue(jeu.texte_present(img, x_centre(jeu, ligne), haut_de_ligne(k),
                                                      ligne), ligne)
            premiere = LIGNES[0]
            for decalage in (-2, 2):
                self.assertFalse(jeu.texte_present(img, x_centre(jeu, premiere) + decalage,
                                                   haut_de_ligne(0), premiere),
                                 "the title is not exactly centred (%+d fits)" % decalage)
            # Outside the box the board is still there: the floor, not the frame.
            self.assertFalse(jeu.boite_visible(img, BOITE_X - 100, BOITE_Y))

            gauches, paires = set(), 0
            for _ in range(25):
                img = jeu.capture()
                gauche = cote_montre(img, *COTE_GAUCHE)
                droite = cote_montre(img, *COTE_DROIT)
                if gauche is not None:
                    gauches.add(gauche)
                    paires += droite == 3 - gauche
                time.sleep(0.03)
            self.assertGreaterEqual(len(gauches), 2, "the side pictures do not change")
            self.assertGreater(paires, 0, "the sides never showed a pair (f1, f4), (f2, f3)...")

            jeu.touche("Return")
            self.assertTrue(jeu.attend(lambda img: not jeu.texte_present(
                img, x_centre(jeu, premiere), haut_de_ligne(0), premiere), 15),
                "a key did not close the title box")
            self.assertTrue(jeu.en_cours())
            jeu.attend_menu(60)


if __name__ == "__main__":
    harness.principal()
