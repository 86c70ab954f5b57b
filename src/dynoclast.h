// The game shell: entry, start-up, the frame loop, rounds, menus, help pages, background and
// side panel. Main thread only.
#pragma once

#include <SDL/SDL.h>

struct type_etre;

extern SDL_Surface *ecran;
extern SDL_Surface *fond;

// The whole program: start-up, then the main loop. Never returns.
[[noreturn]] void dynoclast_lance();

// Start-up up to the face's first tick: SDL, the settings, the window, the background, every
// module and the bare board. Returns the two players, player I first (tests start here).
type_etre **dynoclast_demarre();

// Saves the configuration and ends the program with status 0. The frame loop, the main menu
// and, through their quit hook, the boxes call it.
[[noreturn]] void jeu_quitte();

// Draws the floor, the panel and the title picture into fond and onto ecran.
void fond_dessine();

// Rounds and the round rule.
void manche_commence(type_etre **joueurs, int garder);
int manche_verifie_morts(type_etre **joueurs);

// The main and pause menu, and the help pages.
int menu_principal(int en_jeu);
void aide_affiche();

// The side panel and the presentation of the players.
void panneau_affiche_legendes(int decalage);
void joueurs_presente(type_etre **joueurs);
