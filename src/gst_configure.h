// The settings record, the players' key table and the file "dynoclast.conf" that stores them;
// the configuration menus that edit them. Main thread only.
#pragma once

#include <SDL/SDL.h>

// Nine signed 32-bit settings, in file order.
struct type_config {
    Sint32 vitesse_joueurs;    // ms slept per frame
    Sint32 nombre_vies;        // spare lives at a new game
    Sint32 energie_joueurs;    // players' energy at every round
    Sint32 position_piliers;   // pillar layout, 0 or 1
    Sint32 nombre_monstres;    // monsters per round (file only)
    Sint32 pourcentage_cases;  // boxes per round, in per cent
    Sint32 pourcentage_bonus;  // bonuses hidden in boxes, in per cent
    Sint32 energie_monstres;   // monsters' energy, read once at start-up
    Sint32 volume_son;         // 0 to 128
};

constexpr int CONFIG_NB_TOUCHES = 6;  // down, left, up, right, drop bomb, fire
constexpr const char *CONFIG_FICHIER = "dynoclast.conf";
constexpr int CONFIG_TAILLE_FICHIER = 84;

// Initialised with the built-in defaults.
extern type_config config;
extern Sint32 config_touches_joueurs[2][CONFIG_NB_TOUCHES];

// Reads "dynoclast.conf" from the current directory into both records; a missing file keeps the
// defaults silently. A file that fails to read (a directory) or holds fewer than 84 bytes keeps
// every default, with one line on standard error. Settings outside the menus' ranges are clamped
// and key codes outside SDL's table cleared to 0, all reported on one line. Start-up.
void config_charge();

// Writes both records to "dynoclast.conf" through a temporary file renamed over it, so a failed
// write never leaves a torn file. The save changes the 84 bytes and nothing else: a file this
// process may not write is left alone, a symbolic link is written through (the file it names is
// replaced, the link stays), the permission bits stay, and a file whose owner or other names a
// rename cannot keep is written in place. Returns 1 when written; otherwise prints one line
// naming the file and the reason on standard error, leaves the old file intact and returns 0.
int config_sauve();

// Restores the built-in defaults in both records (for tests).
void config_defauts();

// Runs the main configuration menu until the user leaves it with Escape; returns CHOIX_ANNULE.
int config_menu_principal();

// One value edited from a configuration menu: the entry box's title, the value, its range and
// its kind. A key has min -1 and max 1.
struct type_config_entree {
    const char *libelle;
    Sint32 *valeur;
    Sint32 min;
    Sint32 max;
    Sint32 type;  // SAISIE_NOMBRE or SAISIE_TOUCHE, handed to the entry box as its mode
};

// The handler of a line of a menu whose lines open sub-menus.
using config_gestionnaire = int (*)();

// The handlers of the main configuration menu, in line order, and of the keys menu.
int config_menu_joueurs();
int config_menu_touches();
int config_menu_divers();
int config_menu_terrain();
int config_menu_touches_joueur(int joueur);
int config_menu_touches_joueur1();
int config_menu_touches_joueur2();

// Shows a menu (NULL-terminated lines, title first) until it is left with Escape; each chosen
// line runs its handler or edits its entry (one table or the other), then the menu shows anew.
// Returns CHOIX_ANNULE.
int config_menu(const char *const *lignes, const config_gestionnaire *gestionnaires,
                const type_config_entree *entrees);

// Edits one entry: config_saisie_valeur with its five fields.
void config_saisie_entree(const type_config_entree *entree);

// Shows the entry box until a number within [min, max] (or, for a key, any key) is accepted,
// then stores it; Escape leaves the value unchanged.
void config_saisie_valeur(const char *libelle, Sint32 *valeur, Sint32 min, Sint32 max,
                          Sint32 type);

// The four lines of an entry box and the closing NULL, in storage of the module that the next
// call reuses: the title, "-*-", the old value and the limits.
const char *const *config_lignes(const char *titre, Sint32 ancien, Sint32 min, Sint32 max,
                                 Sint32 type);

// "Old  value  :  %d" for a number, "Old  key  :  %s" with the key's name for a key (module
// storage, reused by the next call).
const char *config_texte_ancien(Sint32 valeur, Sint32 type);

// "Hit de key !" for a key (min -1), else "Value  between  %d and %d :" (module storage).
const char *config_texte_limites(Sint32 min, Sint32 max);
