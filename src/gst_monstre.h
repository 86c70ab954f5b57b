// The monsters: the model, one thread per monster, their run states, pause and removal.
#pragma once

#include <SDL/SDL.h>

struct type_etre;

enum {
    MONSTRE_ARRET = 0,
    MONSTRE_MARCHE = 1,
    MONSTRE_PAUSE = 2
};

struct type_monstre {
    int delai;
    int compteur;
    int periode;
    type_etre *etre;
    int *etat;
};

// The constructor: the model monster and the first, empty list. Main thread, once.
void monstre_cree(SDL_Surface *ecran, SDL_Surface *fond);

// Makes a monster appear on an empty cell and starts its thread. Main thread.
void monstre_apparait(int x, int y, int delai, int periode);

// Stops every monster of the current list, waits 300 ms, starts a new list. Main thread.
void monstre_tue_tous();

// 1 lets the monsters run, any other value pauses them; then waits 300 ms. Main thread.
void monstre_suspend(int marche);

// The number of monster threads still running (for tests).
int monstre_nombre_actifs();

// The model monster (for tests).
type_etre *monstre_modele_acces();
