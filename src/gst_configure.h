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
// defaults. Values outside the menus' ranges are clamped, one warning line each. Start-up.
void config_charge();

// Writes both records to "dynoclast.conf" through a temporary file renamed over it, so a failed
// write never leaves a torn file. Returns 1 when written; otherwise prints one line naming the
// file and the reason on standard error, leaves the old file intact and returns 0.
int config_sauve();

// Restores the built-in defaults in both records (for tests).
void config_defauts();

// Runs the main configuration menu until the user leaves it with Escape; returns CHOIX_ANNULE.
int config_menu_principal();
