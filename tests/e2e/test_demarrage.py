"""Start-up as a player sees it: the window, the background, quitting and missing files."""

import concurrent.futures
import os
import subprocess
import unittest

import harness
from harness import DONNEES, Jeu, config_octets, image_gif, meme_couleur

FOND = DONNEES / "Images" / "fond"


def melange(dessous, dessus, alpha=40):
    """A picture blended at surface alpha 40 over another, as the blit does it."""
    return tuple(d + ((s - d) * alpha >> 8) for d, s in zip(dessous, dessus))


def proche(a, b, ecart=2):
    """Close once packed to 16 bits, allowing for the blend's own rounding."""
    return (abs((a[0] >> 3) - (b[0] >> 3)) <= ecart and abs((a[1] >> 2) - (b[1] >> 2)) <= ecart
            and abs((a[2] >> 3) - (b[2] >> 3)) <= ecart)


class Fenetre(unittest.TestCase):
    def test_window_size_caption_and_background(self):
        with Jeu() as jeu:
            jeu.attend_fenetre()
            self.assertEqual(jeu.nom_fenetre(), "Dynoclast")
            self.assertEqual(jeu.geometrie(), (1000, 650))
            # The title box shows once start-up is over; the floor around it is still bare.
            self.assertTrue(jeu.attend_boite(True, 30), "the title box did not show")
            img = jeu.capture()
            self.assertEqual((img.largeur, img.hauteur), (1000, 650))

            flat1, flat2, flat3 = (image_gif(FOND / n) for n in ("flat1.gif", "flat2.gif",
                                                                    "flat3.gif"))
            # Cells away from the border, the pillars, the players and the box, by overlay.
            cellules = {(2, 1): None, (3, 2): None, (4, 2): flat2, (2, 2): flat2,
                        (12, 10): flat2, (4, 8): flat3, (8, 8): flat3, (12, 9): None}
            for (c, r), dessus in cellules.items():
                for (i, j) in ((3, 45), (25, 44), (47, 46), (10, 40)):
                    x, y = c * 50 + i, r * 50 + j
                    attendu = flat1.pixel(i, j)
                    if dessus is not None:
                        attendu = melange(attendu, dessus.pixel(i, j))
                    self.assertTrue(proche(img.pixel(x, y), attendu),
                                    f"cell {(c, r)} pixel {(x, y)}: {img.pixel(x, y)} "
                                    f"instead of {attendu}")

            nova2 = image_gif(FOND / "nova2.gif")
            titre = image_gif(FOND / "dynoclast.gif")
            panneau = image_gif(FOND / "panneau_droite.gif")
            for (x, y) in ((852, 2), (995, 10), (900, 49), (860, 20)):
                self.assertTrue(meme_couleur(img.pixel(x, y), nova2.pixel(x - 850, y)), (x, y))
            justes = total = 0
            for j in range(titre.hauteur):
                for i in range(titre.largeur):
                    attendu = titre.pixel(i, j)
                    if attendu == harness.CYAN:
                        attendu = nova2.pixel(i, 26 + j)
                    total += 1
                    justes += meme_couleur(img.pixel(850 + i, 26 + j), attendu)
            self.assertGreater(justes, 0.98 * total, "the title picture is not at (850, 26)")
            for (x, y) in ((852, 52), (995, 100), (999, 649), (852, 370), (990, 600)):
                self.assertTrue(meme_couleur(img.pixel(x, y), panneau.pixel(x - 850, y - 50)),
                                (x, y))


def une_partie_quittee(config):
    """Starts a game, lays a bomb and fires so that threads run, then asks to quit."""
    with Jeu(config=config) as jeu:
        jeu.demarre_partie()
        jeu.touche("Tab", "Control_L", "KP_Enter")
        jeu.termine()
        code = jeu.attend_fin(20)
        octets = (jeu.dossier / "dynoclast.conf").read_bytes() if code is not None else None
        return code, octets, jeu.erreurs()


class Quitter(unittest.TestCase):
    def test_quit_request_saves_and_exits_0_every_time(self):
        # Bomb, rocket and monster threads are still running when the request comes.
        defaut = config_octets()
        # Four games at once: the test holds four cores.
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as groupe:
            resultats = list(groupe.map(lambda _: une_partie_quittee(None), range(20)))
        for code, octets, erreurs in resultats:
            self.assertEqual(code, 0, erreurs)
            self.assertEqual(octets, defaut)
            self.assertEqual(erreurs, b"")

    def test_in_range_file_survives_a_run_unchanged(self):
        fichier = config_octets(vitesse_joueurs=40, nombre_vies=9, energie_joueurs=150,
                                position_piliers=0, nombre_monstres=2, pourcentage_cases=30,
                                pourcentage_bonus=80, energie_monstres=60, volume_son=0,
                                touches=((274, 276, 273, 275, 32, 13), (115, 113, 122, 100, 9, 0)))
        code, octets, erreurs = une_partie_quittee(fichier)
        self.assertEqual(code, 0, erreurs)
        self.assertEqual(octets, fichier)


class FichiersManquants(unittest.TestCase):
    CAS = [
        ("Images/fond/flat1.gif", b"Couldn't load video data : ./Images/fond/flat1.gif\n"),
        ("Images/fond/dynoclast.gif", b"Couldn't load video data : ./Images/fond/dynoclast.gif\n"),
        ("Images/player2/sposc1.gif", b"Couldn't load video data : ./Images/player2/sposc1.gif\n"),
        ("Images/caracteres/car065.gif",
         b"Couldn't load video data : ./Images/caracteres/car065.gif\n"),
        ("Images/bombe/bombe05.gif", b"Couldn't load video data : ./Images/bombe/bombe05.gif\n"),
        ("Sons/Explose.wav", b"Couldn't load sound data : ./Sons/Explose.wav\n"),
        ("Sons/Tink.wav", b"Couldn't load sound data : ./Sons/Tink.wav\n"),
    ]

    def test_missing_file_ends_start_up_with_its_message(self):
        for manquant, message in self.CAS:
            with self.subTest(manquant=manquant):
                with Jeu(sans=[manquant]) as jeu:
                    code = jeu.attend_fin(30)
                    self.assertEqual(code, 20)
                    self.assertEqual(jeu.erreurs(), message)
                    self.assertFalse((jeu.dossier / "dynoclast.conf").exists())

    def test_loading_trace_stops_at_the_missing_letter(self):
        with Jeu(sans=["Images/caracteres/car065.gif"]) as jeu:
            self.assertEqual(jeu.attend_fin(30), 20)
            lignes = jeu.sortie().decode().splitlines()
            chargement = [l for l in lignes if l.startswith("Chargement : ")]
            self.assertEqual(len(chargement), 65 - 33 + 1)
            self.assertEqual(chargement[-1], "Chargement : ./Images/caracteres/car065.gif")


class EchecsDeDemarrage(unittest.TestCase):
    def test_failed_sdl_init_reports_module_line_and_condition(self):
        env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="dummy")
        fini = subprocess.run([str(harness.BINAIRE)], cwd=DONNEES, env=env,
                              capture_output=True, timeout=30)
        self.assertEqual(fini.returncode, 20)
        erreurs = fini.stderr.decode()
        self.assertEqual(erreurs.count("\n"), 1, erreurs)
        self.assertRegex(erreurs, r"^dynoclast\.cpp:\d+: failed check: "
                                  r"SDL_Init\s*\(SDL_INIT_VIDEO \| SDL_INIT_AUDIO\) != -1\n$")


if __name__ == "__main__":
    harness.principal()
