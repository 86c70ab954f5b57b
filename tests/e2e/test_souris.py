"""What the mouse does, as a player uses it: a click inside the title box closes it once its lines
are written, and in a round the panel face pulls a face while the mouse moves over it."""

import unittest

import harness
from harness import DONNEES, Jeu, config_octets, image_gif, meme_couleur

VISAGE = (900, 300)
DANS_LA_BOITE = (500, 250)


def visage_montre(img, numero):
    """Whether the panel face shows picture numero (1 at rest, 2 pulling a face), judged on the
    pixels where the two pictures differ."""
    images = [image_gif(DONNEES / "Images" / "fond" / f"visage{k}.gif") for k in (1, 2)]
    voulue, autre = images[numero - 1], images[2 - numero]
    justes = total = 0
    for j in range(voulue.hauteur):
        for i in range(voulue.largeur):
            couleur = voulue.pixel(i, j)
            if meme_couleur(couleur, autre.pixel(i, j)):
                continue
            total += 1
            justes += meme_couleur(couleur, img.pixel(VISAGE[0] + i, VISAGE[1] + j))
    return total > 0 and justes >= 0.9 * total


class Souris(unittest.TestCase):
    def test_a_click_closes_the_title_box_and_the_face_reacts_to_the_mouse(self):
        # No monsters: nothing but the mouse can make the face react once the round runs.
        with Jeu(config=config_octets(nombre_monstres=0)) as jeu:
            jeu.attend_fenetre()
            jeu.ferme_boite_titre(clic=DANS_LA_BOITE)
            jeu.attend_menu()
            jeu.choisit(0)
            self.assertTrue(jeu.attend_boite(False, 15), "the round did not start")
            jeu.attend_manche()

            # The face pulled one at start-up; it is at rest once that is over.
            self.assertTrue(jeu.attend(lambda img: visage_montre(img, 1), 20),
                            "the face did not come to rest")
            x, y = VISAGE
            for k in range(6):
                jeu.souris(x + 10 + 4 * k, y + 10 + 2 * k)
            self.assertTrue(jeu.attend(lambda img: visage_montre(img, 2), 10),
                            "the face did not react to the mouse over it")

            jeu.termine()
            self.assertEqual(jeu.attend_fin(20), 0)
            self.assertEqual(jeu.erreurs(), b"")


if __name__ == "__main__":
    harness.principal()
