"""A whole session as a player runs it: launch, the title box, the presentation, the main menu,
a round, the pause menu (Escape resumes, "configure" changes the number of lives, "exit game"
quits), the settings file written on quitting, and the changed setting after a restart."""

import unittest

import harness
from harness import Jeu, centre, config_octets, ligne_boite

TITRE_MENU = (230, 189)          # a menu's title: box x + 30, box y + 10 + spacing 29
VIES_JOUEUR1 = (870, 259)


def difference(avant, apres, x0, y0, x1, y1):
    """How many pixels of the rectangle changed between two screenshots."""
    return sum(avant.pixel(x, y) != apres.pixel(x, y)
               for y in range(y0, y1, 2) for x in range(x0, x1, 2))


class Partie(unittest.TestCase):
    def attend_texte(self, jeu, x, y, texte, delai=15):
        self.assertTrue(jeu.texte_visible(x, y, texte, delai), f"{texte!r} not shown at {(x, y)}")

    def test_menus_pause_configuration_and_restart(self):
        with Jeu() as jeu:
            jeu.demarre_partie()
            # The presentation wrote the names and captions; the round wrote the counters. The
            # presentation's counters stay until the round clears and writes them again, so a
            # capture may fall between the two: the panel is waited for, not read off one shot.
            panneau = ((855, 120, "Player  I"), (855, 400, "Player  II"), (860, 155, "Energy : "),
                       (860, 239, "Life :"), (860, 519, "Life :"), (870, 175, "100%"),
                       (870, 259, "5"))

            def manquants(img):
                return [p for p in panneau if not jeu.texte_present(img, *p)]

            if not jeu.attend(lambda img: not manquants(img), 15):
                self.fail(f"not shown on the panel: {manquants(jeu.capture())}")

            # Escape pauses with the main menu's own title; Escape again resumes.
            jeu.touche("Escape")
            jeu.attend_menu()
            self.attend_texte(jeu, *TITRE_MENU, " Make  your  choice  :")
            jeu.touche("Escape")
            self.assertTrue(jeu.attend_boite(False), "Escape did not close the pause menu")

            # Play goes on: player I walks right from his start cell (1, 2) along a free row.
            avant = jeu.capture()
            jeu.appuie("d")
            try:
                self.assertTrue(jeu.attend(
                    lambda apres: difference(avant, apres, 50, 100, 200, 150) > 50),
                    "player I did not move after the pause")
            finally:
                jeu.relache("d")

            # Pause again: configure > Players > Life, 7 lives.
            jeu.touche("Escape")
            jeu.attend_menu()
            jeu.choisit(1)
            self.attend_texte(jeu, *TITRE_MENU, " Main  config")
            jeu.touche("Return")
            self.attend_texte(jeu, *TITRE_MENU, "Players config")
            jeu.touche("Return")
            for k, texte in enumerate(("Number  of  lifes", "-*-", "Old  value  :  5",
                                       "Value  between  1 and 50 :")):
                self.attend_texte(jeu, centre(texte), ligne_boite(k), texte)
            jeu.touche("7", "Return")
            self.attend_texte(jeu, *TITRE_MENU, "Players config")
            jeu.touche("Escape")
            self.attend_texte(jeu, *TITRE_MENU, " Main  config")
            jeu.touche("Escape")
            jeu.attend_menu()
            self.attend_texte(jeu, *TITRE_MENU, " Make  your  choice  :")

            # The lives count from the next new game: this one keeps its 5.
            self.assertTrue(jeu.texte_present(jeu.capture(), *VIES_JOUEUR1, "5"))

            jeu.choisit(3)
            self.assertEqual(jeu.attend_fin(20), 0)
            octets = (jeu.dossier / "dynoclast.conf").read_bytes()

        self.assertEqual(len(octets), 84)
        self.assertEqual(octets[4:8], (7).to_bytes(4, "big"))
        self.assertEqual(octets, config_octets(nombre_vies=7))

        # Started again with that file, a new game gives each player 7 lives.
        with Jeu(config=octets) as jeu:
            jeu.demarre_partie()
            self.attend_texte(jeu, *VIES_JOUEUR1, "7")
            self.attend_texte(jeu, 870, 539, "7")
            jeu.termine()
            self.assertEqual(jeu.attend_fin(20), 0)
            self.assertEqual((jeu.dossier / "dynoclast.conf").read_bytes(), octets)


if __name__ == "__main__":
    harness.principal()
