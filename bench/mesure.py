#!/usr/bin/env python3
"""Measures the real game under an Xvfb of its own and prints a summary table.

    python3 bench/mesure.py [BUILD_DIR] [--repetitions N] [--vitesses 20,50,100]

BUILD_DIR (default: build/ beside this directory, as scripts/prepare makes it) holds the dynoclast binary with its Images/ and Sons/.
Every run of the game has its own X server, its own working directory and the dummy audio
driver (tests/e2e/harness.py does the set-up). What is timed is seen from outside, as a player
would: the window's pixels are read with XGetImage straight through libX11 (ctypes), every
millisecond or two, and the timed keys are sent with XTest so that their send time is known.

Figures:
  1. exec to the first full window update (floor, side panel and title picture shown);
  2. peak memory (VmHWM) over a round that is played a little;
  3. CPU of the game over ~10 s of a round with five monsters and idle players;
  4. the frame period while player I walks, for several vitesse_joueurs settings;
  5. the delay from the drop key (and from the bomb's first picture) to the flames;
  6. the delay from a walking key to the player's next picture.

Raw results go to bench/resultats/ as JSON. This is a measure, not a test: nothing fails on a
slow figure.
"""

import argparse
import ctypes
import ctypes.util
import datetime
import json
import os
import pathlib
import random
import statistics
import sys
import time

ICI = pathlib.Path(__file__).resolve().parent
RACINE = ICI.parent

# -- arguments first: the harness reads where the game is when it is imported ---------------
analyse = argparse.ArgumentParser(description=__doc__.split("\n")[0])
analyse.add_argument("build", nargs="?", default=str(RACINE / "build"),
                     help="build directory holding dynoclast, Images/ and Sons/")
analyse.add_argument("--repetitions", type=int, default=5, help="start-up runs (default 5)")
analyse.add_argument("--vitesses", default="20,50,100",
                     help="vitesse_joueurs values whose frame period is measured")
analyse.add_argument("--cpu-secondes", type=float, default=10.0)
ARGS = analyse.parse_args()
BUILD = pathlib.Path(ARGS.build).resolve()
os.environ["DYNOCLAST_BINAIRE"] = str(BUILD / "dynoclast")
os.environ["DYNOCLAST_DONNEES"] = str(BUILD)
sys.path.insert(0, str(RACINE / "tests" / "e2e"))
import harness  # noqa: E402
from harness import Jeu, config_octets, image_gif  # noqa: E402

IMAGES = BUILD / "Images"
CYAN = (0, 255, 255)
CASE = 50


# -- libX11 and libXtst through ctypes ---------------------------------------------------------
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("f", ctypes.c_void_p * 6)]


def _bibliotheque(nom, secours):
    return ctypes.CDLL(ctypes.util.find_library(nom) or secours)


X11 = _bibliotheque("X11", "libX11.so.6")
XTST = _bibliotheque("Xtst", "libXtst.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XCloseDisplay.argtypes = [ctypes.c_void_p]
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XGetImage.restype = ctypes.POINTER(XImage)
X11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
X11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
X11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
X11.XFree.argtypes = [ctypes.c_void_p]
X11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                      ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
X11.XStringToKeysym.restype = ctypes.c_ulong
X11.XStringToKeysym.argtypes = [ctypes.c_char_p]
X11.XKeysymToKeycode.restype = ctypes.c_ubyte
X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XFlush.argtypes = [ctypes.c_void_p]
X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                   ctypes.c_ulong]
GESTIONNAIRE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window that is not mapped yet, or has gone, must not end the measure through Xlib's
# default handler, which exits.
_ignore_erreurs = GESTIONNAIRE(lambda affichage, erreur: 0)
X11.XSetErrorHandler.argtypes = [GESTIONNAIRE]
X11.XSetErrorHandler(_ignore_erreurs)

Z_PIXMAP = 2
TOUS_PLANS = (1 << 64) - 1


class Affichage:
    """One connection to the game's X server: pixel reads at root coordinates and XTest keys."""

    def __init__(self, nom):
        self.dpy = X11.XOpenDisplay(nom.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display %s" % nom)
        self.racine = X11.XDefaultRootWindow(self.dpy)
        self.ox = self.oy = 0

    def ferme(self):
        X11.XCloseDisplay(self.dpy)

    def cherche_fenetre(self, nom=b"Dynoclast"):
        """The id of the top-level window with that name, or None."""
        parent, racine = ctypes.c_ulong(), ctypes.c_ulong()
        enfants, nombre = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not X11.XQueryTree(self.dpy, self.racine, ctypes.byref(racine),
                              ctypes.byref(parent), ctypes.byref(enfants),
                              ctypes.byref(nombre)):
            return None
        trouve = None
        try:
            for i in range(nombre.value):
                titre = ctypes.c_char_p()
                if X11.XFetchName(self.dpy, enfants[i], ctypes.byref(titre)) and titre.value:
                    if titre.value == nom:
                        trouve = enfants[i]
                    X11.XFree(titre)
        finally:
            if enfants:
                X11.XFree(enfants)
        return trouve

    def suit_fenetre(self, fenetre):
        """Reads pixels relative to that window's origin from now on."""
        x, y, enfant = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        X11.XTranslateCoordinates(self.dpy, int(fenetre), self.racine, 0, 0, ctypes.byref(x),
                                  ctypes.byref(y), ctypes.byref(enfant))
        self.ox, self.oy = x.value, y.value

    def zone(self, x, y, w, h):
        """The pixels of a rectangle of the window as shown: (bytes, 16-bit pixels a line)."""
        image = X11.XGetImage(self.dpy, self.racine, self.ox + x, self.oy + y, w, h, TOUS_PLANS,
                              Z_PIXMAP)
        if not image:
            return None
        i = image.contents
        if i.bits_per_pixel != 16:
            X11.XDestroyImage(image)
            raise RuntimeError("the X server is not 16 bits a pixel")
        donnees = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        pas = i.bytes_per_line // 2
        X11.XDestroyImage(image)
        return donnees, pas

    def touche(self, nom, appuyee):
        code = X11.XKeysymToKeycode(self.dpy, X11.XStringToKeysym(nom.encode()))
        XTST.XTestFakeKeyEvent(self.dpy, code, 1 if appuyee else 0, 0)
        X11.XFlush(self.dpy)


def rgb565(c):
    return ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3)


def proches(a, b):
    """Same colour once packed in 5, 6, 5 bits, one step of slack per channel."""
    return (abs((a >> 11) - (b >> 11)) <= 1 and abs(((a >> 5) & 63) - ((b >> 5) & 63)) <= 1
            and abs((a & 31) - (b & 31)) <= 1)


class Modele:
    """Expected pixels of a rectangle: (dx, dy, 16-bit colour) for the points that count."""

    def __init__(self, points):
        self.points = points
        self.apercu = points[::11]

    def vu(self, zone, seuil=0.9):
        donnees, pas = zone
        pixels = memoryview(donnees).cast("H")
        for lot in (self.apercu, self.points):
            faux_permis = (1 - seuil) * len(lot)
            faux = 0
            for dx, dy, attendu in lot:
                if not proches(pixels[dy * pas + dx], attendu):
                    faux += 1
                    if faux > faux_permis:
                        return False
        return True


def modele_image(chemin, pas=1):
    """The opaque pixels of a game picture."""
    img = image_gif(chemin)
    return Modele([(i, j, rgb565(img.pixel(i, j))) for j in range(0, img.hauteur, pas)
                   for i in range(0, img.largeur, pas) if img.pixel(i, j) != CYAN])


def modeles_fond():
    """What the window shows once its background is up, where nothing else is drawn at once:
    two floor cells without overlay and pillar-free (the start cell and one below its right
    neighbour), the top of the panel with its title picture, and the bottom of the panel."""
    flat1 = image_gif(IMAGES / "fond" / "flat1.gif")
    nova2 = image_gif(IMAGES / "fond" / "nova2.gif")
    titre = image_gif(IMAGES / "fond" / "dynoclast.gif")
    panneau = image_gif(IMAGES / "fond" / "panneau_droite.gif")
    sol = Modele([(i, j, rgb565(flat1.pixel(i, j))) for j in range(0, 50, 2)
                  for i in range(0, 50, 2)])

    def haut(i, j):
        if j >= 50:
            return panneau.pixel(i, j - 50)
        if 26 <= j < 49 and titre.pixel(i, j - 26) != CYAN:
            return titre.pixel(i, j - 26)
        return nova2.pixel(i, j)

    panneau_haut = Modele([(i, j, rgb565(haut(i, j))) for j in range(0, 110, 3)
                           for i in range(0, 150, 3)])
    panneau_bas = Modele([(i, j, rgb565(panneau.pixel(i, j + 520))) for j in range(0, 70, 3)
                          for i in range(0, 150, 3)])
    return [((50, 100, 50, 50), sol), ((100, 150, 50, 50), sol),
            ((850, 0, 150, 110), panneau_haut), ((850, 570, 150, 70), panneau_bas)]


def resume(valeurs, unite="ms", chiffres=1):
    if not valeurs:
        return "n/a"
    v = sorted(valeurs)
    return "min %.*f / med %.*f / max %.*f %s (n=%d)" % (chiffres, v[0], chiffres,
                                                         statistics.median(v), chiffres, v[-1],
                                                         unite, len(v))


# -- 1. start-up -------------------------------------------------------------------------------
class JeuChrono(Jeu):
    """A run whose exec time is taken right before the game starts, with the X connection
    already open."""

    def _demarre_jeu(self):
        self.x = Affichage(self.affichage)
        self.t_exec = time.monotonic()
        super()._demarre_jeu()

    def __exit__(self, *exc):
        # The connection goes before its server does: Xlib ends the process on a lost one.
        self.x.ferme()
        return super().__exit__(*exc)


def mesure_demarrage(repetitions):
    modeles = modeles_fond()
    fenetres, fonds = [], []
    for _ in range(repetitions):
        with JeuChrono(config=config_octets()) as jeu:
            x = jeu.x
            fenetre = None
            limite = time.monotonic() + 30
            while time.monotonic() < limite:
                if fenetre is None:
                    fenetre = x.cherche_fenetre()
                    if fenetre is not None:
                        x.suit_fenetre(fenetre)
                        fenetres.append((time.monotonic() - jeu.t_exec) * 1000)
                else:
                    maintenant = time.monotonic()
                    if all((z := x.zone(*rect)) is not None and m.vu(z) for rect, m in modeles):
                        fonds.append((maintenant - jeu.t_exec) * 1000)
                        break
                if not jeu.en_cours():
                    raise RuntimeError("the game ended during start-up: %r" % jeu.erreurs())
                time.sleep(0.001)
            else:
                raise RuntimeError("the background never showed in full")
    return {"fenetre_ms": fenetres, "fond_ms": fonds}


# -- helpers for runs that play ----------------------------------------------------------------
def lit_stat(pid):
    """utime + stime of a process, in seconds."""
    champs = pathlib.Path("/proc/%d/stat" % pid).read_text().rsplit(")", 1)[1].split()
    return (int(champs[11]) + int(champs[12])) / os.sysconf("SC_CLK_TCK")


def lit_status(pid):
    valeurs = {}
    for ligne in pathlib.Path("/proc/%d/status" % pid).read_text().splitlines():
        cle, _, reste = ligne.partition(":")
        if cle in ("VmHWM", "VmRSS", "Threads"):
            valeurs[cle] = int(reste.split()[0])
    return valeurs


def en_jeu(config):
    """A game started up to its first round; the caller closes it."""
    jeu = Jeu(config=config)
    jeu.__enter__()
    try:
        jeu.demarre_partie()
        x = Affichage(jeu.affichage)
        x.suit_fenetre(jeu.fenetre)
    except BaseException:
        jeu.__exit__(None, None, None)
        raise
    return jeu, x


def ferme(jeu, x):
    x.ferme()
    jeu.termine()
    code = jeu.attend_fin(20)
    jeu.__exit__(None, None, None)
    return code


# -- 2 and 3. CPU of an idle round with monsters, then peak memory after some play ------------
def mesure_cpu_memoire(secondes):
    jeu, x = en_jeu(config_octets(nombre_monstres=5, energie_joueurs=200))
    try:
        pid = jeu.processus.pid
        xvfb = jeu.xvfb.pid
        t0, c0, s0 = time.monotonic(), lit_stat(pid), lit_stat(xvfb)
        time.sleep(secondes)
        t1, c1, s1 = time.monotonic(), lit_stat(pid), lit_stat(xvfb)
        fils_idle = lit_status(pid)["Threads"]
        # A little play: both players walk, lay a bomb and fire a rocket.
        for nom, duree in (("d", 0.6), ("Tab", 0.05), ("q", 0.3), ("Control_L", 0.05),
                           ("KP_4", 0.6), ("KP_Enter", 0.05), ("KP_6", 0.3), ("KP_0", 0.05),
                           ("s", 0.5), ("z", 0.5)):
            x.touche(nom, True)
            time.sleep(duree)
            x.touche(nom, False)
            time.sleep(0.1)
        time.sleep(3.5)
        status = lit_status(pid)
    finally:
        code = ferme(jeu, x)
    return {"cpu_pour_cent": 100 * (c1 - c0) / (t1 - t0),
            "xvfb_cpu_pour_cent": 100 * (s1 - s0) / (t1 - t0), "fenetre_s": t1 - t0,
            "threads_idle": fils_idle, "vmhwm_ko": status["VmHWM"], "vmrss_ko": status["VmRSS"],
            "code_sortie": code}


# -- 4. frame period ---------------------------------------------------------------------------
RANGEE_2 = (0, 100, 850, 50)


def changements(x, rect, duree, regroupe=0.005):
    """The instants (s) at which a rectangle's pixels change, changes closer than `regroupe`
    to the previous one counted as one (a picture and the erasing behind it are two updates)."""
    instants = []
    avant = x.zone(*rect)[0]
    dernier = -1.0
    fin = time.monotonic() + duree
    while True:
        maintenant = time.monotonic()
        if maintenant >= fin:
            return instants
        z = x.zone(*rect)[0]
        if z != avant:
            if maintenant - dernier > regroupe:
                instants.append(maintenant)
            dernier = maintenant
            avant = z


def periode_frame(x, vitesse, pas=60):
    """Player I walks right along row 2 (treading on the spot once something stops him: his
    walking picture still moves on every frame) and every new picture is timed."""
    x.touche("d", True)
    try:
        instants = changements(x, RANGEE_2, pas * max(vitesse, 5) / 1000 + 0.3)
    finally:
        x.touche("d", False)
    time.sleep(0.2)
    # The turn costs one frame's wait and the first picture may be caught half-way.
    ecarts = [(b - a) * 1000 for a, b in zip(instants[2:], instants[3:])]
    return ecarts


# -- 5. bombs ----------------------------------------------------------------------------------
FLAMME = None


def delai_bombe(x, touche, cellule_bombe, cellule_flamme):
    """Sends the drop key and times the bomb's first picture on its cell (the player is drawn
    over it only at the next frame) and the flame picture on the neighbouring cell."""
    bx, by = cellule_bombe
    fx, fy = cellule_flamme
    rect_bombe = (bx * CASE, by * CASE, CASE, CASE)
    rect_flamme = (fx * CASE, fy * CASE, CASE, CASE)
    # Anywhere in a frame: the key waits for the frame's event step.
    time.sleep(random.uniform(0, 0.1))
    avant = x.zone(*rect_bombe)[0]
    t_envoi = time.monotonic()
    x.touche(touche, True)
    t_pose = t_flamme = None
    relachee = False
    limite = t_envoi + 6
    while time.monotonic() < limite:
        if not relachee and time.monotonic() - t_envoi > 0.03:
            x.touche(touche, False)
            relachee = True
        if t_pose is None:
            maintenant = time.monotonic()
            if x.zone(*rect_bombe)[0] != avant:
                t_pose = maintenant
        maintenant = time.monotonic()
        if FLAMME.vu(x.zone(*rect_flamme)):
            t_flamme = maintenant
            break
        time.sleep(0.0005)
    if not relachee:
        x.touche(touche, False)
    ms = lambda t: None if t is None else (t - t_envoi) * 1000
    return {"pose_ms": ms(t_pose), "flamme_ms": ms(t_flamme),
            "pose_a_flamme_ms": None if None in (t_pose, t_flamme) else (t_flamme - t_pose) * 1000}


def mesure_bombes(x, repetitions=3):
    """Player I on (1, 2) sends his flame to (2, 2); player II on (15, 10) sends his to
    (14, 10); their other neighbours are border and pillars. Each stays on his bomb and loses
    50 a time, so they start at 200. They take turns, so each one's bomb is back in time."""
    resultats = []
    for _ in range(repetitions):
        resultats.append(dict(joueur="I", **delai_bombe(x, "Tab", (1, 2), (2, 2))))
        resultats.append(dict(joueur="II", **delai_bombe(x, "KP_Enter", (15, 10), (14, 10))))
    time.sleep(1.0)
    return resultats


# -- 6. key to picture -------------------------------------------------------------------------
def mesure_latence(x, repetitions=10):
    """Player I treads up against the pillar above his start cell: once he faces up, a key-down
    of up starts no turn, so the first change of his cell is his next walking picture."""
    cellule = (50, 100, 50, 50)
    x.touche("z", True)
    time.sleep(0.4)
    x.touche("z", False)
    time.sleep(0.3)
    latences = []
    for _ in range(repetitions):
        time.sleep(random.uniform(0.15, 0.3))
        avant = x.zone(*cellule)[0]
        t_envoi = time.monotonic()
        x.touche("z", True)
        t_vu = None
        while time.monotonic() < t_envoi + 2:
            maintenant = time.monotonic()
            if x.zone(*cellule)[0] != avant:
                t_vu = maintenant
                break
        x.touche("z", False)
        if t_vu is not None:
            latences.append((t_vu - t_envoi) * 1000)
        time.sleep(0.1)
    return latences


def mesure_jeu_ouvert(vitesse, bombes_et_latence):
    """A round with no monster and no box at that frame delay."""
    jeu, x = en_jeu(config_octets(vitesse_joueurs=vitesse, nombre_monstres=0,
                                  pourcentage_cases=0, energie_joueurs=200))
    resultat = {"vitesse_joueurs": vitesse}
    try:
        if bombes_et_latence:
            resultat["bombes"] = mesure_bombes(x)
            resultat["latence_ms"] = mesure_latence(x)
        resultat["periode_ms"] = periode_frame(x, vitesse)
    finally:
        resultat["code_sortie"] = ferme(jeu, x)
    return resultat


# -- the run -----------------------------------------------------------------------------------
def machine():
    modele = "?"
    for ligne in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
        if ligne.startswith("model name"):
            modele = ligne.split(":", 1)[1].strip()
            break
    return {"nproc": os.cpu_count(), "cpu": modele, "date": datetime.date.today().isoformat()}


def principal():
    global FLAMME
    if not (BUILD / "dynoclast").exists():
        sys.exit("no dynoclast in %s" % BUILD)
    FLAMME = modele_image(IMAGES / "bombe" / "bombe07.gif", pas=2)
    vitesses = [int(v) for v in ARGS.vitesses.split(",") if v]
    debut = time.monotonic()
    brut = {"machine": machine(), "build": str(BUILD)}

    print("start-up ...", flush=True)
    brut["demarrage"] = mesure_demarrage(ARGS.repetitions)
    print("idle round with monsters, then play ...", flush=True)
    brut["cpu_memoire"] = mesure_cpu_memoire(ARGS.cpu_secondes)
    brut["rondes"] = []
    for v in vitesses:
        print("open round, vitesse_joueurs %d ..." % v, flush=True)
        brut["rondes"].append(mesure_jeu_ouvert(v, bombes_et_latence=(v == 50)))
    brut["duree_s"] = time.monotonic() - debut

    dossier = ICI / "resultats"
    dossier.mkdir(exist_ok=True)
    fichier = dossier / ("%s.json" % datetime.datetime.now().strftime("%Y%m%d-%H%M%S"))
    fichier.write_text(json.dumps(brut, indent=2))
    imprime(brut)
    print("raw results: %s" % fichier)


def imprime(brut):
    lignes = []
    d = brut["demarrage"]
    lignes.append(("exec to window mapped", resume(d["fenetre_ms"]), "-"))
    lignes.append(("exec to first full window update", resume(d["fond_ms"]), "-"))
    c = brut["cpu_memoire"]
    lignes.append(("peak memory VmHWM (round played)", "%.1f MiB (RSS at quit %.1f MiB)"
                   % (c["vmhwm_ko"] / 1024, c["vmrss_ko"] / 1024), "-"))
    lignes.append(("CPU, idle round, 5 monsters", "%.1f %% of one core (Xvfb %.1f %%), %d threads"
                   % (c["cpu_pour_cent"], c["xvfb_cpu_pour_cent"], c["threads_idle"]), "-"))
    for r in brut["rondes"]:
        v = r["vitesse_joueurs"]
        lignes.append(("frame period, vitesse_joueurs %d" % v, resume(r["periode_ms"]),
                       ">= %d ms (sleep + work)" % v))
        if "bombes" in r:
            b = r["bombes"]
            lignes.append(("drop key to flames", resume([e["flamme_ms"] for e in b
                                                         if e["flamme_ms"] is not None]),
                           "2450 + up to one frame (%d)" % v))
            lignes.append(("bomb's first picture to flames",
                           resume([e["pose_a_flamme_ms"] for e in b
                                   if e["pose_a_flamme_ms"] is not None]), "2450 ms"))
            lignes.append(("drop key to bomb's first picture",
                           resume([e["pose_ms"] for e in b if e["pose_ms"] is not None]),
                           "0 to %d ms" % v))
            lignes.append(("walking key to next picture", resume(r["latence_ms"]),
                           "%d to %d ms" % (v, 2 * v)))
    largeur_a = max(len(a) for a, _, _ in lignes)
    largeur_b = max(len(b) for _, b, _ in lignes)
    m = brut["machine"]
    print()
    print("Dynoclast benchmark, %s, nproc %d, %s (%.0f s)" % (m["date"], m["nproc"], m["cpu"],
                                                            brut["duree_s"]))
    print("%-*s  %-*s  %s" % (largeur_a, "what", largeur_b, "measured", "expected"))
    for a, b, e in lignes:
        print("%-*s  %-*s  %s" % (largeur_a, a, largeur_b, b, e))


if __name__ == "__main__":
    principal()
