// Arbitrary bytes as "dynoclast.conf", read by the real loader from a private directory.
//
// After each input the records must hold what every reader relies on: each setting within the
// range the configuration menus keep, each key code inside SDL's table; a file shorter than the
// record keeps every default; a whole record is taken value by value, clamped only where it is
// out of range; and saving what was read, then reading it again, changes nothing.
//
// The loader's reports are caught in memory by pointing the stdio stream `stderr` (a plain
// variable in the GNU C library) at a memory stream around each call: they are checked (one line,
// naming the file, exactly when something was kept back or mended) and never reach the fuzzer's
// output. Sanitizer reports write to descriptor 2 directly, so a crash inside the loader still
// shows in full.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "gst_configure.h"

namespace {

constexpr int NB_REGLAGES = 9;
constexpr int NB_TOUCHES = 2 * CONFIG_NB_TOUCHES;
constexpr int NB_VALEURS = NB_REGLAGES + NB_TOUCHES;

struct Plage {
    const char *nom;
    Sint32 min;
    Sint32 max;
};

// Written out again here rather than taken from the loader, so the two can disagree.
constexpr std::array<Plage, NB_REGLAGES> plages = {{
    {"vitesse_joueurs", 0, 200},
    {"nombre_vies", 1, 50},
    {"energie_joueurs", 25, 200},
    {"position_piliers", 0, 1},
    {"nombre_monstres", 0, 119},
    {"pourcentage_cases", 0, 90},
    {"pourcentage_bonus", 0, 90},
    {"energie_monstres", 25, 200},
    {"volume_son", 0, 128},
}};

constexpr std::array<Sint32, NB_VALEURS> defauts = {
    50,      5,       100,     1,       5,       65,      25,           100,     128,
    SDLK_s,  SDLK_q,  SDLK_z,  SDLK_d,  SDLK_TAB, SDLK_LCTRL,
    SDLK_KP2, SDLK_KP4, SDLK_KP8, SDLK_KP6, SDLK_KP_ENTER, SDLK_KP0};

std::string dossier;

[[noreturn]] void echec(const char *quoi, const uint8_t *donnees, size_t taille)
{
    fprintf(stderr, "settings loader invariant broken: %s (input of %zu bytes)\n", quoi, taille);
    for (size_t i = 0; i < taille && i < 128; ++i) fprintf(stderr, "%02x", donnees[i]);
    fprintf(stderr, "\n");
    abort();
}

std::array<Sint32, NB_VALEURS> en_memoire()
{
    std::array<Sint32, NB_VALEURS> v{};
    memcpy(v.data(), &config, sizeof config);
    memcpy(v.data() + NB_REGLAGES, config_touches_joueurs, sizeof config_touches_joueurs);
    return v;
}

Sint32 gros_boutiste(const uint8_t *o)
{
    return static_cast<Sint32>((uint32_t{o[0]} << 24) | (uint32_t{o[1]} << 16) |
                               (uint32_t{o[2]} << 8) | uint32_t{o[3]});
}

bool ecrit_fichier(const uint8_t *donnees, size_t taille)
{
    FILE *f = fopen(CONFIG_FICHIER, "wb");
    if (f == nullptr) return false;
    const bool ok = fwrite(donnees, 1, taille, f) == taille;
    return fclose(f) == 0 && ok;
}

std::string lit_fichier()
{
    std::string contenu;
    FILE *f = fopen(CONFIG_FICHIER, "rb");
    if (f == nullptr) return contenu;
    std::array<char, 256> tampon{};
    size_t n = 0;
    while ((n = fread(tampon.data(), 1, tampon.size(), f)) > 0) contenu.append(tampon.data(), n);
    fclose(f);
    return contenu;
}

// Runs the loader with its reports caught; returns what it reported.
std::string charge_en_captant()
{
    char *texte = nullptr;
    size_t longueur = 0;
    FILE *capture = open_memstream(&texte, &longueur);
    if (capture == nullptr) {
        perror("open_memstream");
        abort();
    }
    FILE *vrai = stderr;
    stderr = capture;
    config_charge();
    stderr = vrai;
    fclose(capture);
    std::string rapport(texte, longueur);
    free(texte);
    return rapport;
}

void nettoie()
{
    unlink((dossier + "/" + CONFIG_FICHIER).c_str());
    rmdir(dossier.c_str());
}

}  // namespace

// The loader reads from the current directory, so the whole run moves to a private one before
// libFuzzer looks at its arguments: corpus and artifact paths must be absolute.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // In memory where there is such a file system: every input saves the settings, and the
    // save's fsync would otherwise make the disk set the pace.
    std::array<char, 64> modele{};
    bool fait = false;
    for (const char *racine : {"/dev/shm", "/tmp"}) {
        snprintf(modele.data(), modele.size(), "%s/dynoclast-fuzz-XXXXXX", racine);
        if (mkdtemp(modele.data()) != nullptr) {
            fait = true;
            break;
        }
    }
    if (!fait || chdir(modele.data()) != 0) {
        perror("private directory");
        exit(1);
    }
    dossier = modele.data();
    atexit(nettoie);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    config_defauts();
    if (!ecrit_fichier(donnees, taille)) {
        perror(CONFIG_FICHIER);
        abort();
    }
    const std::string rapport = charge_en_captant();
    const std::array<Sint32, NB_VALEURS> lu = en_memoire();

    for (int i = 0; i < NB_REGLAGES; ++i) {
        const Plage &p = plages[static_cast<size_t>(i)];
        if (lu[static_cast<size_t>(i)] < p.min || lu[static_cast<size_t>(i)] > p.max)
            echec(p.nom, donnees, taille);
    }
    for (int i = NB_REGLAGES; i < NB_VALEURS; ++i)
        if (lu[static_cast<size_t>(i)] < 0 || lu[static_cast<size_t>(i)] >= SDLK_LAST)
            echec("key code outside [0, SDLK_LAST)", donnees, taille);

    const bool raconte = !rapport.empty();
    if (raconte && (rapport.rfind("dynoclast.conf: ", 0) != 0 || rapport.back() != '\n' ||
                    std::count(rapport.begin(), rapport.end(), '\n') != 1))
        echec("the report is not one line naming the file", donnees, taille);

    if (taille < CONFIG_TAILLE_FICHIER) {
        if (lu != defauts) echec("a short file changed a setting", donnees, taille);
        if (!raconte) echec("a short file went unreported", donnees, taille);
    } else {
        bool mende = false;
        for (int i = 0; i < NB_VALEURS; ++i) {
            const Sint32 v = gros_boutiste(donnees + 4 * i);
            Sint32 attendu = v;
            if (i < NB_REGLAGES) {
                const Plage &p = plages[static_cast<size_t>(i)];
                attendu = std::clamp(v, p.min, p.max);
            } else if (v < 0 || v >= SDLK_LAST) {
                attendu = SDLK_UNKNOWN;
            }
            mende |= attendu != v;
            // In range: taken exactly; out of range: the nearest end, or no key.
            if (lu[static_cast<size_t>(i)] != attendu)
                echec(attendu != v ? "a value was not mended to its range"
                                   : "an in-range value changed",
                      donnees, taille);
        }
        if (raconte != mende)
            echec(mende ? "a mended value went unreported" : "an in-range file was reported",
                  donnees, taille);
    }

    // What was read saves to the 84 bytes of those values and reads back the same, silently.
    if (config_sauve() != 1) echec("the settings could not be saved", donnees, taille);
    const std::string sauve = lit_fichier();
    if (sauve.size() != static_cast<size_t>(CONFIG_TAILLE_FICHIER))
        echec("the saved file is not 84 bytes", donnees, taille);
    for (int i = 0; i < NB_VALEURS; ++i)
        if (gros_boutiste(reinterpret_cast<const uint8_t *>(sauve.data()) + 4 * i) !=
            lu[static_cast<size_t>(i)])
            echec("the saved file differs from the records", donnees, taille);
    config_defauts();
    if (!charge_en_captant().empty() || en_memoire() != lu)
        echec("reading the saved file again changed something", donnees, taille);
    return 0;
}
