"""The title box at start-up: over the board, lines centred, side pictures moving, a key closes it."""

import unittest

import harness
from harness import (BOITE_X, BOITE_Y, COTE_DROIT, COTE_GAUCHE, LIGNES_TITRE as LIGNES, Jeu,
                     cote_montre, presentation_commencee)

def haut_de_ligne(k):
    """Message boxes space their lines 25 pixels apart from the box's y + 10, no title gap."""
    return BOITE_Y + 10 + 25 * (k + 1)


def x_centre(jeu, ligne):
    """Centred between x + 30 and x + 570, the half difference truncated toward zero."""
    return BOITE_X + 30 + int((540 - jeu.largeur(ligne)) / 2)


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

            # The sides change every 150 ms, the left one through f1 to f4 while the right one
            # shows its mirror: f4 to f1.
            vus = {"gauches": set(), "paires": 0}

            def cotes_changent(img):
                gauche = cote_montre(img, *COTE_GAUCHE)
                droite = cote_montre(img, *COTE_DROIT)
                if gauche is not None:
                    vus["gauches"].add(gauche)
                    vus["paires"] += droite == 3 - gauche
                return len(vus["gauches"]) >= 2 and vus["paires"] > 0

            jeu.attend(cotes_changent, delai=10, pas=0.03)
            self.assertGreaterEqual(len(vus["gauches"]), 2, "the side pictures do not change")
            self.assertGreater(vus["paires"], 0,
                               "the sides never showed a pair (f1, f4), (f2, f3)...")

            # The box drops what was pressed before its last letter: a key it may have dropped
            # is pressed again, never one that it took. Once closed, it stays on the screen
            # while the players are presented, until the menu covers it.
            self.assertTrue(jeu.appuie_jusqu_a("Return", presentation_commencee),
                            "a key did not close the title box")
            self.assertTrue(jeu.attend(lambda img: not jeu.texte_present(
                img, x_centre(jeu, premiere), haut_de_ligne(0), premiere), 30),
                "the title box's lines stayed")
            self.assertTrue(jeu.en_cours())
            jeu.attend_menu(60)


if __name__ == "__main__":
    harness.principal()
