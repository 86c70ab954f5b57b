"""Bombs and rockets in a real round: player I hurt by his own bomb and by his own rocket."""

import time
import unittest

import harness
from harness import Jeu, bombe_montree, config_octets

# No monsters and no boxes: nothing but the border, the pillars and five limestone blocks, none
# of them round the start cells.
SANS_MONSTRES_NI_BOITES = config_octets(nombre_monstres=0, pourcentage_cases=0)

ENERGIE_I = (870, 175)


def energie(jeu, texte):
    return lambda img: jeu.texte_present(img, *ENERGIE_I, texte)


class Armes(unittest.TestCase):
    def test_player_who_stays_on_his_bomb_loses_50_when_it_explodes(self):
        # His bomb's blast, on the cell to the right of his own.
        flamme = bombe_montree((7, 8), 100, 100)
        with Jeu(config=SANS_MONSTRES_NI_BOITES) as jeu:
            jeu.demarre_partie()
            self.assertTrue(jeu.attend(energie(jeu, "100%"), 10), "no energy on the panel")
            jeu.touche("Tab")
            pose = time.time()

            # The flame to the right of his cell (1, 2) shows on (2, 2); down is a pillar.
            vu = {"flamme": False, "blesse": None}

            def explosion(img):
                if flamme(img):
                    vu["flamme"] = True
                if vu["blesse"] is None and energie(jeu, "50%")(img):
                    vu["blesse"] = time.time() - pose
                return vu["flamme"] and vu["blesse"] is not None

            jeu.attend(explosion, delai=8, pas=0.02)
            self.assertIsNotNone(vu["blesse"], "his energy never read 50%")
            # Ticking, nothing happens to him: the explosion comes 2450 ms after the first
            # picture, however slowly the machine then shows it.
            self.assertGreater(vu["blesse"], 2.0, "hurt before the explosion")
            self.assertTrue(vu["flamme"], "no flame on the cell to his right")

    def test_rocket_fired_down_into_the_pillar_hits_its_shooter(self):
        with Jeu(config=SANS_MONSTRES_NI_BOITES) as jeu:
            jeu.demarre_partie()
            self.assertTrue(jeu.attend(energie(jeu, "100%"), 10), "no energy on the panel")
            # He faces down at the start of a round; (1, 3) below him is a pillar.
            jeu.touche("Control_L")
            self.assertTrue(jeu.attend(energie(jeu, "85%"), 10), "his energy never read 85%")

            # These two lines are not flushed: they are all there once the game has quit.
            jeu.termine()
            self.assertEqual(jeu.attend_fin(20), 0, jeu.erreurs())
            sortie = jeu.sortie()
            position = sortie.find(b"Pos (1, 2) (1, 3)\n")
            explose = sortie.find(b"Explose dans le joueur !!\n")
            self.assertGreaterEqual(position, 0, "no Pos line")
            self.assertGreater(explose, position, "no Explose line after the Pos line")
            self.assertEqual(sortie.count(b"Pos ("), 1)
            self.assertEqual(sortie.count(b"Explose dans le joueur !!"), 1)


if __name__ == "__main__":
    harness.principal()
