// The generated pictures and sounds: every file the game reads, at the size the game's layout
// relies on, with palettes that the cyan colour key and the 16-bit display treat right, and the
// same bytes on every run of the generator.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#ifndef GENERATEUR_CHEMIN
#define GENERATEUR_CHEMIN DYNOCLAST_DONNEES "/tools/generateur/generateur"
#endif

namespace fs = std::filesystem;

namespace {

struct Attendu {
    std::string chemin;  // under Images/
    int w, h;            // -1: checked by its own rule (the letters)
    bool cle;            // the game sets the cyan colour key on it
};

std::vector<Attendu> images_attendues() {
    std::vector<Attendu> v = {
        {"fond/flat1.gif", 50, 50, false},        {"fond/flat2.gif", 50, 50, false},
        {"fond/flat3.gif", 50, 50, false},        {"fond/nova2.gif", 150, 50, false},
        {"fond/panneau_droite.gif", 150, 600, false}, {"fond/dynoclast.gif", 150, 23, true},
        {"fond/visage1.gif", 64, 64, true},       {"fond/visage2.gif", 64, 64, true},
        {"dialogue/dialogue3.gif", 600, 280, true}, {"dialogue/choix1.gif", 26, 22, true},
        {"dialogue/choix2.gif", 26, 22, true},
        {"divers/brique.gif", 50, 50, false},     {"divers/pierre.gif", 50, 50, false},
        {"divers/metal.gif", 50, 50, false},      {"divers/calcaire.gif", 50, 50, false},
        {"divers/boite.gif", 50, 50, true},       {"divers/bombe.gif", 50, 50, true},
        {"divers/armure.gif", 50, 50, true},      {"divers/poudre.gif", 50, 50, true},
        {"divers/roquette.gif", 50, 50, true},    {"divers/bonus_malus.gif", 50, 50, true},
        {"roquette/roqc0.gif", 50, 50, true},     {"roquette/roqd0.gif", 50, 50, true},
    };
    for (int i = 1; i <= 4; ++i) v.push_back({"dialogue/f" + std::to_string(i) + ".gif", 16, 40, true});
    for (int c = 33; c <= 95; ++c) {
        char nom[32];
        std::snprintf(nom, sizeof nom, "caracteres/car0%d.gif", c);
        v.push_back({nom, -1, -1, true});
    }
    for (const char *prefixe : {"player/play", "player2/spos", "troo/troo"}) {
        for (char lettre = 'a'; lettre <= 'l'; ++lettre) {
            int directions = lettre <= 'g' ? 4 : 1;  // the death frames exist facing down only
            for (int d = 0; d < directions; ++d)
                v.push_back({std::string(prefixe) + lettre + std::to_string(d) + ".gif", 40, 40, true});
        }
    }
    for (int k = 0; k <= 8; ++k) v.push_back({"bombe/bombe0" + std::to_string(k) + ".gif", 50, 50, true});
    for (char lettre : {'a', 'b'})
        for (int d = 0; d < 4; ++d)
            v.push_back({std::string("roquette/roq") + lettre + std::to_string(d) + ".gif", d % 2 ? 25 : 14,
                         d % 2 ? 14 : 25, true});
    return v;
}

const std::vector<std::string> SONS = {
    "Explose.wav",     "PoseBombe.wav",      "Ramasse.wav",       "Plainte.wav",    "Mort0.wav",
    "Mort1.wav",       "RoqTir.wav",         "RoqExplose.wav",    "Glisse.wav",     "Choix.wav",
    "MonstrePlainte.wav", "MonstreMort.wav", "MonstreApparition.wav", "MonstreFrotte.wav", "Tink.wav",
    "PoseLettre.wav",  "Fondu.wav",
};

std::string image(const std::string &relatif) { return "./Images/" + relatif; }

// An IMG_Load result released at the end of the scope.
struct Surface {
    SDL_Surface *s;
    explicit Surface(const std::string &chemin) : s(IMG_Load(chemin.c_str())) {}
    ~Surface() {
        if (s) SDL_FreeSurface(s);
    }
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;
    Uint8 index(int x, int y) const { return static_cast<Uint8 *>(s->pixels)[y * s->pitch + x]; }
    SDL_Color couleur(int x, int y) const { return s->format->palette->colors[index(x, y)]; }
    bool cyan(int x, int y) const {
        SDL_Color c = couleur(x, y);
        return c.r == 0 && c.g == 255 && c.b == 255;
    }
    std::set<int> indices_utilises() const {
        std::set<int> u;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) u.insert(index(x, y));
        return u;
    }
};

int distance2_cyan(SDL_Color c) { return c.r * c.r + (255 - c.g) * (255 - c.g) + (255 - c.b) * (255 - c.b); }
bool est_cyan(SDL_Color c) { return c.r == 0 && c.g == 255 && c.b == 255; }

class Assets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

// Every picture exists at its path, loads as an 8-bit palettised picture of its size, and comes
// back without a colour key of its own (a GIF transparency extension would set one).
TEST_F(Assets, EveryPictureLoadsAsEightBitsAtItsSizeWithoutAKeyOfItsOwn) {
    const auto attendues = images_attendues();
    EXPECT_EQ(attendues.size(), 206u);
    for (const Attendu &a : attendues) {
        SCOPED_TRACE(a.chemin);
        Surface im(image(a.chemin));
        ASSERT_NE(im.s, nullptr) << IMG_GetError();
        EXPECT_EQ(im.s->format->BitsPerPixel, 8);
        ASSERT_NE(im.s->format->palette, nullptr);
        EXPECT_LE(im.s->format->palette->ncolors, 256);
        EXPECT_EQ(im.s->flags & SDL_SRCCOLORKEY, 0u);
        if (a.w >= 0) {
            EXPECT_EQ(im.s->w, a.w);
            EXPECT_EQ(im.s->h, a.h);
        }
    }
}

// SDL_MapRGB(0, 255, 255) picks the nearest palette entry: a keyed picture must hold exact cyan
// (and nothing close to it), and its background must be that entry; a picture drawn without a
// key must hold nothing cyan-like at all, or the game would show it as a hole somewhere.
TEST_F(Assets, CyanIsTheKeyOfKeyedPicturesAndAbsentFromTheOthers) {
    const int PRES = 64 * 64;
    for (const Attendu &a : images_attendues()) {
        SCOPED_TRACE(a.chemin);
        Surface im(image(a.chemin));
        ASSERT_NE(im.s, nullptr);
        const SDL_Palette *pal = im.s->format->palette;
        if (a.cle) {
            Uint32 cle = SDL_MapRGB(im.s->format, 0, 255, 255);
            ASSERT_LT(int(cle), pal->ncolors);
            EXPECT_TRUE(est_cyan(pal->colors[cle]));
            const int w = im.s->w - 1, h = im.s->h - 1;
            EXPECT_TRUE(im.index(0, 0) == cle || im.index(w, 0) == cle || im.index(0, h) == cle ||
                        im.index(w, h) == cle);
            for (int i : im.indices_utilises())
                if (Uint32(i) != cle) EXPECT_GE(distance2_cyan(pal->colors[i]), PRES) << "entry " << i;
        } else {
            for (int i = 0; i < pal->ncolors; ++i) EXPECT_GE(distance2_cyan(pal->colors[i]), PRES) << "entry " << i;
        }
    }
}

// The display is 16-bit: two colours of a picture that differ only in the bits that 565
// packing drops would merge into one and the detail they draw would vanish.
TEST_F(Assets, ColoursStayApartOnTheSixteenBitDisplay) {
    for (const Attendu &a : images_attendues()) {
        SCOPED_TRACE(a.chemin);
        Surface im(image(a.chemin));
        ASSERT_NE(im.s, nullptr);
        std::set<Uint16> vus;
        for (int i : im.indices_utilises()) {
            SDL_Color c = im.s->format->palette->colors[i];
            Uint16 p = Uint16(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
            EXPECT_TRUE(vus.insert(p).second) << "entry " << i << " merges with another";
        }
    }
}

int largeur_lettre(int code) {
    char nom[32];
    std::snprintf(nom, sizeof nom, "caracteres/car0%d.gif", code);
    Surface im(image(nom));
    return im.s ? im.s->w : -1000;
}

// Lines are updated 16 pixels high and player I's name must not reach the explosions above
// his pose; erasing works in cells of 15; numbers are cleared in widths of 'S'.
TEST_F(Assets, LettersFitTheTextGrid) {
    for (int c = 33; c <= 95; ++c) {
        SCOPED_TRACE(c);
        char nom[32];
        std::snprintf(nom, sizeof nom, "caracteres/car0%d.gif", c);
        Surface im(image(nom));
        ASSERT_NE(im.s, nullptr);
        EXPECT_LE(im.s->h, 15);
        EXPECT_LE(im.s->w + 1, 15);
        EXPECT_GT(im.s->w, 1);
    }
    const int s = largeur_lettre('S');
    for (int c : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', '%'}) {
        SCOPED_TRACE(c);
        EXPECT_GE(s, largeur_lettre(c) + 1);
    }
}

// A text's width as the game's font moves its pen: each letter and a gap, a blank as wide as '!'.
int largeur_texte(const std::string &texte) {
    int total = 0;
    for (unsigned char c : texte) {
        int code = std::toupper(c);
        total += code == ' ' ? largeur_lettre('!') : largeur_lettre(code) + 1;
    }
    return total;
}

// The face is drawn over the other face without erasing: both must be the same size and let
// the panel show through at exactly the same pixels, or a ghost of one stays under the other.
TEST_F(Assets, FacesShareTheirSizeAndSilhouette) {
    Surface repos(image("fond/visage1.gif")), grimace(image("fond/visage2.gif"));
    ASSERT_NE(repos.s, nullptr);
    ASSERT_NE(grimace.s, nullptr);
    ASSERT_EQ(repos.s->w, grimace.s->w);
    ASSERT_EQ(repos.s->h, grimace.s->h);
    EXPECT_LE(repos.s->w, 100);
    EXPECT_LE(repos.s->h, 100);
    int differences = 0;
    for (int y = 0; y < repos.s->h; ++y)
        for (int x = 0; x < repos.s->w; ++x) differences += repos.cyan(x, y) != grimace.cyan(x, y);
    EXPECT_EQ(differences, 0);
}

// The box at (200, 150) stays inside the 1000 x 650 window; its interior is opaque (only the
// rounded corners are cut out) so text reads on it; the torches at x + 10 and x + w - 27 and
// the pointer at x + 50 stay in the margins left of the text at x + 30 and the choices at x + 80.
TEST_F(Assets, BoxFrameTorchesAndPointerFitTheMenuLayout) {
    Surface boite(image("dialogue/dialogue3.gif")), torche(image("dialogue/f1.gif")),
        pointeur(image("dialogue/choix1.gif"));
    ASSERT_NE(boite.s, nullptr);
    ASSERT_NE(torche.s, nullptr);
    ASSERT_NE(pointeur.s, nullptr);
    const int w = boite.s->w, h = boite.s->h;
    EXPECT_LE(200 + w, 1000);
    EXPECT_LE(150 + h, 650);
    // the tallest box: a key menu, title and six choices 23 apart after a gap of 7, each line
    // 16 high, with a margin below
    EXPECT_GE(h, 10 + 7 + 7 * 23 + 16 + 10);
    // the widest line, on the keys help page, stays between the 30-pixel side margins
    for (const char *ligne : {"PII : ,kpepad, 2  4  8  6  0  enter", "PI : s  q  z  d  tab  left-ctrl  ",
                              "I hope it will not be you !", "down left up right drop fire"})
        EXPECT_LE(largeur_texte(ligne), w - 60) << ligne;
    EXPECT_LE(10 + torche.s->w, 30);
    EXPECT_LE(w - 27 + torche.s->w, w - 10);
    EXPECT_LE(125 + torche.s->h, h);
    EXPECT_LE(50 + pointeur.s->w, 80);
    const int coin = 20;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool dans_un_coin = (x < coin || x >= w - coin) && (y < coin || y >= h - coin);
            if (!dans_un_coin) ASSERT_FALSE(boite.cyan(x, y)) << x << "," << y;
        }
}

double luminance(SDL_Color c) {
    auto lin = [](int v) {
        double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Mean luminance of a rectangle of a picture, its keyed pixels left out.
double luminance_moyenne(const Surface &im, int x0, int y0, int x1, int y1) {
    double somme = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!im.cyan(x, y)) {
                somme += luminance(im.couleur(x, y));
                ++n;
            }
    return n ? somme / n : 0;
}

// Text is written on the floor, on the side panel and inside the boxes: the bright fill of the
// letters must stand out from all three: a contrast ratio of at least 4.5 on the panel and in
// the boxes, where every line is written, and 3 on the bare floor.
TEST_F(Assets, LettersStandOutFromThePanelTheBoxAndTheFloor) {
    Surface panneau(image("fond/panneau_droite.gif")), boite(image("dialogue/dialogue3.gif")),
        sol(image("fond/flat1.gif"));
    ASSERT_NE(panneau.s, nullptr);
    ASSERT_NE(boite.s, nullptr);
    ASSERT_NE(sol.s, nullptr);
    const double fonds[] = {luminance_moyenne(panneau, 5, 0, 150, 600),
                            luminance_moyenne(boite, 30, 20, boite.s->w - 30, boite.s->h - 20),
                            luminance_moyenne(sol, 0, 0, 50, 50)};
    for (int c : {'E', 'N', 'R', 'S', '0', '5', '%'}) {
        SCOPED_TRACE(c);
        char nom[32];
        std::snprintf(nom, sizeof nom, "caracteres/car0%d.gif", c);
        Surface lettre(image(nom));
        ASSERT_NE(lettre.s, nullptr);
        std::vector<double> l;
        for (int y = 0; y < lettre.s->h; ++y)
            for (int x = 0; x < lettre.s->w; ++x)
                if (!lettre.cyan(x, y)) l.push_back(luminance(lettre.couleur(x, y)));
        ASSERT_FALSE(l.empty());
        std::sort(l.begin(), l.end());
        double remplissage = 0;  // the brightest third: the fill, not the outline or its edge
        const size_t debut = l.size() * 2 / 3;
        for (size_t i = debut; i < l.size(); ++i) remplissage += l[i];
        remplissage /= double(l.size() - debut);
        const double minimums[] = {4.5, 4.5, 3.0};
        for (int k = 0; k < 3; ++k)
            EXPECT_GE((remplissage + 0.05) / (fonds[k] + 0.05), minimums[k]) << "background " << k;
    }
}

// The explosion pictures are also the flames in the neighbouring cells: the fire must reach
// the middle of every side of the cell, so that flames join into one blaze.
TEST_F(Assets, ExplosionsReachTheMiddleOfEverySide) {
    for (const char *nom : {"bombe/bombe07.gif", "bombe/bombe08.gif"}) {
        SCOPED_TRACE(nom);
        Surface im(image(nom));
        ASSERT_NE(im.s, nullptr);
        const int m = im.s->w / 2, n = im.s->w - 1;
        EXPECT_FALSE(im.cyan(m, 0));
        EXPECT_FALSE(im.cyan(0, m));
        EXPECT_FALSE(im.cyan(n, m));
        EXPECT_FALSE(im.cyan(m, n));
        int feu = 0;
        for (int y = 0; y < im.s->h; ++y)
            for (int x = 0; x < im.s->w; ++x) feu += !im.cyan(x, y);
        EXPECT_GT(feu, im.s->w * im.s->h * 6 / 10) << "fire fills most of the cell";
    }
}

// Consecutive frames of every animation differ: a walk whose frames are equal would not walk.
TEST_F(Assets, AnimationFramesDiffer) {
    auto pixels = [](const std::string &relatif) {
        Surface im(image(relatif));
        std::vector<Uint32> v;
        if (!im.s) return v;
        for (int y = 0; y < im.s->h; ++y)
            for (int x = 0; x < im.s->w; ++x) {
                SDL_Color c = im.couleur(x, y);
                v.push_back(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
            }
        return v;
    };
    std::vector<std::vector<std::string>> suites;
    for (const char *p : {"player/play", "player2/spos", "troo/troo"}) {
        for (int d = 0; d < 4; ++d) {
            std::vector<std::string> marche, tir;
            for (char l = 'a'; l <= 'd'; ++l) marche.push_back(std::string(p) + l + std::to_string(d) + ".gif");
            for (char l = 'e'; l <= 'f'; ++l) tir.push_back(std::string(p) + l + std::to_string(d) + ".gif");
            suites.push_back(marche);
            suites.push_back(tir);
        }
        std::vector<std::string> mort;
        for (char l = 'h'; l <= 'l'; ++l) mort.push_back(std::string(p) + l + "0.gif");
        suites.push_back(mort);
    }
    std::vector<std::string> bombe, flammes;
    for (int k = 0; k <= 6; ++k) bombe.push_back("bombe/bombe0" + std::to_string(k) + ".gif");
    suites.push_back(bombe);
    suites.push_back({"bombe/bombe07.gif", "bombe/bombe08.gif"});
    suites.push_back({"dialogue/f1.gif", "dialogue/f2.gif", "dialogue/f3.gif", "dialogue/f4.gif"});
    suites.push_back({"dialogue/choix1.gif", "dialogue/choix2.gif"});
    suites.push_back({"fond/visage1.gif", "fond/visage2.gif"});
    for (int d = 0; d < 4; ++d)
        suites.push_back({"roquette/roqa" + std::to_string(d) + ".gif", "roquette/roqb" + std::to_string(d) + ".gif"});
    suites.push_back({"roquette/roqc0.gif", "roquette/roqd0.gif"});
    for (const auto &suite : suites)
        for (size_t i = 0; i + 1 < suite.size(); ++i) {
            SCOPED_TRACE(suite[i] + " / " + suite[i + 1]);
            auto a = pixels(suite[i]), b = pixels(suite[i + 1]);
            ASSERT_FALSE(a.empty());
            EXPECT_NE(a, b);
        }
    // and the two players and the monster do not look alike
    EXPECT_NE(pixels("player/playa0.gif"), pixels("player2/sposa0.gif"));
}

// The WAV header as written: rate, sample size and channel count of the fmt chunk.
struct Format {
    int canaux = 0, frequence = 0, bits = 0;
};
Format format_wav(const std::string &chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::vector<unsigned char> o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Format r;
    auto le16 = [&](size_t i) { return int(o[i] | o[i + 1] << 8); };
    auto le32 = [&](size_t i) { return int(o[i] | o[i + 1] << 8 | o[i + 2] << 16 | unsigned(o[i + 3]) << 24); };
    if (o.size() < 12 || std::string(o.begin(), o.begin() + 4) != "RIFF") return r;
    for (size_t i = 12; i + 8 <= o.size();) {
        std::string id(o.begin() + long(i), o.begin() + long(i) + 4);
        int taille = le32(i + 4);
        if (id == "fmt " && i + 24 <= o.size()) {
            r.canaux = le16(i + 10);
            r.frequence = le32(i + 12);
            r.bits = le16(i + 22);
        }
        i += 8 + size_t(taille) + (taille & 1);
    }
    return r;
}

// Every sound is a 22050 Hz 16-bit WAV that the mixer loads at the game's settings, is not
// silent, and lasts what its use allows: the letter sound plays every 25 to 55 ms on 8 channels,
// the rocket blast also closes every menu (500 ms), the fade sound goes with a 1.6 s fade.
TEST_F(Assets, SoundsLoadAndLastWhatTheirUseAllows) {
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 512), 0) << Mix_GetError();
    int frequence = 0, canaux = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequence, &format, &canaux), 0);
    struct Duree {
        const char *nom;
        double min, max;
    };
    const Duree durees[] = {
        {"Explose.wav", 0.6, 1.0},   {"PoseBombe.wav", 0.05, 0.4},  {"Ramasse.wav", 0.1, 0.8},
        {"Plainte.wav", 0.15, 0.8},  {"Mort0.wav", 0.4, 1.6},       {"Mort1.wav", 0.3, 1.2},
        {"RoqTir.wav", 0.2, 0.9},    {"RoqExplose.wav", 0.15, 0.499}, {"Glisse.wav", 0.4, 1.5},
        {"Choix.wav", 0.02, 0.15},   {"MonstrePlainte.wav", 0.15, 0.8}, {"MonstreMort.wav", 0.4, 1.6},
        {"MonstreApparition.wav", 0.3, 1.5}, {"MonstreFrotte.wav", 0.08, 0.6}, {"Tink.wav", 0.03, 0.3},
        {"PoseLettre.wav", 0.01, 0.099}, {"Fondu.wav", 1.4, 1.8},
    };
    ASSERT_EQ(std::size(durees), SONS.size());
    for (size_t i = 0; i < SONS.size(); ++i) {
        const Duree &d = durees[i];
        ASSERT_EQ(SONS[i], d.nom);
        SCOPED_TRACE(d.nom);
        const std::string chemin = std::string("./Sons/") + d.nom;
        Format f = format_wav(chemin);
        EXPECT_EQ(f.frequence, 22050);
        EXPECT_EQ(f.bits, 16);
        EXPECT_TRUE(f.canaux == 1 || f.canaux == 2);
        Mix_Chunk *son = Mix_LoadWAV(chemin.c_str());
        ASSERT_NE(son, nullptr) << Mix_GetError();
        const double secondes = double(son->alen) / (frequence * canaux * 2);
        EXPECT_GE(secondes, d.min);
        EXPECT_LE(secondes, d.max);
        // samples are big-endian 16-bit, as the device was opened
        int crete = 0;
        double energie = 0;
        for (Uint32 k = 0; k + 1 < son->alen; k += 2) {
            int v = Sint16(Uint16(son->abuf[k] << 8 | son->abuf[k + 1]));
            crete = std::max(crete, std::abs(v));
            energie += double(v) * v;
        }
        EXPECT_GT(crete, 8000) << "audible";
        // a synthesis that blew up clips into a square wave, as loud on average as at its peak
        EXPECT_LT(std::sqrt(energie / (son->alen / 2)), 0.8 * crete) << "not clipped";
        Mix_FreeChunk(son);
    }
    Mix_CloseAudio();
}

std::vector<char> contenu(const fs::path &p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Two runs of the generator write the same set of files, byte for byte: the pictures and sounds
// never depend on the clock, the machine's random state or the order threads finish in.
TEST_F(Assets, TheGeneratorGivesTheSameBytesOnEveryRun) {
    char modele1[] = "/tmp/dynoclast_assets_XXXXXX", modele2[] = "/tmp/dynoclast_assets_XXXXXX";
    ASSERT_NE(mkdtemp(modele1), nullptr);
    ASSERT_NE(mkdtemp(modele2), nullptr);
    const fs::path a(modele1), b(modele2);
    for (const fs::path &dir : {a, b}) {
        const std::string commande = std::string("'") + GENERATEUR_CHEMIN + "' '" + dir.string() + "'";
        ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
    }
    std::set<std::string> fichiers;
    for (const auto &e : fs::recursive_directory_iterator(a))
        if (e.is_regular_file()) fichiers.insert(fs::relative(e.path(), a).string());
    std::set<std::string> attendus;
    for (const Attendu &x : images_attendues()) attendus.insert("Images/" + x.chemin);
    for (const std::string &s : SONS) attendus.insert("Sons/" + s);
    EXPECT_EQ(fichiers, attendus);
    for (const std::string &f : fichiers) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(fs::exists(b / f));
        EXPECT_TRUE(contenu(a / f) == contenu(b / f));
    }
    fs::remove_all(a);
    fs::remove_all(b);
}

}  // namespace
