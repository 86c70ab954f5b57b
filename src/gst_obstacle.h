// The ten obstacle and bonus kinds, their shared pictures and single obstacles.
#pragma once

#include <SDL/SDL.h>

enum {
    OBSTACLE_BRIQUE = 0,   // pillar
    OBSTACLE_PIERRE,       // border
    OBSTACLE_METAL,        // border, translucent
    OBSTACLE_CALCAIRE,     // limestone
    OBSTACLE_BOITE,        // box
    OBSTACLE_BOMBE,        // bonus: one more bomb
    OBSTACLE_ARMURE,       // bonus: 25 more energy
    OBSTACLE_POUDRE,       // bonus: bomb power one higher
    OBSTACLE_ROQUETTE,     // bonus: one more rocket
    OBSTACLE_BONUS_MALUS,  // bonus that slows the player down
    OBSTACLE_NOMBRE
};

struct type_obstacle_surfaces {
    SDL_Surface *ecran;
    SDL_Surface *fond;
    SDL_Surface *images[OBSTACLE_NOMBRE];
    SDL_Rect source;
};

// Begins with its rectangle, so the board can record it by position.
struct type_obstacle {
    SDL_Rect position;
    int genre;
    type_obstacle_surfaces *obstacles;
};

// The constructor: loads the ten pictures. Main thread, once.
type_obstacle_surfaces *obstacle_cree(SDL_Surface *ecran, SDL_Surface *fond);

// A new obstacle of that kind at pixel (x, y); nothing drawn, no cell touched. Free it with free.
type_obstacle *obstacle_alloue(type_obstacle_surfaces *obstacles, int genre, int x, int y);

// Draws the obstacle onto ecran and updates its rectangle. Caller holds the lock.
void obstacle_affiche(type_obstacle *obstacle);

// Copies fond over the obstacle onto ecran and updates its rectangle. Caller holds the lock.
void obstacle_efface(type_obstacle *obstacle);

// Copies fond over the obstacle, draws it and updates its rectangle once: a translucent picture
// drawn again this way looks as it did the first time, never denser. Caller holds the lock.
void obstacle_redessine(type_obstacle *obstacle);
