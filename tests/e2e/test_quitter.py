"""Every way out, one after another: "exit game" and Escape in the title menu, "exit game" in the
pause menu, and a quit request, both as the window's close button and as SIGTERM (what a log-out
sends first), in every state of the game: the title box writing its lines, the presentation (once
with more mouse moves before the request than SDL's event queue holds), the main menu, the pause
menu, a help page, a configuration entry box, the round's layout, a round, the wait after a death
and the points box. Every run must end with status 0 within its bound, nothing on standard
error, and an 84-byte file that holds exactly the settings of its run: each run changes one
setting of the file the run before wrote, every fifth starts without a file and must write the
defaults, and the entry box's run changes the number of lives in the menus first. One way out
starts with the file write-protected: the window's close leaves it as it was, says so on
standard error and ends with status 20.

The runs go in four lanes side by side, each lane one X server for its runs one after another."""

import concurrent.futures
import os
import struct
import traceback
import unittest

import harness
from harness import (DONNEES, JeuPartage, ServeurX, centre, config_octets, config_valeurs,
                     image_gif, image_montree, ligne_boite)

NB_VOIES = 4

TITRE_MENU = (230, 189)  # a menu's title: box x + 30, box y + 10 + spacing 29

# How long a quit may take once asked for, before the exit is counted as lost: a box takes it
# within a second, the presentation and the layout once they end.
BORNE_BOITE = 10
BORNE_FIN_DE_PHASE = 30

# Player I dies on his own bomb on his own: no monsters, no boxes, 25 energy against the bomb's
# 50. Frames do not sleep, so the wait after his death follows its last picture at once.
MORT_SUR_SA_BOMBE = dict(nombre_monstres=0, pourcentage_cases=0, energie_joueurs=25,
                         vitesse_joueurs=0)
CASE_JOUEUR1 = (50, 100)  # the pixel origin of his start cell (1, 2)
ENERGIE_JOUEUR1 = (870, 175)


def attend_texte(jeu, x, y, texte, delai=15):
    if not jeu.texte_visible(x, y, texte, delai):
        raise AssertionError(f"{texte!r} not shown at {(x, y)}")


def par_le_menu(jeu):
    jeu.attend_fenetre()
    jeu.ferme_boite_titre()
    jeu.attend_menu()


# -- the states a quit request is made in -------------------------------------------------------

def boite_titre(jeu):
    jeu.attend_fenetre()
    if not jeu.attend_boite(True, 30):
        raise AssertionError("the title box did not show")


def presentation(jeu):
    jeu.attend_fenetre()
    jeu.ferme_boite_titre()


# SDL's queue holds 127 events: the mouse moves over the window more often than that, as a
# player reaching for the close button does, before the request.
NB_MOUVEMENTS = 300


def presentation_souris_agitee(jeu):
    presentation(jeu)
    mouvements = []
    for i in range(NB_MOUVEMENTS):
        # Every move lands elsewhere, or X would not report it; spread over about 2.5 s, so that
        # the game takes them in while it presents the players.
        mouvements += ["mousemove", "--window", jeu.fenetre, 100 + i % 50 * 3, 100 + i % 7 * 5,
                       "sleep", "0.008"]
    jeu.xdotool(*mouvements)


def menu_principal(jeu):
    par_le_menu(jeu)


def menu_pause(jeu):
    jeu.demarre_partie()
    jeu.touche("Escape")
    jeu.attend_menu()


def page_d_aide(jeu):
    par_le_menu(jeu)
    jeu.choisit(2)
    titre = "This  is  a  deathmatch  game"
    attend_texte(jeu, centre(titre), ligne_boite(0), titre)


def boite_de_saisie(jeu):
    """configure > Players > Life: a new number of lives is accepted, then the same entry box
    opens again and shows it. Returns the setting changed in this run."""
    ancien = config_valeurs(jeu.config or config_octets())[0]["nombre_vies"]
    nouveau = 17 if ancien != 17 else 18
    par_le_menu(jeu)
    jeu.choisit(1)
    attend_texte(jeu, *TITRE_MENU, " Main  config")
    jeu.touche("Return")
    attend_texte(jeu, *TITRE_MENU, "Players config")
    jeu.touche("Return")
    texte = f"Old  value  :  {ancien}"
    attend_texte(jeu, centre(texte), ligne_boite(2), texte)
    jeu.touche(*str(nouveau), "Return")
    attend_texte(jeu, *TITRE_MENU, "Players config")
    jeu.touche("Return")
    texte = f"Old  value  :  {nouveau}"
    attend_texte(jeu, centre(texte), ligne_boite(2), texte)
    return dict(nombre_vies=nouveau)


def mise_en_place(jeu):
    par_le_menu(jeu)
    jeu.choisit(0)
    # Once the menu has gone no box is open until the game ends: the request waits in the
    # queue for the first frame.
    if not jeu.attend_boite(False, 15):
        raise AssertionError("the menu did not close")


def manche(jeu):
    jeu.demarre_partie()
    jeu.touche("Tab", "KP_0")  # a bomb and a rocket in flight when the request comes


def _frames_arretees(img):
    """Whether player I's cell shows the frames stopped after his death: the last picture of his
    death stays (the bomb was over before it), or the bare floor that the bomb put back once the
    frames, which draw him in every one, no longer ran."""
    x, y = CASE_JOUEUR1
    derniere = image_gif(DONNEES / "Images" / "player" / "playl0.gif")
    sol = image_gif(DONNEES / "Images" / "fond" / "flat1.gif")
    return (image_montree(img, derniere, x + (50 - derniere.largeur) // 2, y, 0.9)
            or image_montree(img, sol, x, y, 0.98))


def attente_apres_la_mort(jeu):
    jeu.demarre_partie()
    jeu.touche("Tab")
    attend_texte(jeu, *ENERGIE_JOUEUR1, "-25%", delai=15)
    if not jeu.attend(_frames_arretees, delai=20):
        raise AssertionError("the game did not come to the wait after player I's death")


def boite_des_points(jeu):
    attente_apres_la_mort(jeu)
    # A key ends the wait. One made just before it began would have gone to the players: send it
    # again only while no box has shown.
    if not jeu.appuie_jusqu_a("space", jeu.boite_visible, delai=20, patience=5):
        raise AssertionError("no points box after the death")
    titre = "Very  nice  news :"
    attend_texte(jeu, centre(titre), ligne_boite(0), titre)


# -- how the run ends -------------------------------------------------------------------------

def par_exit_game(jeu):
    jeu.choisit(3)


def par_echap(jeu):
    jeu.touche("Escape")


def par_la_fenetre(jeu):
    jeu.ferme_fenetre()


def par_sigterm(jeu):
    jeu.termine()


class Sortie:
    """A way out: the state the run is brought to, how it then ends, and what it needs;
    protege: the run starts with its file write-protected."""

    def __init__(self, etat, fin, borne=BORNE_BOITE, impose=None, protege=False):
        self.etat, self.fin, self.borne, self.impose = etat, fin, borne, dict(impose or {})
        self.protege = protege
        self.nom = f"{etat.__name__} {fin.__name__}" + (" protected" if protege else "")


REFUS = b"dynoclast.conf: cannot write the settings: Permission denied\n"

# Root writes through any permission bits: as root the game runs as an unprivileged player
# (nobody) in a directory of his own, as a player would.
JOUEUR = 65534
EN_JOUEUR = (["setpriv", f"--reuid={JOUEUR}", f"--regid={JOUEUR}", "--clear-groups", "--"]
             if os.geteuid() == 0 else [])


def protege(notes):
    """The prepare step of a run whose file is write-protected; notes gets the file's inode."""
    def prepare(dossier):
        chemin = dossier / "dynoclast.conf"
        if EN_JOUEUR:
            dossier.parent.chmod(0o755)
            for place in (dossier, chemin):
                os.chown(place, JOUEUR, JOUEUR)
        chemin.chmod(0o444)
        notes["inode"] = chemin.stat().st_ino
    return prepare


# The states a quit request is made in, each with its bound and the settings it needs.
_ETATS_DEMANDE = [(boite_titre, BORNE_BOITE, None), (presentation, BORNE_FIN_DE_PHASE, None),
                  (presentation_souris_agitee, BORNE_FIN_DE_PHASE, None),
                  (menu_principal, BORNE_BOITE, None), (menu_pause, BORNE_BOITE, None),
                  (page_d_aide, BORNE_BOITE, None), (boite_de_saisie, BORNE_BOITE, None),
                  (mise_en_place, BORNE_FIN_DE_PHASE, None), (manche, BORNE_BOITE, None),
                  (attente_apres_la_mort, BORNE_BOITE, MORT_SUR_SA_BOMBE),
                  (boite_des_points, BORNE_BOITE, MORT_SUR_SA_BOMBE)]

SORTIES = ([Sortie(menu_principal, par_exit_game), Sortie(menu_principal, par_echap),
            Sortie(menu_pause, par_exit_game),
            Sortie(menu_principal, par_la_fenetre, protege=True)]
           + [Sortie(etat, fin, borne, impose)
              for etat, borne, impose in _ETATS_DEMANDE for fin in (par_la_fenetre, par_sigterm)])

# Every way out twice, so that each lane sees most of them.
NB_PASSAGES = 2 * len(SORTIES)

# In-range values that a run writes into the file before it starts, one setting after another
# (the key code is player II's fire key, at offset 80).
REGLAGES = [("vitesse_joueurs", (0, 20, 120, 200)), ("nombre_vies", (1, 12, 50)),
            ("energie_joueurs", (25, 140, 200)), ("position_piliers", (0, 1)),
            ("nombre_monstres", (0, 2, 9)), ("pourcentage_cases", (0, 40, 90)),
            ("pourcentage_bonus", (0, 55, 90)), ("energie_monstres", (25, 200)),
            ("volume_son", (0, 64, 128))]


def avec(octets, **reglages):
    """The file with some settings changed."""
    valeurs, touches = config_valeurs(bytes(octets))
    valeurs.update(reglages)
    return config_octets(touches=touches, **valeurs)


def fichier_du_passage(i, precedent, impose):
    """The file run i starts with (None: no file); what it must write at its quit is the same
    file with the settings its run changes."""
    if i % 5 == 4 and not impose:
        return None
    octets = bytearray(precedent)
    if i % 10 == 3:
        octets[80:84] = struct.pack(">i", (282, 32, 13, 256)[i // 10 % 4])
    else:
        nom, valeurs = REGLAGES[i % len(REGLAGES)]
        octets = bytearray(avec(octets, **{nom: valeurs[i // len(REGLAGES) % len(valeurs)]}))
    return avec(octets, **impose)


def une_voie(voie):
    """Runs the lane's passages one after another on one X server; a list of results."""
    resultats = []
    precedent = config_octets()
    with ServeurX() as serveur:
        for i in range(voie, NB_PASSAGES, NB_VOIES):
            sortie = SORTIES[i % len(SORTIES)]
            fichier = fichier_du_passage(i, precedent, sortie.impose)
            if sortie.protege and fichier is None:
                fichier = bytes(precedent)
            attendu = fichier if fichier is not None else config_octets()
            resultat = dict(passage=i, sortie=sortie.nom, attendu=attendu, code=None,
                            octets=None, erreurs=b"", echec=None, protege=sortie.protege)
            options = dict(config=fichier, serveur=serveur)
            notes = {}
            if sortie.protege:
                options.update(prepare=protege(notes), prefixe=EN_JOUEUR)
            try:
                with JeuPartage(**options) as jeu:
                    changes = sortie.etat(jeu) or {}
                    sortie.fin(jeu)
                    resultat["code"] = jeu.attend_fin(sortie.borne)
                    chemin = jeu.dossier / "dynoclast.conf"
                    resultat["octets"] = chemin.read_bytes() if chemin.is_file() else None
                    resultat["erreurs"] = jeu.erreurs()
                    if sortie.protege:
                        etat = chemin.stat()
                        resultat["garde"] = (etat.st_ino == notes["inode"],
                                             oct(etat.st_mode & 0o7777))
                # A protected file keeps what it held, whatever the run changed.
                if not sortie.protege:
                    attendu = avec(attendu, **changes)
                resultat["attendu"] = attendu
            except Exception:  # one failed run is reported with its way out; the lane goes on
                resultat["echec"] = traceback.format_exc()
            resultats.append(resultat)
            precedent = attendu
    return resultats


class Quitter(unittest.TestCase):
    def test_every_way_out_in_every_state_writes_the_settings_of_its_run(self):
        with concurrent.futures.ProcessPoolExecutor(max_workers=NB_VOIES) as groupe:
            voies = list(groupe.map(une_voie, range(NB_VOIES)))
        resultats = sorted((r for v in voies for r in v), key=lambda r: r["passage"])
        self.assertEqual([r["passage"] for r in resultats], list(range(NB_PASSAGES)))
        for r in resultats:
            with self.subTest(passage=r["passage"], sortie=r["sortie"]):
                self.assertIsNone(r["echec"], r["echec"])
                self.assertEqual(r["code"], 20 if r["protege"] else 0, r["erreurs"])
                self.assertEqual(r["erreurs"], REFUS if r["protege"] else b"")
                self.assertEqual(r["octets"], r["attendu"])
                if r["protege"]:
                    self.assertEqual(r["garde"], (True, "0o444"), "(same inode, mode)")
        faites = {r["sortie"] for r in resultats if r["echec"] is None
                  and r["code"] == (20 if r["protege"] else 0)}
        self.assertEqual(faites, {s.nom for s in SORTIES})


if __name__ == "__main__":
    harness.principal()
