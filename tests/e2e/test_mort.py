"""A deterministic game to the end: no monsters, no boxes, energy 25 and one spare life. Player
I dies on his own bomb twice; the first time the points box names him and gives player II his
500 points, the second time he has no life left and the winner box names player II before the
main menu comes back."""

import unittest

import harness
from harness import Jeu, centre, config_octets, ligne_boite

ENERGIE_JOUEUR1 = (870, 175)
VIES_JOUEUR1 = (870, 259)
SCORE_JOUEUR2 = (870, 497)


def lignes_visibles(jeu, lignes):
    """Whether every (k, text) shows centred on line k of the box."""
    def predicat(img):
        return all(jeu.texte_present(img, centre(t), ligne_boite(k), t) for k, t in lignes)
    return predicat


class Mort(unittest.TestCase):
    def meurt_sur_sa_bombe(self, jeu):
        """Player I lays a bomb and stays on it: 50 energy off his 25."""
        jeu.touche("Tab")
        self.assertTrue(jeu.texte_visible(*ENERGIE_JOUEUR1, "-25%", delai=10),
                        "player I was not hit by his own bomb")

    def finit_l_attente(self, jeu):
        """Once his death is over the game waits for a key (showing nothing); a key ends the
        wait and the points box opens. Keys made before the wait are dropped, so press until
        the box shows; a key that reaches the box while it writes is dropped too."""
        self.assertTrue(jeu.appuie_jusqu_a("space", jeu.boite_visible, patience=1.5),
                        "no box after the death")

    def ferme(self, jeu, lignes):
        """Closes a box once its lines show: a key until those lines are gone (the next box, if
        any, opens where this one was)."""
        montrees = lignes_visibles(jeu, lignes)
        self.assertTrue(jeu.appuie_jusqu_a("space", lambda img: not montrees(img)),
                        f"the box {lignes[0][1]!r} did not close")

    POINTS = ((0, "Very  nice  news :"), (2, "Player I  is  dead"),
              (3, "Player II  has 500 points  more"))

    def verifie_boite_points(self, jeu):
        self.assertTrue(jeu.attend(lignes_visibles(jeu, self.POINTS), delai=10),
                        "the points box does not name the dead player and the points")

    def test_player_one_dies_twice_and_player_two_wins(self):
        config = config_octets(nombre_monstres=0, pourcentage_cases=0, energie_joueurs=25,
                               nombre_vies=1)
        with Jeu(config=config) as jeu:
            jeu.demarre_partie()
            self.assertTrue(jeu.texte_visible(*ENERGIE_JOUEUR1, "25%"))
            self.assertTrue(jeu.texte_visible(*VIES_JOUEUR1, "1"))

            # First death: a life is lost, player II scores, the next round starts.
            self.meurt_sur_sa_bombe(jeu)
            self.finit_l_attente(jeu)
            self.verifie_boite_points(jeu)
            self.ferme(jeu, self.POINTS)
            self.assertTrue(jeu.attend_boite(False), "the points box did not close")
            self.assertTrue(jeu.texte_visible(*VIES_JOUEUR1, "0"))
            self.assertTrue(jeu.texte_visible(*SCORE_JOUEUR2, "500"))
            # The counters are written again once the next round is laid out.
            self.assertTrue(jeu.texte_visible(*ENERGIE_JOUEUR1, "25%"),
                            "the next round did not give back the energy")

            # Second death: no life left (-1), player II wins.
            self.meurt_sur_sa_bombe(jeu)
            self.finit_l_attente(jeu)
            self.verifie_boite_points(jeu)
            self.ferme(jeu, self.POINTS)
            gagnant = ((0, "The winner is :"), (2, "* Player II *"), (3, "congratulations"))
            self.assertTrue(jeu.attend(lignes_visibles(jeu, gagnant), delai=15),
                            "the winner box does not name player II")
            img = jeu.capture()
            self.assertTrue(jeu.texte_present(img, *VIES_JOUEUR1, "-1"))
            self.assertTrue(jeu.texte_present(img, *SCORE_JOUEUR2, "1000"))
            self.ferme(jeu, gagnant)

            # Back to the main menu; "exit game" quits normally.
            jeu.attend_menu()
            self.assertTrue(jeu.texte_visible(230, 189, " Make  your  choice  :"))
            jeu.choisit(3)
            self.assertEqual(jeu.attend_fin(20), 0)


if __name__ == "__main__":
    harness.principal()
