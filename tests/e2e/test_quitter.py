"""Fifty starts and quits, each way out in turn: "exit game" and Escape in the title menu, a quit
request and a closed window during a round, "exit game" in the pause menu, a quit request while
the round is laid out, and quit requests that the title box and the menu drop before Escape ends
the game. Every run must end with status 0, nothing on standard error, and an 84-byte file that
holds exactly the settings it started with: each run changes one setting of the file the run
before wrote, and every fifth starts without a file and must write the defaults.

The runs go in ten lanes side by side, each lane one X server for its runs one after another."""

import concurrent.futures
import struct
import time
import traceback
import unittest

import harness
from harness import JeuPartage, ServeurX, config_octets

NB_PASSAGES = 50
NB_VOIES = 10


def par_le_menu(jeu):
    jeu.attend_fenetre()
    jeu.ferme_boite_titre()
    jeu.attend_menu()


def menu_quitter(jeu):
    par_le_menu(jeu)
    jeu.choisit(3)


def menu_echap(jeu):
    par_le_menu(jeu)
    jeu.touche("Escape")


def partie_demande(jeu):
    jeu.demarre_partie()
    jeu.touche("Tab", "KP_0")  # a bomb and a rocket in flight when the request comes
    jeu.termine()


def partie_fenetre(jeu):
    jeu.demarre_partie()
    jeu.ferme_fenetre()


def pause_quitter(jeu):
    jeu.demarre_partie()
    jeu.touche("Escape")
    jeu.attend_menu()
    jeu.choisit(3)


def pendant_la_mise_en_place(jeu):
    par_le_menu(jeu)
    jeu.choisit(0)
    # Once the menu has gone no box is open until the game ends: the request waits in the
    # queue for the first frame.
    if not jeu.attend_boite(False, 15):
        raise AssertionError("the menu did not close")
    jeu.termine()


def demandes_perdues(jeu):
    jeu.attend_fenetre()
    if not jeu.attend_boite(True, 30):
        raise AssertionError("the title box did not show")
    jeu.termine()
    jeu.ferme_boite_titre()
    jeu.termine()  # during the presentation: the menu drops it
    jeu.attend_menu()
    time.sleep(0.5)
    if not jeu.en_cours():
        raise AssertionError("a quit request made while a box was open ended the game")
    jeu.touche("Escape")


SORTIES = [menu_quitter, menu_echap, partie_demande, partie_fenetre, pause_quitter,
           pendant_la_mise_en_place, demandes_perdues]

# In-range values that a run writes into the file before it starts, one setting after another
# (the key code is player II's fire key, at offset 80).
REGLAGES = [("vitesse_joueurs", (0, 20, 120, 200)), ("nombre_vies", (1, 12, 50)),
            ("energie_joueurs", (25, 140, 200)), ("position_piliers", (0, 1)),
            ("nombre_monstres", (0, 2, 9)), ("pourcentage_cases", (0, 40, 90)),
            ("pourcentage_bonus", (0, 55, 90)), ("energie_monstres", (25, 200)),
            ("volume_son", (0, 64, 128))]


def fichier_du_passage(i, precedent):
    """The file run i starts with (None: no file) and what it must write at its quit."""
    if i % 5 == 4:
        return None, config_octets()
    octets = bytearray(precedent)
    if i % 10 == 3:
        octets[80:84] = struct.pack(">i", (282, 32, 13, 256)[i // 10 % 4])
    else:
        nom, valeurs = REGLAGES[i % len(REGLAGES)]
        reglages, touches = harness.config_valeurs(bytes(octets))
        reglages[nom] = valeurs[i // len(REGLAGES) % len(valeurs)]
        octets = bytearray(config_octets(touches=touches, **reglages))
    return bytes(octets), bytes(octets)


def une_voie(voie):
    """Runs the lane's passages one after another on one X server; a list of results."""
    resultats = []
    precedent = config_octets()
    with ServeurX() as serveur:
        for i in range(voie, NB_PASSAGES, NB_VOIES):
            fichier, attendu = fichier_du_passage(i, precedent)
            sortie = SORTIES[i % len(SORTIES)]
            resultat = dict(passage=i, sortie=sortie.__name__, attendu=attendu, code=None,
                            octets=None, erreurs=b"", echec=None)
            try:
                with JeuPartage(config=fichier, serveur=serveur) as jeu:
                    sortie(jeu)
                    resultat["code"] = jeu.attend_fin(30)
                    chemin = jeu.dossier / "dynoclast.conf"
                    resultat["octets"] = chemin.read_bytes() if chemin.is_file() else None
                    resultat["erreurs"] = jeu.erreurs()
            except Exception:  # one failed run is reported with its way out; the lane goes on
                resultat["echec"] = traceback.format_exc()
            resultats.append(resultat)
            precedent = attendu
    return resultats


class Quitter(unittest.TestCase):
    def test_fifty_quits_in_a_row_each_write_the_file_they_started_with(self):
        with concurrent.futures.ProcessPoolExecutor(max_workers=NB_VOIES) as groupe:
            voies = list(groupe.map(une_voie, range(NB_VOIES)))
        resultats = sorted((r for v in voies for r in v), key=lambda r: r["passage"])
        self.assertEqual([r["passage"] for r in resultats], list(range(NB_PASSAGES)))
        for r in resultats:
            with self.subTest(passage=r["passage"], sortie=r["sortie"]):
                self.assertIsNone(r["echec"], r["echec"])
                self.assertEqual(r["code"], 0, r["erreurs"])
                self.assertEqual(r["erreurs"], b"")
                self.assertEqual(r["octets"], r["attendu"])
        faites = {r["sortie"] for r in resultats if r["echec"] is None and r["code"] == 0}
        self.assertEqual(faites, {s.__name__ for s in SORTIES})


if __name__ == "__main__":
    harness.principal()
