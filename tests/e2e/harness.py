"""End-to-end harness: runs the real game under an Xvfb of its own, as a player would.

Each Jeu starts a private X server (Xvfb picks a free display itself), copies or links the
generated pictures and sounds into a private working directory, starts the game there with
SDL's dummy audio driver, sends keys through XTEST (xdotool, after windowfocus), takes
screenshots with ImageMagick and captures standard output, standard error and the exit status.
"""

import os
import pathlib
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import unittest

BINAIRE = pathlib.Path(os.environ.get("DYNOCLAST_BINAIRE", "dynoclast")).resolve()
DONNEES = pathlib.Path(os.environ.get("DYNOCLAST_DONNEES", ".")).resolve()

BOITE_X, BOITE_Y = 200, 150

# One factor stretches every deadline of the harness and of the tests: the sanitizer builds run
# several times slower, and other work may share the machine. A deadline only bounds a wait for
# a state, so a larger factor costs time only when that state never comes.
ECHELLE = float(os.environ.get("DYNOCLAST_E2E_ECHELLE", "1"))


def etire(secondes):
    """A deadline of the harness or a test, stretched for the machine it runs on."""
    return secondes * ECHELLE


# The lines of the title box, in the order it writes them; the first two letter by letter.
LIGNES_TITRE = ("Welcome  to  Dynoclast", "Dynoclast  team  2026", " ",
                "Every  picture  and  sound", "of  this  game  is  made  by",
                "its  own  generator")

_DEFAUTS = dict(vitesse_joueurs=50, nombre_vies=5, energie_joueurs=100, position_piliers=1,
                nombre_monstres=5, pourcentage_cases=65, pourcentage_bonus=25,
                energie_monstres=100, volume_son=128)
_ORDRE = list(_DEFAUTS)
TOUCHES_DEFAUT = ((115, 113, 122, 100, 9, 306), (258, 260, 264, 262, 271, 256))


def config_octets(touches=TOUCHES_DEFAUT, **reglages):
    """The 84 bytes of a dynoclast.conf: nine settings then both key rows, big-endian."""
    inconnus = set(reglages) - set(_DEFAUTS)
    if inconnus:
        raise ValueError(f"unknown settings {sorted(inconnus)}")
    valeurs = [reglages.get(nom, _DEFAUTS[nom]) for nom in _ORDRE]
    for rangee in touches:
        valeurs.extend(rangee)
    return struct.pack(">21i", *valeurs)


def config_valeurs(octets):
    """Decodes a dynoclast.conf: (dict of settings, key rows)."""
    valeurs = struct.unpack(">21i", octets)
    return dict(zip(_ORDRE, valeurs[:9])), (tuple(valeurs[9:15]), tuple(valeurs[15:21]))


class Image:
    """A screenshot: width, height and 8-bit RGB pixels."""

    def __init__(self, largeur, hauteur, pixels):
        self.largeur, self.hauteur, self.pixels = largeur, hauteur, pixels

    def pixel(self, x, y):
        i = 3 * (y * self.largeur + x)
        return tuple(self.pixels[i:i + 3])

    def enregistre(self, chemin):
        """Writes the screenshot as a PPM (convert it to PNG to look at it)."""
        with open(chemin, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.largeur, self.hauteur) + bytes(self.pixels))


def lit_ppm(donnees):
    """Parses a binary P6 PPM with 8-bit channels."""
    champs = []
    i = 0
    while len(champs) < 4:
        while donnees[i:i + 1].isspace():
            i += 1
        if donnees[i:i + 1] == b"#":
            while donnees[i:i + 1] != b"\n":
                i += 1
            continue
        debut = i
        while not donnees[i:i + 1].isspace():
            i += 1
        champs.append(donnees[debut:i])
    if champs[0] != b"P6" or int(champs[3]) != 255:
        raise ValueError("not an 8-bit P6 picture")
    largeur, hauteur = int(champs[1]), int(champs[2])
    i += 1
    return Image(largeur, hauteur, donnees[i:i + 3 * largeur * hauteur])


_images_gif = {}


def image_gif(chemin):
    """A generated GIF picture decoded through ImageMagick (cached)."""
    chemin = str(chemin)
    if chemin not in _images_gif:
        sortie = subprocess.run(["convert", chemin, "-depth", "8", "ppm:-"], check=True,
                                capture_output=True).stdout
        _images_gif[chemin] = lit_ppm(sortie)
    return _images_gif[chemin]


CYAN = (0, 255, 255)


def meme_couleur(a, b):
    """Equal once both are packed like the 16-bit display packs them (5, 6, 5 bits)."""
    return (abs((a[0] >> 3) - (b[0] >> 3)) <= 1 and abs((a[1] >> 2) - (b[1] >> 2)) <= 1
            and abs((a[2] >> 3) - (b[2] >> 3)) <= 1)


def image_lettre(code):
    return image_gif(DONNEES / "Images" / "caracteres" / ("car0%02d.gif" % code))


def largeur(texte):
    """The width of a text as the game's font moves its pen."""
    total = 0
    for c in texte.upper():
        code = ord(c)
        if c == " " or not 33 <= code <= 95:
            total += image_lettre(33).largeur
        else:
            total += image_lettre(code).largeur + 1
    return total


def centre(texte, x=BOITE_X + 30, champ=540):
    """The x at which a box centres a line (the frame is 600 wide, 30 pixels of margin)."""
    return x + int((champ - largeur(texte)) / 2)


def ligne_boite(k, y=BOITE_Y, espacement=25):
    """The top of line k of a message or entry box (no gap after the title)."""
    return y + 10 + (k + 1) * espacement


def texte_present(img, x, y, texte, seuil=0.9):
    """Whether the text is shown at (x, y) in the game's font: most opaque letter pixels match."""
    justes = total = 0
    plume = x
    for c in texte.upper():
        code = ord(c)
        if c == " " or not 33 <= code <= 95:
            plume += image_lettre(33).largeur
            continue
        lettre = image_lettre(code)
        for j in range(lettre.hauteur):
            for i in range(lettre.largeur):
                couleur = lettre.pixel(i, j)
                if couleur == CYAN:
                    continue
                px, py = plume + i, y + j
                if 0 <= px < img.largeur and 0 <= py < img.hauteur:
                    total += 1
                    justes += meme_couleur(couleur, img.pixel(px, py))
        plume += lettre.largeur + 1
    return total > 0 and justes >= seuil * total


def boite_visible(img, x=BOITE_X, y=BOITE_Y, seuil=0.85):
    """Whether the box frame is shown with its corner at (x, y): its outer band matches."""
    cadre = image_gif(DONNEES / "Images" / "dialogue" / "dialogue3.gif")
    justes = total = 0
    for j in range(0, cadre.hauteur, 3):
        for i in range(0, cadre.largeur, 3):
            au_bord = i < 8 or j < 8 or i >= cadre.largeur - 8 or j >= cadre.hauteur - 8
            if not au_bord:
                continue
            couleur = cadre.pixel(i, j)
            if couleur == CYAN:
                continue
            total += 1
            justes += meme_couleur(couleur, img.pixel(x + i, y + j))
    return total > 0 and justes >= seuil * total


_BOMBES = None


def bombe_montree(etapes, x=50, y=100, seuil=0.9):
    """A predicate on a screenshot: whether one of the bomb's pictures of those steps (0 to 6
    ticking, 7 and 8 its blast) shows with its corner at (x, y), by default on player I's start
    cell (1, 2)."""
    global _BOMBES
    if _BOMBES is None:
        _BOMBES = [image_gif(DONNEES / "Images" / "bombe" / f"bombe0{k}.gif") for k in range(9)]
    return lambda img: any(image_montree(img, _BOMBES[k], x, y, seuil) for k in etapes)


def presentation_commencee(img):
    """Whether player I's name starts showing on the panel: the title box has closed."""
    return texte_present(img, 855, 120, "P")


def image_montree(img, image, x, y, seuil=0.9):
    """Whether most opaque pixels of the picture show with its corner at (x, y)."""
    justes = total = 0
    for j in range(image.hauteur):
        for i in range(image.largeur):
            couleur = image.pixel(i, j)
            if couleur == CYAN:
                continue
            total += 1
            px, py = x + i, y + j
            if 0 <= px < img.largeur and 0 <= py < img.hauteur:
                justes += meme_couleur(couleur, img.pixel(px, py))
    return total > 0 and justes >= seuil * total


_COTES = None
COTE_GAUCHE = (BOITE_X + 10, BOITE_Y + 125)
COTE_DROIT = (BOITE_X + 600 - 27, BOITE_Y + 125)


def cote_montre(img, x=COTE_GAUCHE[0], y=COTE_GAUCHE[1]):
    """Which of a box's four side pictures (0 to 3) shows with its corner at (x, y) (by
    default the left side of a box at (200, 150)), or None."""
    global _COTES
    if _COTES is None:
        _COTES = [image_gif(DONNEES / "Images" / "dialogue" / ("f%d.gif" % i))
                  for i in range(1, 5)]
    for numero, image in enumerate(_COTES):
        if image_montree(img, image, x, y, seuil=0.95):
            return numero
    return None


def _echantillon(nom):
    """A spread sample of a picture's opaque pixels, as (i, j, colour)."""
    image = image_gif(DONNEES / "Images" / "divers" / nom)
    return [(i, j, image.pixel(i, j)) for j in range(2, image.hauteur, 5)
            for i in range(2, image.largeur, 5) if image.pixel(i, j) != CYAN]


_BOITE_ET_CALCAIRE = None


def obstacles_estompes(img):
    """Whether a box or a limestone block shows on some cell of the board nearly as opaque as it
    ends: the round's fade-in is at its last steps (it ends just short of fully opaque)."""
    global _BOITE_ET_CALCAIRE
    if _BOITE_ET_CALCAIRE is None:
        _BOITE_ET_CALCAIRE = [_echantillon("boite.gif"), _echantillon("calcaire.gif")]
    for c in range(1, 16):
        for r in range(1, 12):
            for echantillon in _BOITE_ET_CALCAIRE:
                proches = sum(all(abs(a - b) <= 16 for a, b in
                                  zip(couleur, img.pixel(c * 50 + i, r * 50 + j)))
                              for i, j, couleur in echantillon)
                if proches >= 0.8 * len(echantillon):
                    return True
    return False


# The first line of every report of ThreadSanitizer, AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
_RAPPORTS = (b"WARNING: ThreadSanitizer", b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer",
             b"runtime error:")


def rapport_sanitizer(erreurs):
    """The kind of the first sanitizer report in a run's standard error, or None."""
    for marque in _RAPPORTS:
        if marque in erreurs:
            return marque
    return None


class Jeu:
    """One run of the real game in its own X server and working directory."""

    def __init__(self, config=None, sans=(), env=None, fichiers=None):
        self.config, self.sans, self.env_extra = config, tuple(sans), dict(env or {})
        self.fichiers = dict(fichiers or {})
        self.xvfb = self.processus = None
        self.fenetre = None
        self.code = None

    # -- set-up and tear-down ---------------------------------------------------------------
    def __enter__(self):
        self.racine = pathlib.Path(tempfile.mkdtemp(prefix="dynoclast-e2e-"))
        self.dossier = self.racine / "jeu"
        self.dossier.mkdir()
        for nom in ("Images", "Sons"):
            if any(pathlib.PurePath(s).parts[0] == nom for s in self.sans):
                shutil.copytree(DONNEES / nom, self.dossier / nom)
            else:
                (self.dossier / nom).symlink_to(DONNEES / nom)
        for relatif in self.sans:
            (self.dossier / relatif).unlink()
        if self.config is not None:
            (self.dossier / "dynoclast.conf").write_bytes(self.config)
        for relatif, contenu in self.fichiers.items():
            (self.dossier / relatif).write_bytes(contenu)
        self._demarre_xvfb()
        self._demarre_jeu()
        return self

    def __exit__(self, *exc):
        if self.processus is not None and self.processus.poll() is None:
            self.processus.kill()
            self.processus.wait()
        # Whatever the test checked, a sanitizer report fails it.
        rapport = rapport_sanitizer(self.erreurs()) if self.processus is not None else None
        if self.xvfb is not None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        for f in (self._sortie, self._erreurs):
            f.close()
        if exc[0] is not None or rapport is not None:
            print("--- game stdout ---\n" + self.sortie().decode("latin-1")[-3000:])
            erreurs = self.erreurs()
            debut = erreurs.find(rapport) if rapport is not None else -1
            extrait = erreurs[max(0, debut - 200):debut + 12000] if debut >= 0 else erreurs[-3000:]
            print("--- game stderr ---\n" + extrait.decode("latin-1"))
        shutil.rmtree(self.racine, ignore_errors=True)
        if exc[0] is None and rapport is not None:
            raise AssertionError(f"sanitizer report ({rapport.decode()}) on standard error")
        return False

    def _demarre_xvfb(self):
        lecture, ecriture = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1024x700x16",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(ecriture,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ecriture)
        numero = b""
        limite = time.time() + etire(30)
        while not numero.endswith(b"\n"):
            prets, _, _ = select.select([lecture], [], [], max(0.0, limite - time.time()))
            if not prets:
                raise RuntimeError("Xvfb did not start")
            morceau = os.read(lecture, 16)
            if not morceau:
                raise RuntimeError("Xvfb ended before giving its display")
            numero += morceau
        os.close(lecture)
        self.affichage = ":" + numero.decode().strip()
        self.env_x = dict(os.environ, DISPLAY=self.affichage)

    def _demarre_jeu(self):
        env = dict(self.env_x, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        env.update(self.env_extra)
        self._sortie = open(self.racine / "stdout", "w+b")
        self._erreurs = open(self.racine / "stderr", "w+b")
        self.processus = subprocess.Popen([str(BINAIRE)], cwd=self.dossier, env=env,
                                          stdout=self._sortie, stderr=self._erreurs)

    # -- what the program printed and how it ended ------------------------------------------
    def sortie(self):
        return (self.racine / "stdout").read_bytes()

    def erreurs(self):
        return (self.racine / "stderr").read_bytes()

    def attend_sortie(self, texte, delai=10, nombre=1):
        """Waits until standard output holds the text (at least nombre times)."""
        limite = time.time() + etire(delai)
        while time.time() < limite:
            if self.sortie().count(texte) >= nombre:
                return True
            if self.processus.poll() is not None:
                return self.sortie().count(texte) >= nombre
            time.sleep(0.05)
        return False

    def termine(self):
        """Asks the game to quit as the window manager would (SDL turns SIGTERM into SDL_QUIT)."""
        self.processus.send_signal(signal.SIGTERM)

    def attend_fin(self, delai=10):
        """Waits for the game to end; returns its exit status (None when it is still running)."""
        try:
            self.code = self.processus.wait(timeout=etire(delai))
        except subprocess.TimeoutExpired:
            return None
        return self.code

    def en_cours(self):
        return self.processus.poll() is None

    # -- the window ------------------------------------------------------------------------
    def xdotool(self, *args, verifie=True):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env_x, capture_output=True,
                              check=verifie, timeout=etire(30)).stdout.decode()

    def attend_fenetre(self, delai=30):
        """Waits for the window captioned "Dynoclast" and gives it the keyboard focus."""
        limite = time.time() + etire(delai)
        while time.time() < limite:
            if self.processus.poll() is not None:
                raise AssertionError("the game ended before its window showed: %r"
                                     % self.erreurs())
            trouve = self.xdotool("search", "--name", "^Dynoclast$", verifie=False).split()
            if trouve:
                self.fenetre = trouve[0]
                self.xdotool("windowfocus", "--sync", self.fenetre, verifie=False)
                return self.fenetre
            time.sleep(0.1)
        raise AssertionError("no window named Dynoclast")

    def geometrie(self):
        """(width, height) of the game's window."""
        lignes = self.xdotool("getwindowgeometry", "--shell", self.fenetre).split()
        valeurs = dict(ligne.split("=", 1) for ligne in lignes if "=" in ligne)
        return int(valeurs["WIDTH"]), int(valeurs["HEIGHT"])

    def nom_fenetre(self):
        return self.xdotool("getwindowname", self.fenetre).strip()

    def capture(self):
        """A screenshot of the window, 8 bits a channel."""
        donnees = subprocess.run(["import", "-window", self.fenetre, "-depth", "8", "ppm:-"],
                                 env=self.env_x, capture_output=True, check=True,
                                 timeout=etire(30)).stdout
        return lit_ppm(donnees)

    def attend(self, predicat, delai=10, pas=0.1):
        """Takes screenshots until predicat(screenshot) is true; False once delai seconds,
        stretched, have passed."""
        limite = time.time() + etire(delai)
        while True:
            if predicat(self.capture()):
                return True
            if time.time() >= limite or self.processus.poll() is not None:
                return False
            time.sleep(pas)

    # -- keyboard and mouse ----------------------------------------------------------------
    def touche(self, *noms):
        """Presses and releases keys (xdotool key names: s, Tab, Control_L, KP_2, Escape...)."""
        self.xdotool("key", "--delay", "30", *noms)

    def appuie(self, nom):
        self.xdotool("keydown", nom)

    def relache(self, nom):
        self.xdotool("keyup", nom)

    def souris(self, x, y):
        self.xdotool("mousemove", "--window", self.fenetre, x, y)

    def clic(self, x, y, bouton=1):
        self.souris(x, y)
        self.xdotool("click", bouton)

    # -- helpers of the game's own pictures ---------------------------------------------------
    largeur = staticmethod(largeur)
    centre = staticmethod(centre)
    texte_present = staticmethod(texte_present)
    boite_visible = staticmethod(boite_visible)

    def texte_visible(self, x, y, texte, delai=10):
        """Waits until the text shows at (x, y)."""
        return self.attend(lambda img: texte_present(img, x, y, texte), delai)

    def attend_boite(self, visible=True, delai=15):
        return self.attend(lambda img: boite_visible(img) == visible, delai)

    def appuie_jusqu_a(self, touche, fait, delai=30, patience=3):
        """Presses the key until the screen shows that it was taken (fait(screenshot) true).

        A box drops the keys pressed while it writes its lines, so a key may have to be pressed
        again; but only once the last one has surely been dropped, patience seconds (stretched)
        without the change, never while the box that the key closes may still be closing:
        a second key would reach whatever the first one opened."""
        return self.repete_jusqu_a(lambda: self.touche(touche), fait, delai, patience)

    def repete_jusqu_a(self, action, fait, delai=30, patience=3):
        """appuie_jusqu_a for any action: a key, a click."""
        limite = time.time() + etire(delai)
        while time.time() < limite:
            action()
            if self.attend(fait, patience):
                return True
        return False

    def pendant(self, secondes):
        """The screenshots taken while that many seconds pass: what must stay as it is over a
        stretch of play is checked on each of them."""
        images = []
        fin = time.time() + secondes
        while not images or time.time() < fin:
            images.append(self.capture())
        return images

    def ferme_boite_titre(self, delai=30, clic=None):
        """Closes the title box once its lines are written, with Return or, when clic gives a
        point of the window, a click there; returns when the presentation of player I has begun
        (his name starts showing on the panel)."""
        if not self.attend_boite(True, delai):
            raise AssertionError("the title box did not show")
        # Keys pressed while the box writes its lines are dropped: wait until the last line
        # shows, then press until the presentation begins (the closed box stays on the screen
        # until the menu covers it).
        derniere = len(LIGNES_TITRE) - 1
        if not self.texte_visible(centre(LIGNES_TITRE[derniere]), ligne_boite(derniere),
                                  LIGNES_TITRE[derniere], delai):
            raise AssertionError("the title box did not write its lines")
        if clic is None:
            ferme = lambda: self.touche("Return")  # noqa: E731
        else:
            ferme = lambda: self.clic(*clic)  # noqa: E731
        if not self.repete_jusqu_a(ferme, presentation_commencee, delai):
            raise AssertionError("the title box did not close")

    def attend_menu(self, delai=40):
        """Waits until the main or pause menu shows its first choice."""
        if not self.texte_visible(280, 228, "new game", delai):
            raise AssertionError("the menu did not show")

    def choisit(self, ligne, delai=10):
        """In an open menu, moves the pointer down to choice ligne (0 based) and picks it."""
        for _ in range(ligne):
            self.touche("Down")
        self.touche("Return")

    def demarre_partie(self, delai=60):
        """From launch: title box, presentation, main menu, "new game"; returns once the round
        is laid out (the menu box is gone, the boxes and blocks have faded in and the counters
        are written)."""
        self.attend_fenetre()
        self.ferme_boite_titre()
        self.attend_menu(delai)
        self.choisit(0)
        if not self.attend_boite(False, 15):
            raise AssertionError("the round did not start")
        self.attend_manche()

    def attend_manche(self, delai=20, reglages=None):
        """Once a menu that started a round has gone: waits until the round's boxes and blocks
        have faded in (the monsters appear and the counters are written right after), and
        until the counters show the settings (those of the file the run started with, or
        reglages). The presentation wrote the same counters, which stay until the round clears
        and writes them again: a capture just after this may still catch player I's cleared."""
        if not self.attend(obstacles_estompes, delai):
            raise AssertionError("the round's boxes and blocks did not fade in")
        if not self.attend(lambda img: self._compteurs_ecrits(img, reglages), delai):
            raise AssertionError("the counters of the round are not written")

    def _compteurs_ecrits(self, img, reglages=None):
        """Whether player II's energy and lives (written last when a game starts) show as the
        settings ask (by default those of the file), clamped as the game clamps them."""
        if reglages is None:
            reglages = _DEFAUTS
            if self.config is not None and len(self.config) >= 84:
                reglages = config_valeurs(self.config[:84])[0]
        energie = min(max(reglages["energie_joueurs"], 25), 200)
        vies = min(max(reglages["nombre_vies"], 1), 50)
        return (texte_present(img, 870, 455, f"{energie}%")
                and texte_present(img, 870, 539, str(vies)))


def principal():
    """Runs the calling test module's tests."""
    unittest.main(module="__main__", verbosity=2)


# -- Runs that share an X server, run behind a wrapper command, or close their window ----------


class ServeurX:
    """One Xvfb kept for several runs of the game one after another (see JeuPartage)."""

    def __enter__(self):
        Jeu._demarre_xvfb(self)
        return self

    def __exit__(self, *exc):
        self.xvfb.terminate()
        try:
            self.xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
        return False


class JeuPartage(Jeu):
    """A Jeu with three options: serveur, a running ServeurX to use instead of an X server of
    its own; prefixe, a command line that the game's path is appended to (e.g. unshare); and
    prepare, called with the working directory once it is filled, just before the game starts."""

    def __init__(self, *args, serveur=None, prefixe=(), prepare=None, **kwargs):
        super().__init__(*args, **kwargs)
        self.serveur, self.prefixe, self.prepare = serveur, [str(p) for p in prefixe], prepare

    def _demarre_xvfb(self):
        if self.serveur is None:
            super()._demarre_xvfb()
            return
        # self.xvfb stays None, so the server outlives this run.
        self.affichage, self.env_x = self.serveur.affichage, self.serveur.env_x
        # The window of the run before has to be gone, or the search for ours would find it.
        limite = time.time() + etire(15)
        while self.xdotool("search", "--name", "^Dynoclast$", verifie=False).split():
            if time.time() > limite:
                raise AssertionError("the window of the run before is still open")
            time.sleep(0.05)

    def _demarre_jeu(self):
        if self.prepare is not None:
            self.prepare(self.dossier)
        if not self.prefixe:
            super()._demarre_jeu()
            return
        env = dict(self.env_x, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        env.update(self.env_extra)
        self._sortie = open(self.racine / "stdout", "w+b")
        self._erreurs = open(self.racine / "stderr", "w+b")
        self.processus = subprocess.Popen([*self.prefixe, str(BINAIRE)], cwd=self.dossier,
                                          env=env, stdout=self._sortie, stderr=self._erreurs)

    def ferme_fenetre(self):
        """Asks the window to close as a window manager's close button does: a WM_PROTOCOLS
        client message carrying WM_DELETE_WINDOW."""
        envoie_fermeture(self.affichage, int(self.fenetre))


def envoie_fermeture(affichage, fenetre):
    import ctypes
    import ctypes.util

    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class MessageClient(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

    class Evenement(ctypes.Union):
        _fields_ = [("xclient", MessageClient), ("remplissage", ctypes.c_long * 24)]

    ecran = x11.XOpenDisplay(affichage.encode())
    if not ecran:
        raise RuntimeError("cannot open display " + affichage)
    try:
        evenement = Evenement()
        message = evenement.xclient
        message.type = 33  # ClientMessage
        message.window = fenetre
        message.message_type = x11.XInternAtom(ecran, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.l[0] = x11.XInternAtom(ecran, b"WM_DELETE_WINDOW", 0)
        message.l[1] = 0  # CurrentTime
        if not x11.XSendEvent(ecran, fenetre, 0, 0, ctypes.byref(evenement)):
            raise RuntimeError("XSendEvent failed")
        x11.XFlush(ecran)
    finally:
        x11.XCloseDisplay(ecran)
