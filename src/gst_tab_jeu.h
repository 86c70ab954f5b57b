// The board: 17 x 13 cells of 50 pixels, the border and pillars, each round's boxes, limestone
// blocks and monsters, and what flames, rockets and walkers do to the cells. Only this module
// touches the board record; every function takes the game lock itself.
#pragma once

#include <SDL/SDL.h>

#include "gst_obstacle.h"

struct type_etre;
struct type_bombe;
struct type_roquette;

constexpr int TAB_JEU_LARGEUR = 17;
constexpr int TAB_JEU_HAUTEUR = 13;
constexpr int TAB_JEU_CASE = 50;  // pixels per cell side

enum {
    CASE_VIDE = 0,
    CASE_ETRE,
    CASE_OBSTACLE,
    CASE_BOMBE
};

struct type_case {
    int genre;
    void *objet;
};

struct type_tab_jeu {
    int pilier;
    int nb_boites;
    int *contenus_boites;
    type_obstacle_surfaces *obstacles;
    type_case cases[TAB_JEU_LARGEUR][TAB_JEU_HAUTEUR];
};

// First call creates the empty board; every call stores the obstacle picture record.
void tab_jeu_cree(type_obstacle_surfaces *obstacles);

// Lays the cells anew: border, pillars, all else empty; releases the previous layout.
void tab_jeu_initialise(int pilier);

// How many times the board has been laid: bombs and rockets of an earlier round compare it and
// leave the new round's cells, beings and stocks alone.
unsigned tab_jeu_manche();

void tab_jeu_affecte(int x, int y, void *objet, int genre);
// objet begins with its SDL_Rect; the cell under its origin is set.
void tab_jeu_affecte_position(void *objet, int genre);
// The column or row of a pixel coordinate, rounded half up (x 24 is column 0, x 25 column 1):
// the cell a being stands in, is recorded in and lays its bombs on. Plain arithmetic on a
// value, so it takes no lock. Any thread.
int tab_jeu_arrondi_case(int pixel);
int tab_jeu_case_vide(int x, int y);
int tab_jeu_case_contient(int x, int y, int genre);
void tab_jeu_vide_case(int x, int y);
void tab_jeu_vide_case_bombe(type_bombe *bombe);
// What a cell holds (for tests and the being module): its kind, and its object when not empty.
const type_case &tab_jeu_case(int x, int y);
// The whole board record, read-only (for tests: the bonus table and its count).
const type_tab_jeu *tab_jeu_etat();

// Draws every obstacle (fading in when fondu is not 0), then updates the board area.
void tab_jeu_affiche_obstacles(int fondu);
// Updates the board area of the display.
void tab_jeu_rafraichit();
// Copies the board area of fond onto ecran, without an update.
void tab_jeu_restaure_fond();

// The round layout: boxes with hidden bonuses and five limestone blocks; then the monsters.
void tab_jeu_place_boites(int pourcentage_cases, int pourcentage_bonus);
void tab_jeu_place_monstres(int nombre);

// A flame reaches cell (x, y): 1 empty, go on; 0 the cell took the hit.
int tab_jeu_flamme(int x, int y);
// Move tests: 0 blocked, 1 entered another cell, 2 still in the previous cell. A step that rounds
// the walker into another cell meets what that cell holds, as the cell ahead would be met, unless
// it is empty: two beings never stand in one cell.
int tab_jeu_deplacement_joueur(type_etre *etre);
int tab_jeu_deplacement_monstre(type_etre *etre);
// The rocket's test: 1 fly on, 0 hit and stop.
int tab_jeu_deplacement_roquette(type_roquette *roquette);
// The leading point of a rectangle moving in direction (0 down, 1 left, 2 up, 3 right): the
// middle of its bottom row, left column, top row or right column. The move tests look at the
// cell under it.
void tab_jeu_point_avance(const SDL_Rect *rect, int *x, int *y, int direction);
