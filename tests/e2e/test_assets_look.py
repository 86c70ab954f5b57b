"""The generated pictures as the running game shows them: the cyan key never reaches the screen,
and the sprites that stand on the board are really drawn there."""

import unittest

import harness
from harness import Jeu, bombe_montree, cote_montre


def cyan_visibles(img):
    """Pixels of a screenshot close to the cyan key (0, 255, 255), as (x, y)."""
    trouves = []
    pixels = img.pixels
    for i in range(0, len(pixels), 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if r < 70 and g > 200 and b > 200:
            n = i // 3
            trouves.append((n % img.largeur, n // img.largeur))
    return trouves


class CleCyan(unittest.TestCase):
    def test_no_cyan_on_screen_from_title_box_to_first_round(self):
        with Jeu() as jeu:
            jeu.attend_fenetre()
            self.assertTrue(jeu.attend_boite(True, 30), "the title box did not show")
            self.assertTrue(jeu.attend(lambda img: cote_montre(img) is not None),
                            "the title box's side pictures are not drawn")
            ecrans = {"title box": jeu.capture()}
            jeu.ferme_boite_titre()
            jeu.attend_menu(40)
            ecrans["main menu"] = jeu.capture()
            jeu.choisit(0)
            self.assertTrue(jeu.attend_boite(False, 15), "the round did not start")
            jeu.attend_manche()
            ecrans["first round"] = jeu.capture()
            # Player I lays a bomb and walks off it, to the right: its ticks and its blast,
            # drawn on its own cell, are shown too.
            jeu.touche("Tab")
            jeu.appuie("d")
            try:
                self.assertTrue(jeu.attend(bombe_montree(range(7))), "no ticking bomb")
                ecrans["ticking bomb"] = jeu.capture()
                # Still walking right (the start zone keeps (2, 2) free), he is well off the
                # bomb's cell by the time it goes off.
                self.assertTrue(jeu.attend(bombe_montree((7, 8)), pas=0.02), "no blast")
                ecrans["blast"] = jeu.capture()
            finally:
                jeu.relache("d")
            for nom, img in ecrans.items():
                trouves = cyan_visibles(img)
                self.assertEqual(trouves[:10], [], f"cyan shows on the {nom}")

    def test_players_stand_on_their_start_cells(self):
        with Jeu() as jeu:
            jeu.demarre_partie()
            img = jeu.capture()
            floor = harness.image_gif(harness.DONNEES / "Images" / "fond" / "flat1.gif")
            for (c, r) in ((1, 2), (15, 10)):
                differents = 0
                for j in range(50):
                    for i in range(50):
                        if not harness.meme_couleur(img.pixel(c * 50 + i, r * 50 + j), floor.pixel(i, j)):
                            differents += 1
                # a 40 x 40 being covers a good part of its cell
                self.assertGreater(differents, 400, f"nobody drawn on cell {(c, r)}")


if __name__ == "__main__":
    harness.principal()
