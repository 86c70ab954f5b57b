#include "gst_configure.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

#include "gst_dialogue.h"
#include "gst_divers.h"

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
    // Non-blocking, so a named pipe in the file's place cannot hang the start-up at the open.
    const int descripteur = open(CONFIG_FICHIER, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descripteur < 0) return;
    struct stat etat {};
    if (fstat(descripteur, &etat) != 0 || !(S_ISREG(etat.st_mode) || S_ISDIR(etat.st_mode))) {
        close(descripteur);
        fprintf(stderr, "%s: cannot read the settings: not a regular file, keeping the built-in "
                "settings\n", CONFIG_FICHIER);
        return;
    }
    FILE *fichier = fdopen(descripteur, "rb");
    if (fichier == nullptr) {
        close(descripteur);
        return;
    }

    // Read the whole record before touching the settings, so a short file cannot leave some
    // values from the file and some from the defaults.
    std::array<unsigned char, CONFIG_TAILLE_FICHIER> octets{};
    errno = 0;
    const size_t lus = fread(octets.data(), 1, octets.size(), fichier);
    // A directory opens for reading but fails at the first read: say so rather than call it
    // an empty file.
    const int erreur = ferror(fichier) ? errno : 0;
    fclose(fichier);
    if (erreur != 0) {
        fprintf(stderr, "%s: cannot read the settings: %s, keeping the built-in settings\n",
                CONFIG_FICHIER, strerror(erreur));
        return;
    }
    if (lus < octets.size()) {
        fprintf(stderr, "%s: only %zu of %d bytes, keeping the built-in settings\n",
                CONFIG_FICHIER, lus, CONFIG_TAILLE_FICHIER);
        return;
    }

    // Everything mended goes on one line, so a file of garbage gives one report, not 21.
    std::string mendes;
    const auto note = [&mendes](const char *quoi, Sint32 lu, const char *retenu) {
        std::array<char, 96> morceau{};
        snprintf(morceau.data(), morceau.size(), "%s%s %d -> %s", mendes.empty() ? "" : ", ",
                 quoi, lu, retenu);
        mendes += morceau.data();
    };
    for (int i = 0; i < NB_REGLAGES; ++i) {
        const Sint32 valeur = valeur_lue(i, octets.data());
        const Borne &borne = bornes[static_cast<size_t>(i)];
        Sint32 retenue = valeur;
        if (retenue < borne.min) retenue = borne.min;
        if (retenue > borne.max) retenue = borne.max;
        if (retenue != valeur) note(borne.nom, valeur, std::to_string(retenue).c_str());
        *reglage(i) = retenue;
    }
    for (int i = 0; i < 2 * CONFIG_NB_TOUCHES; ++i) {
        const Sint32 code = valeur_lue(NB_REGLAGES + i, octets.data());
        const bool connu = code >= 0 && code < SDLK_LAST;
        if (!connu) {
            const std::string quoi = std::string("player ") + (i < CONFIG_NB_TOUCHES ? "I" : "II") +
                                     " key " + std::to_string(i % CONFIG_NB_TOUCHES);
            note(quoi.c_str(), code, "none");
        }
        *touche(i) = connu ? code : SDLK_UNKNOWN;
    }
    if (!mendes.empty())
        fprintf(stderr, "%s: out of range, mended: %s\n", CONFIG_FICHIER, mendes.c_str());
}

namespace {

using type_octets_config = std::array<unsigned char, CONFIG_TAILLE_FICHIER>;

int echec_ecriture(int erreur)
{
    fprintf(stderr, "%s: cannot write the settings: %s\n", CONFIG_FICHIER,
            strerror(erreur != 0 ? erreur : EIO));
    return 0;
}

// The name of the file that a plain open of the settings would write: symbolic links are
// followed to their end, so the save replaces the file they name and leaves them in place. A
// dangling link gives the name of the file to create. False, with errno set, when the links go
// round or cannot be read.
bool suit_les_liens(std::string *chemin)
{
    constexpr int SAUTS_MAX = 40;  // the kernel's own limit on a path's links
    for (int saut = 0; saut < SAUTS_MAX; ++saut) {
        struct stat etat {};
        if (lstat(chemin->c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode)) return true;
        std::string cible(PATH_MAX, '\0');
        const ssize_t longueur = readlink(chemin->c_str(), cible.data(), cible.size());
        if (longueur < 0) return false;
        if (static_cast<size_t>(longueur) >= cible.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        cible.resize(static_cast<size_t>(longueur));
        const size_t barre = chemin->rfind('/');
        if (!cible.empty() && cible[0] != '/' && barre != std::string::npos)
            cible = chemin->substr(0, barre + 1) + cible;
        *chemin = cible;
    }
    errno = ELOOP;
    return false;
}

// Writes the whole record to the descriptor, then makes it reach the disk; 0 or the error.
int ecrit_tout(int descripteur, const type_octets_config &record)
{
    const unsigned char *octets = record.data();
    size_t taille = record.size();
    while (taille > 0) {
        const ssize_t n = write(descripteur, octets, taille);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        octets += n;
        taille -= static_cast<size_t>(n);
    }
    return fsync(descripteur) != 0 ? errno : 0;
}

// Writes the record into the existing file itself, as a plain open for writing does: what a
// rename cannot keep (another owner, the file's other names) stays.
int ecrit_en_place(const std::string &chemin, const type_octets_config &octets)
{
    const int descripteur = open(chemin.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descripteur < 0) return echec_ecriture(errno);
    int erreur = ecrit_tout(descripteur, octets);
    if (close(descripteur) != 0 && erreur == 0) erreur = errno;
    return erreur != 0 ? echec_ecriture(erreur) : 1;
}

}  // namespace

int config_sauve()
{
    type_octets_config octets{};
    for (int i = 0; i < NB_REGLAGES; ++i) ecrit_gros_boutiste(octets.data() + 4 * i, *reglage(i));
    for (int i = 0; i < 2 * CONFIG_NB_TOUCHES; ++i)
        ecrit_gros_boutiste(octets.data() + 4 * (NB_REGLAGES + i), *touche(i));

    std::string chemin = CONFIG_FICHIER;
    if (!suit_les_liens(&chemin)) return echec_ecriture(errno);
    struct stat ancien {};
    const bool existe = stat(chemin.c_str(), &ancien) == 0;
    const bool ordinaire = existe && S_ISREG(ancien.st_mode);
    // A file its owner protected is left as it is, as a plain open would leave it; a directory
    // in the way is reported by the rename below.
    if (existe && !S_ISDIR(ancien.st_mode) && access(chemin.c_str(), W_OK) != 0)
        return echec_ecriture(errno);
    // Renaming a new file over one of several names would part it from the others.
    if (ordinaire && ancien.st_nlink > 1) return ecrit_en_place(chemin, octets);

    // A temporary file beside the settings, renamed over them only once it is whole: a full
    // disk or a crash mid-write leaves the previous settings intact.
    std::string temporaire = chemin + ".XXXXXX";
    const int descripteur = mkstemp(temporaire.data());
    if (descripteur < 0) return echec_ecriture(errno);
    const auto jette = [&]() {
        close(descripteur);
        unlink(temporaire.c_str());
    };
    const auto abandonne = [&](int erreur) {
        jette();
        return echec_ecriture(erreur);
    };
    mode_t mode = 0;
    if (ordinaire) {
        // The new file takes the old one's owner, or the save writes the old one itself.
        struct stat neuf {};
        if (fstat(descripteur, &neuf) != 0) return abandonne(errno);
        if ((neuf.st_uid != ancien.st_uid || neuf.st_gid != ancien.st_gid) &&
            fchown(descripteur, ancien.st_uid, ancien.st_gid) != 0) {
            jette();
            return ecrit_en_place(chemin, octets);
        }
        mode = ancien.st_mode & 07777;
    } else {
        // mkstemp makes the file private; give it the mode a plain open would have.
        const mode_t masque = umask(0);
        umask(masque);
        mode = 0666 & ~masque;
    }
    if (fchmod(descripteur, mode) != 0) return abandonne(errno);
    const int erreur = ecrit_tout(descripteur, octets);
    if (erreur != 0) return abandonne(erreur);
    if (close(descripteur) != 0 || rename(temporaire.c_str(), chemin.c_str()) != 0) {
        const int raison = errno;
        unlink(temporaire.c_str());
        return echec_ecriture(raison);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The configuration menus. Each menu is a line table with either one handler or one entry per
// choice; every box lies at the same place, so the next box opening there hides the one that
// has just closed and nothing here updates the screen.

namespace {

constexpr int MENU_X = 200;
constexpr int MENU_Y = 150;

constexpr Sint32 TOUCHE_MIN = -1;
constexpr Sint32 TOUCHE_MAX = 1;

const char *const lignes_principal[] = {" Main  config", "Players", "Keys", "Misc", "Playground",
                                        nullptr};
const config_gestionnaire gestionnaires_principal[] = {config_menu_joueurs, config_menu_touches,
                                                       config_menu_divers, config_menu_terrain};

const char *const lignes_joueurs[] = {"Players config", "Life", "Velocity", "Energy", nullptr};
const type_config_entree entrees_joueurs[] = {
    {"Number  of  lifes", &config.nombre_vies, 1, 50, SAISIE_NOMBRE},
    {"Players  velocity", &config.vitesse_joueurs, 0, 200, SAISIE_NOMBRE},
    {"Players  enery", &config.energie_joueurs, 25, 200, SAISIE_NOMBRE},
};

const char *const lignes_touches[] = {"Keys config", "Player I", "Player II", nullptr};
const config_gestionnaire gestionnaires_touches[] = {config_menu_touches_joueur1,
                                                     config_menu_touches_joueur2};

// The key menu's choices, in the key table's column order; each is also its entry box's title.
const char *const noms_touches[CONFIG_NB_TOUCHES] = {"Down", "Left", "Up", "Right", "Drop bomb",
                                                     "Fire"};
const char *const titres_touches[2] = {"PLayer  I  keys", "Player II  keys"};

const char *const lignes_divers[] = {"Misc config", "Monster energy", "Sound volume", nullptr};
const type_config_entree entrees_divers[] = {
    {"Monster energy", &config.energie_monstres, 25, 200, SAISIE_NOMBRE},
    {"Sound volume", &config.volume_son, 0, 128, SAISIE_NOMBRE},
};

// The playground menu shares the misc menu's title.
const char *const lignes_terrain[] = {"Misc config", "Pillar position", "Prct of case",
                                      "Prct of bonus", nullptr};
const type_config_entree entrees_terrain[] = {
    {"Pillar position", &config.position_piliers, 0, 1, SAISIE_NOMBRE},
    {"Prct of case", &config.pourcentage_cases, 0, 90, SAISIE_NOMBRE},
    {"Prct if bonus", &config.pourcentage_bonus, 0, 90, SAISIE_NOMBRE},
};

// The one entry box's lines, rebuilt for every box: only one is ever open.
std::array<char, 32> texte_ancien{};
std::array<char, 40> texte_limites{};
std::array<const char *, 5> lignes_saisie{};

int nombre_lignes(const char *const *lignes)
{
    int n = 0;
    while (lignes[n] != nullptr) ++n;
    return n;
}

// Menus of more than five lines (the key menus) are packed tighter to stay inside the box.
void disposition(const char *const *lignes, int *ecart_titre, int *espacement)
{
    *ecart_titre = 9;
    *espacement = 29;
    for (int i = 5; i < nombre_lignes(lignes); ++i) {
        --*ecart_titre;
        *espacement -= 3;
    }
}

// The count of decimal digits of the maximum, counted on integers: the floating logarithm can
// fall just short of a power of ten and lose a digit.
int longueur_saisie(Sint32 max)
{
    int chiffres = 1;
    for (Sint64 reste = max < 0 ? -Sint64{max} : Sint64{max}; reste >= 10; reste /= 10)
        ++chiffres;
    return chiffres;
}

}  // namespace

int config_menu_principal()
{
    return config_menu(lignes_principal, gestionnaires_principal, nullptr);
}

int config_menu_joueurs()
{
    return config_menu(lignes_joueurs, nullptr, entrees_joueurs);
}

int config_menu_touches()
{
    return config_menu(lignes_touches, gestionnaires_touches, nullptr);
}

int config_menu_divers()
{
    return config_menu(lignes_divers, nullptr, entrees_divers);
}

int config_menu_terrain()
{
    return config_menu(lignes_terrain, nullptr, entrees_terrain);
}

int config_menu_touches_joueur(int joueur)
{
    VERIFIE(joueur == 0 || joueur == 1);
    // Bound to the player's row each time, so the entries edit the cells the player reads.
    std::array<const char *, CONFIG_NB_TOUCHES + 2> lignes{};
    std::array<type_config_entree, CONFIG_NB_TOUCHES> entrees{};
    lignes[0] = titres_touches[joueur];
    for (int i = 0; i < CONFIG_NB_TOUCHES; ++i) {
        lignes[static_cast<size_t>(i) + 1] = noms_touches[i];
        entrees[static_cast<size_t>(i)] = {noms_touches[i], &config_touches_joueurs[joueur][i],
                                           TOUCHE_MIN, TOUCHE_MAX, SAISIE_TOUCHE};
    }
    lignes.back() = nullptr;
    return config_menu(lignes.data(), nullptr, entrees.data());
}

int config_menu_touches_joueur1()
{
    return config_menu_touches_joueur(0);
}

int config_menu_touches_joueur2()
{
    return config_menu_touches_joueur(1);
}

int config_menu(const char *const *lignes, const config_gestionnaire *gestionnaires,
                const type_config_entree *entrees)
{
    VERIFIE((gestionnaires == nullptr) != (entrees == nullptr));
    int ecart_titre = 0;
    int espacement = 0;
    disposition(lignes, &ecart_titre, &espacement);
    const int choix_possibles = nombre_lignes(lignes) - 1;
    for (;;) {
        const int choix =
            dialogue_menu(MENU_X, MENU_Y, 1, ecart_titre, espacement, lignes);
        if (choix == CHOIX_ANNULE) return CHOIX_ANNULE;
        VERIFIE(choix >= 0 && choix < choix_possibles);
        if (gestionnaires != nullptr)
            gestionnaires[choix]();
        else
            config_saisie_entree(&entrees[choix]);
    }
}

void config_saisie_entree(const type_config_entree *entree)
{
    config_saisie_valeur(entree->libelle, entree->valeur, entree->min, entree->max, entree->type);
}

void config_saisie_valeur(const char *libelle, Sint32 *valeur, Sint32 min, Sint32 max,
                          Sint32 type)
{
    const int longueur = longueur_saisie(max);
    for (;;) {
        const char *const *lignes = config_lignes(libelle, *valeur, min, max, type);
        char *texte = dialogue_saisie(MENU_X, MENU_Y, 1, 0, 25, type, longueur, lignes);
        if (texte == nullptr) return;
        const Sint32 saisi = atoi(texte);
        free(texte);
        // A key is taken as it comes: an empty field (Return first) clears it to code 0.
        if (type != SAISIE_TOUCHE && (saisi < min || saisi > max)) continue;
        *valeur = saisi;
        return;
    }
}

const char *const *config_lignes(const char *titre, Sint32 ancien, Sint32 min, Sint32 max,
                                 Sint32 type)
{
    lignes_saisie = {titre, "-*-", config_texte_ancien(ancien, type),
                     config_texte_limites(min, max), nullptr};
    return lignes_saisie.data();
}

const char *config_texte_ancien(Sint32 valeur, Sint32 type)
{
    if (type == SAISIE_TOUCHE) {
        // A cell that holds no key, or a code beyond SDL's table, has no name of its own.
        const bool connue = valeur > SDLK_UNKNOWN && valeur < SDLK_LAST;
        const char *nom = connue ? SDL_GetKeyName(static_cast<SDLKey>(valeur)) : "unknown key";
        snprintf(texte_ancien.data(), texte_ancien.size(), "Old  key  :  %s", nom);
    } else {
        snprintf(texte_ancien.data(), texte_ancien.size(), "Old  value  :  %d", valeur);
    }
    return texte_ancien.data();
}

const char *config_texte_limites(Sint32 min, Sint32 max)
{
    if (min == TOUCHE_MIN) {
        snprintf(texte_limites.data(), texte_limites.size(), "Hit de key !");
    } else {
        snprintf(texte_limites.data(), texte_limites.size(), "Value  between  %d and %d :", min,
                 max);
    }
    return texte_limites.data();
}
