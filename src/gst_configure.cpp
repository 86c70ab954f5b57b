#include "gst_configure.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

type_config config = {50, 5, 100, 1, 5, 65, 25, 100, 128};

Sint32 config_touches_joueurs[2][CONFIG_NB_TOUCHES] = {
    {SDLK_s, SDLK_q, SDLK_z, SDLK_d, SDLK_TAB, SDLK_LCTRL},
    {SDLK_KP2, SDLK_KP4, SDLK_KP8, SDLK_KP6, SDLK_KP_ENTER, SDLK_KP0},
};

namespace {

constexpr int NB_REGLAGES = 9;
constexpr int NB_VALEURS = NB_REGLAGES + 2 * CONFIG_NB_TOUCHES;
static_assert(NB_VALEURS * 4 == CONFIG_TAILLE_FICHIER, "the file is 21 big-endian integers");
static_assert(sizeof(type_config) == NB_REGLAGES * sizeof(Sint32), "no padding in the record");

// The most monsters a round can ever place: the free cells outside the start zones with the
// sparser pillar layout (124), less the five limestone blocks that every round lays.
constexpr int MONSTRES_MAX = 124 - 5;

struct Borne {
    const char *nom;
    Sint32 min;
    Sint32 max;
};

// Every reader relies on the ranges that the configuration menus keep; a hand-made file must not
// be able to stall or crash the game (a negative frame delay would sleep for weeks).
constexpr std::array<Borne, NB_REGLAGES> bornes = {{
    {"vitesse_joueurs", 0, 200},
    {"nombre_vies", 1, 50},
    {"energie_joueurs", 25, 200},
    {"position_piliers", 0, 1},
    {"nombre_monstres", 0, MONSTRES_MAX},
    {"pourcentage_cases", 0, 90},
    {"pourcentage_bonus", 0, 90},
    {"energie_monstres", 25, 200},
    {"volume_son", 0, 128},
}};

Sint32 *reglage(int i)
{
    return &config.vitesse_joueurs + i;
}

Sint32 *touche(int i)
{
    return &config_touches_joueurs[0][0] + i;
}

// Big-endian on every machine, so the file is the same byte for byte everywhere.
Sint32 lit_gros_boutiste(const unsigned char *octets)
{
    const Uint32 valeur = (Uint32{octets[0]} << 24) | (Uint32{octets[1]} << 16) |
                          (Uint32{octets[2]} << 8) | Uint32{octets[3]};
    return static_cast<Sint32>(valeur);
}

void ecrit_gros_boutiste(unsigned char *octets, Sint32 valeur)
{
    const Uint32 v = static_cast<Uint32>(valeur);
    octets[0] = static_cast<unsigned char>(v >> 24);
    octets[1] = static_cast<unsigned char>(v >> 16);
    octets[2] = static_cast<unsigned char>(v >> 8);
    octets[3] = static_cast<unsigned char>(v);
}

Sint32 valeur_lue(int i, const unsigned char *octets)
{
    return lit_gros_boutiste(octets + 4 * i);
}

}  // namespace

void config_defauts()
{
    config = {50, 5, 100, 1, 5, 65, 25, 100, 128};
    const Sint32 touches[2][CONFIG_NB_TOUCHES] = {
        {SDLK_s, SDLK_q, SDLK_z, SDLK_d, SDLK_TAB, SDLK_LCTRL},
        {SDLK_KP2, SDLK_KP4, SDLK_KP8, SDLK_KP6, SDLK_KP_ENTER, SDLK_KP0},
    };
    memcpy(config_touches_joueurs, touches, sizeof touches);
}

void config_charge()
{
    FILE *fichier = fopen(CONFIG_FICHIER, "rb");
    if (fichier == nullptr) return;

    // Read the whole record before touching the settings, so a short file cannot leave some
    // values from the file and some from the defaults.
    std::array<unsigned char, CONFIG_TAILLE_FICHIER> octets{};
    const size_t lus = fread(octets.data(), 1, octets.size(), fichier);
    fclose(fichier);
    if (lus < octets.size()) {
        fprintf(stderr, "%s: only %zu of %d bytes, keeping the built-in settings\n",
                CONFIG_FICHIER, lus, CONFIG_TAILLE_FICHIER);
        return;
    }

    for (int i = 0; i < NB_REGLAGES; ++i) {
        const Sint32 valeur = valeur_lue(i, octets.data());
        const Borne &borne = bornes[static_cast<size_t>(i)];
        Sint32 retenue = valeur;
        if (retenue < borne.min) retenue = borne.min;
        if (retenue > borne.max) retenue = borne.max;
        if (retenue != valeur)
            fprintf(stderr, "%s: %s %d is out of range %d..%d, using %d\n", CONFIG_FICHIER,
                    borne.nom, valeur, borne.min, borne.max, retenue);
        *reglage(i) = retenue;
    }
    for (int i = 0; i < 2 * CONFIG_NB_TOUCHES; ++i) {
        const Sint32 code = valeur_lue(NB_REGLAGES + i, octets.data());
        const bool connu = code >= 0 && code < SDLK_LAST;
        if (!connu)
            fprintf(stderr, "%s: key code %d of player %s is not a key, leaving it without one\n",
                    CONFIG_FICHIER, code, i < CONFIG_NB_TOUCHES ? "I" : "II");
        *touche(i) = connu ? code : SDLK_UNKNOWN;
    }
}

int config_sauve()
{
    std::array<unsigned char, CONFIG_TAILLE_FICHIER> octets{};
    for (int i = 0; i < NB_REGLAGES; ++i) ecrit_gros_boutiste(octets.data() + 4 * i, *reglage(i));
    for (int i = 0; i < 2 * CONFIG_NB_TOUCHES; ++i)
        ecrit_gros_boutiste(octets.data() + 4 * (NB_REGLAGES + i), *touche(i));

    // A temporary file in the same directory, renamed over the old one only once it is whole:
    // a full disk or a crash mid-write leaves the previous settings intact.
    std::array<char, 64> temporaire{};
    snprintf(temporaire.data(), temporaire.size(), "%s.XXXXXX", CONFIG_FICHIER);
    const int descripteur = mkstemp(temporaire.data());
    if (descripteur < 0) {
        fprintf(stderr, "%s: cannot write the settings: %s\n", CONFIG_FICHIER, strerror(errno));
        return 0;
    }
    // mkstemp makes the file private; give it the mode a plain fopen would have.
    const mode_t masque = umask(0);
    umask(masque);
    fchmod(descripteur, 0666 & ~masque);
    FILE *fichier = fdopen(descripteur, "wb");
    if (fichier == nullptr) {
        const int erreur = errno;
        close(descripteur);
        unlink(temporaire.data());
        fprintf(stderr, "%s: cannot write the settings: %s\n", CONFIG_FICHIER, strerror(erreur));
        return 0;
    }
    bool ecrit = fwrite(octets.data(), 1, octets.size(), fichier) == octets.size();
    int erreur = ecrit ? 0 : errno;
    if (fflush(fichier) != 0 && ecrit) {
        ecrit = false;
        erreur = errno;
    }
    if (fsync(fileno(fichier)) != 0 && ecrit) {
        ecrit = false;
        erreur = errno;
    }
    if (fclose(fichier) != 0 && ecrit) {
        ecrit = false;
        erreur = errno;
    }
    if (ecrit && rename(temporaire.data(), CONFIG_FICHIER) != 0) {
        ecrit = false;
        erreur = errno;
    }
    if (!ecrit) {
        unlink(temporaire.data());
        fprintf(stderr, "%s: cannot write the settings: %s\n", CONFIG_FICHIER,
                strerror(erreur != 0 ? erreur : EIO));
        return 0;
    }
    return 1;
}

int config_menu_principal()
{
    return -1;
}
