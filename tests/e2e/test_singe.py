"""A long game played by a monkey: both players press random keys from their key tables (walks,
bombs, rockets, pick-ups), with monsters about, for a bounded time. Now and then the monkey
pauses and resumes, starts a new game from the pause menu, reads the help pages or changes a
setting in the configuration menus; the boxes that the game opens by itself (a death, the
winner, the title menu after a game over) are closed as a player would. It ends with "exit
game": status 0, an 84-byte file holding every setting it changed, and no sanitizer report.

DYNOCLAST_SINGE_SECONDES sets the length of play (150 s by default); DYNOCLAST_SINGE_GRAINE
replays a run (the seed is printed)."""

import os
import random
import tempfile
import time
import unittest

import harness
from harness import (Jeu, bombe_montree, centre, config_octets, config_valeurs, etire,
                     ligne_boite)

DUREE = float(os.environ.get("DYNOCLAST_SINGE_SECONDES", "150"))
GRAINE = int(os.environ.get("DYNOCLAST_SINGE_GRAINE", str(int(time.time()))))

# xdotool names of the built-in keys: down, left, up, right, drop bomb, fire.
TOUCHES = (("s", "q", "z", "d", "Tab", "Control_L"),
           ("KP_2", "KP_4", "KP_8", "KP_6", "KP_Enter", "KP_0"))

TITRE_MENU = (230, 189)
NOUVELLE_PARTIE = (280, 228)

# The settings a configuration menu edits: (line of the main configuration menu, its title,
# line of the sub-menu, the setting, the values the monkey picks from). The monkey keeps the
# frame delay and the lives in a range that leaves time to play.
REGLAGES = (
    (0, "Players config", 0, "nombre_vies", range(3, 51)),
    (0, "Players config", 1, "vitesse_joueurs", range(10, 81)),
    (0, "Players config", 2, "energie_joueurs", range(25, 201)),
    (2, "Misc config", 0, "energie_monstres", range(25, 201)),
    (2, "Misc config", 1, "volume_son", range(0, 129)),
    (3, "Misc config", 0, "position_piliers", range(0, 2)),
    (3, "Misc config", 1, "pourcentage_cases", range(0, 91)),
    (3, "Misc config", 2, "pourcentage_bonus", range(0, 91)),
)

# Seconds without a new bomb before the monkey pauses: a bomb's nine steps of 350 ms are over
# by then, even on a loaded machine.
CALME = 3.2 + etire(2.0)

# The inside of a box at (200, 150), below its frame's top band: what changes there when a
# message box closes, or another opens in its place.
INTERIEUR = (230, 175, 770, 300)

# The titles of the three help pages, in the order they show.
PAGES_AIDE = ("This  is  a  deathmatch  game", "Credits :", "The  default  keys  are :")

DEPART = dict(nombre_vies=20, energie_joueurs=150, nombre_monstres=5, pourcentage_bonus=60)


class Singe:
    def __init__(self, test, jeu, hasard):
        self.test, self.jeu, self.hasard = test, jeu, hasard
        self.reglages = dict(DEPART)
        self.tenues = set()
        self.compte = dict(pauses=0, reprises=0, parties=0, reglages=0, aides=0, boites=0,
                           touches=0)
        self.journal = []  # the monkey's last moves, for the failure report
        self.debut = time.monotonic()

    # -- what the screen shows ------------------------------------------------------------------
    def menu_principal(self, img):
        return self.jeu.texte_present(img, *NOUVELLE_PARTIE, "new game")

    def attend_texte(self, x, y, texte, delai=20):
        if not self.jeu.texte_visible(x, y, texte, delai):
            self.test.fail(f"{texte!r} not shown at {(x, y)}; the screen is in "
                           f"{self.garde_capture()}; last moves: {self.journal[-12:]}")

    def note(self, quoi):
        self.journal.append(f"{time.monotonic() - self.debut:.1f} {quoi}")

    def garde_capture(self):
        """Keeps what the screen shows for the failure report (the run's directory goes)."""
        chemin = os.path.join(tempfile.gettempdir(), f"dynoclast-singe-{GRAINE}.ppm")
        self.jeu.capture().enregistre(chemin)
        return chemin

    def interieur_change(self, avant):
        x0, y0, x1, y1 = INTERIEUR

        def predicat(img):
            if not self.jeu.boite_visible(img):
                return True
            return any(avant.pixel(x, y) != img.pixel(x, y)
                       for y in range(y0, y1, 2) for x in range(x0, x1, 2))
        return predicat

    def vivant(self):
        self.test.assertTrue(self.jeu.en_cours(), "the game ended by itself: %r"
                             % self.jeu.erreurs()[-2000:])

    # -- the players ------------------------------------------------------------------------------
    def relache_tout(self):
        for nom in sorted(self.tenues):
            self.jeu.relache(nom)
        self.tenues.clear()

    def premiere_bombe(self):
        """Player I lays a bomb on his start cell and steps off it: the monkey's keys reach
        the game."""
        self.jeu.touche(TOUCHES[0][4])
        self.jeu.appuie(TOUCHES[0][3])
        try:
            vue = self.jeu.attend(bombe_montree(range(7)))
        finally:
            self.jeu.relache(TOUCHES[0][3])
        self.test.assertTrue(vue, "player I's bomb is not seen on his start cell")

    def joue(self, secondes, bombes=True):
        """Random presses of both players' keys for about that long (a player's pace, not a
        wait for the game)."""
        fin = time.time() + secondes
        poids = (3, 3, 3, 3, 2 if bombes else 0, 2)
        while time.time() < fin:
            rangee = TOUCHES[self.hasard.randrange(2)]
            colonne = self.hasard.choices(range(6), weights=poids)[0]
            nom = rangee[colonne]
            if colonne >= 4:
                self.jeu.touche(nom)
            elif nom in self.tenues:
                self.jeu.relache(nom)
                self.tenues.discard(nom)
            else:
                # A player holds one direction at a time, mostly.
                for autre in rangee[:4]:
                    if autre in self.tenues and self.hasard.random() < 0.8:
                        self.jeu.relache(autre)
                        self.tenues.discard(autre)
                self.jeu.appuie(nom)
                self.tenues.add(nom)
            self.compte["touches"] += 1
            time.sleep(self.hasard.uniform(0.0, 0.12))

    # -- boxes the game opened by itself ---------------------------------------------------------
    def ferme_boites(self, delai=60):
        """Closes whatever boxes show until play goes on: "new game" in a menu (the title menu
        after a game over, or a pause menu whose origin is uncertain), a key for a message box.
        A box drops keys while it writes its lines, so keep pressing."""
        limite = time.time() + delai
        while time.time() < limite:
            self.vivant()
            img = self.jeu.capture()
            if not self.jeu.boite_visible(img):
                # Nothing shows, but the wait after a death shows nothing either: a key ends it,
                # and the points box opens at once.
                self.jeu.touche("space")
                if not self.jeu.attend_boite(True, 0.5):
                    return
                continue
            self.compte["boites"] += 1
            self.note("box: " + ("menu" if self.menu_principal(img) else "message"))
            if self.menu_principal(img):
                self.jeu.touche("Return")
                self.compte["parties"] += 1
                self.test.assertTrue(self.jeu.attend_boite(False, 15), "no new game")
                self.jeu.attend_manche(reglages=self.reglages)
            else:
                # A box that drops the key while it writes changes all the same: its lines go
                # on, and the loop looks again.
                self.jeu.appuie_jusqu_a("Return", self.interieur_change(img))
        self.test.fail("the boxes did not let play go on")

    # -- the pause menu -----------------------------------------------------------------------------
    def ouvre_pause(self):
        """Escape during play. True when the first box to show is the menu, which is then
        surely the pause menu (the round rule does not run while it is open); False when
        something else came first (a death was under way), in which case the boxes are closed
        and play goes on."""
        self.relache_tout()
        self.note("Escape")
        self.jeu.touche("Escape")
        limite = time.time() + etire(10)
        while time.time() < limite:
            img = self.jeu.capture()
            if self.menu_principal(img):
                self.compte["pauses"] += 1
                return True
            if self.jeu.boite_visible(img):
                # The frame appears before the lines: give a menu time to write its choices.
                if self.jeu.texte_visible(*NOUVELLE_PARTIE, "new game", delai=4):
                    self.compte["pauses"] += 1
                    return True
                break
            time.sleep(0.05)
        self.ferme_boites()
        return False

    def reprend(self):
        self.jeu.touche("Escape")
        self.test.assertTrue(self.jeu.attend_boite(False, 15), "Escape did not resume play")
        self.compte["reprises"] += 1

    def change_reglage(self):
        ligne, titre, sous_ligne, nom, valeurs = self.hasard.choice(REGLAGES)
        valeur = self.hasard.choice(valeurs)
        self.note(f"configure {nom} {valeur}")
        self.jeu.choisit(1)
        self.attend_texte(*TITRE_MENU, " Main  config")
        self.jeu.choisit(ligne)
        self.attend_texte(*TITRE_MENU, titre)
        self.jeu.choisit(sous_ligne)
        self.attend_texte(centre("-*-"), ligne_boite(1), "-*-")
        self.jeu.touche(*str(valeur), "Return")
        self.attend_texte(*TITRE_MENU, titre)
        self.reglages[nom] = valeur
        self.compte["reglages"] += 1
        self.jeu.touche("Escape")
        self.attend_texte(*TITRE_MENU, " Main  config")
        self.jeu.touche("Escape")
        self.jeu.attend_menu()

    def lit_aide(self):
        # A key left over would be taken by the menu when it comes back, so each page is closed
        # once it shows, and only then.
        self.note("help")
        self.jeu.choisit(2)
        for titre in PAGES_AIDE:
            self.attend_texte(centre(titre), ligne_boite(0), titre)
            self.jeu.touche("Return")
        self.jeu.attend_menu()
        self.compte["aides"] += 1

    def pause(self):
        if not self.ouvre_pause():
            return
        while True:
            choix = self.hasard.choices(("reprend", "nouvelle", "reglage", "aide"),
                                        weights=(4, 2, 3, 1))[0]
            self.note(choix)
            if choix == "reprend":
                self.reprend()
                return
            if choix == "nouvelle":
                self.jeu.choisit(0)
                self.test.assertTrue(self.jeu.attend_boite(False, 15), "no new game")
                self.jeu.attend_manche(reglages=self.reglages)
                self.compte["parties"] += 1
                return
            if choix == "reglage":
                self.change_reglage()
            else:
                self.lit_aide()

    def quitte(self):
        """"exit game" from a pause menu."""
        self.relache_tout()
        limite = time.time() + etire(120)
        while not self.ouvre_pause():
            self.test.assertLess(time.time(), limite, "no pause menu to quit from")
        self.jeu.choisit(3)

    # -- the whole game ---------------------------------------------------------------------------
    def partie(self, duree):
        fin = time.time() + duree
        prochaine_pause = time.time() + self.hasard.uniform(5, 15) + CALME
        while time.time() < fin:
            self.vivant()
            if self.jeu.boite_visible(self.jeu.capture()):
                self.relache_tout()
                self.ferme_boites()
            elif time.time() >= prochaine_pause:
                self.pause()
                prochaine_pause = time.time() + self.hasard.uniform(5, 15) + CALME
            else:
                # A bomb that goes off under an open box puts the floor back over part of it,
                # which would hide the texts the monkey reads: none is laid in the seconds
                # before a pause (rockets fly on).
                self.joue(0.6, bombes=time.time() < min(prochaine_pause, fin) - CALME)


class PartieDuSinge(unittest.TestCase):
    def test_random_play_with_pauses_new_games_and_settings_ends_with_a_clean_quit(self):
        print(f"seed {GRAINE}, {DUREE:.0f} s of play", flush=True)
        hasard = random.Random(GRAINE)
        with Jeu(config=config_octets(**DEPART)) as jeu:
            jeu.demarre_partie()
            singe = Singe(self, jeu, hasard)
            singe.premiere_bombe()
            singe.partie(DUREE)
            singe.quitte()
            code = jeu.attend_fin(60)
            print(singe.compte, flush=True)
            self.assertEqual(code, 0, jeu.erreurs()[-2000:])
            octets = (jeu.dossier / "dynoclast.conf").read_bytes()
            erreurs = jeu.erreurs()
        self.assertEqual(erreurs, b"")
        self.assertEqual(len(octets), 84)
        self.assertEqual(config_valeurs(octets), config_valeurs(config_octets(**singe.reglages)))
        # The monkey paused at least to quit; that its keys reach the game is seen at the start.
        self.assertGreater(singe.compte["pauses"], 0)


if __name__ == "__main__":
    harness.principal()
