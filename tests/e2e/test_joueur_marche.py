"""Player I on an open board: his counters, walking right from his key, and a pillar that stops him."""

import unittest

import harness
from harness import DONNEES, Jeu, config_octets, image_gif, meme_couleur

JOUEUR = DONNEES / "Images" / "player"
LETTRES_MARCHE = "abcd"
BAS, GAUCHE, HAUT, DROITE = range(4)

# Player I starts on cell (1, 2): his 40-pixel picture is centred in column 1, on row 2's top.
DEPART_X, DEPART_Y = 55, 100


class Image:
    """A walking picture and a sample of its opaque pixels, for a quick first look."""

    def __init__(self, direction, lettre):
        self.nom = "play%s%d" % (lettre, direction)
        picture = image_gif(JOUEUR / (self.nom + ".gif"))
        self.largeur, self.hauteur = picture.largeur, picture.hauteur
        self.opaques = [(i, j, picture.pixel(i, j)) for j in range(picture.hauteur)
                        for i in range(picture.largeur) if picture.pixel(i, j) != harness.CYAN]
        self.echantillon = self.opaques[::23]

    def montree(self, img, x, y, seuil=0.9):
        """Whether the picture shows with its corner at (x, y)."""
        for pixels in (self.echantillon, self.opaques):
            faux_permis = (1 - seuil) * len(pixels)
            faux = 0
            for i, j, couleur in pixels:
                px, py = x + i, y + j
                if not (0 <= px < img.largeur and 0 <= py < img.hauteur) \
                        or not meme_couleur(couleur, img.pixel(px, py)):
                    faux += 1
                    if faux > faux_permis:
                        return False
        return True


CALCAIRE = image_gif(DONNEES / "Images" / "divers" / "calcaire.gif")


def calcaire_sur(img, colonne, rangee):
    """Whether a limestone block shows on the cell (faded in, so only close to its colours)."""
    proches = total = 0
    for j in range(3, 50, 6):
        for i in range(3, 50, 6):
            total += 1
            attendu = CALCAIRE.pixel(i, j)
            vu = img.pixel(colonne * 50 + i, rangee * 50 + j)
            proches += all(abs(a - b) <= 40 for a, b in zip(attendu, vu))
    return proches >= 0.8 * total


def marche(direction):
    return [Image(direction, lettre) for lettre in LETTRES_MARCHE]


def cherche(img, images, xs, ys):
    """The (x, y) at which one of the pictures shows, or None."""
    for y in ys:
        for x in xs:
            if any(image.montree(img, x, y) for image in images):
                return x, y
    return None


class Marche(unittest.TestCase):
    def setUp(self):
        # No monster and no box: only the border, the pillars and the round's five limestone
        # blocks stand on the board. A block in his way along row 2 would stop the walk before
        # it is seen, so such a layout is dealt again.
        for _ in range(8):
            jeu = Jeu(config=config_octets(nombre_monstres=0, pourcentage_cases=0,
                                           position_piliers=1))
            jeu.__enter__()
            try:
                jeu.demarre_partie()
                img = jeu.capture()
            except BaseException:
                jeu.__exit__(None, None, None)
                raise
            if not any(calcaire_sur(img, colonne, 2) for colonne in range(3, 10)):
                break
            jeu.__exit__(None, None, None)
        else:
            self.fail("every layout had a limestone block on row 2")
        self.jeu = jeu
        self.addCleanup(self.jeu.__exit__, None, None, None)

    def position(self, direction, xs=range(0, 811), ys=(DEPART_Y,)):
        return cherche(self.jeu.capture(), marche(direction), xs, ys)

    def tient(self, touche, vu, duree=1.0):
        """Holds a key until vu(screenshot) shows that the player answered it, then for a while
        longer; returns the screenshots taken in that while."""
        self.jeu.appuie(touche)
        try:
            self.assertTrue(self.jeu.attend(vu), f"player I did not answer {touche}")
            return self.jeu.pendant(duree)
        finally:
            self.jeu.relache(touche)

    def test_counters_and_a_walk_to_the_right(self):
        jeu = self.jeu
        img = jeu.capture()
        for (y, texte) in ((175, "100%"), (217, "0"), (259, "5")):
            self.assertTrue(jeu.texte_present(img, 870, y, texte), "%r at (870, %d)" % (texte, y))
        self.assertTrue(Image(BAS, "a").montree(img, DEPART_X, DEPART_Y),
                        "player I does not stand on his start cell")

        vus = []

        def plus_loin(depuis):
            def predicat(i):
                vus.append(cherche(i, marche(DROITE), range(depuis, 811), (DEPART_Y,)))
                return vus[-1] is not None
            return predicat

        jeu.appuie("d")
        try:
            # He walks 10 pixels a frame, on row 2's top, from x 55.
            self.assertTrue(jeu.attend(plus_loin(DEPART_X + 1)), "player I does not walk right")
            premier = vus[-1]
            self.assertTrue(jeu.attend(plus_loin(premier[0] + 1)), "player I stopped walking")
            second = vus[-1]
        finally:
            jeu.relache("d")
        self.assertEqual((premier[0] - DEPART_X) % 10, 0, premier)
        self.assertEqual((second[0] - premier[0]) % 10, 0, (premier, second))

        # Released, he stands still: at most the one step under way when the key went up.
        apres = [cherche(i, marche(DROITE), range(second[0], 811), (DEPART_Y,))
                 for i in jeu.pendant(1.0)]
        self.assertNotIn(None, apres, "player I is not seen facing right on his row")
        xs = [x for x, _ in apres]
        self.assertEqual(xs, sorted(xs), apres)
        self.assertLessEqual(xs[-1] - xs[0], 10, apres)

    def test_pillars_stop_him(self):
        # With pillar setting 1, the cells above and below (1, 2) are pillars.
        def en_haut(img):
            return cherche(img, marche(HAUT), (DEPART_X,), (DEPART_Y,))
        vues = [en_haut(img) for img in self.tient("z", lambda img: en_haut(img) is not None)]
        # He faces up and treads on the spot: never a pixel into row 1.
        self.assertNotIn(None, vues, "player I left his place while up was held")

        def en_bas(img):
            trouve = cherche(img, marche(BAS), (DEPART_X,), range(DEPART_Y, DEPART_Y + 41))
            return None if trouve is None else trouve[1]
        positions = [en_bas(img) for img in self.tient("s", lambda img: en_bas(img) is not None,
                                                        1.5)]
        self.assertNotIn(None, positions, "player I is not seen facing down in his column")
        # Walking down he tries the pillar's row and is put back on his own: his picture's
        # bottom never reaches row 3 (y 150).
        self.assertLessEqual(max(positions), DEPART_Y + 10, positions)
        self.assertGreaterEqual(min(positions), DEPART_Y, positions)


if __name__ == "__main__":
    harness.principal()
