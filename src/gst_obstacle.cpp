#include "gst_obstacle.h"

type_obstacle_surfaces *obstacle_cree(SDL_Surface *, SDL_Surface *) { return nullptr; }
type_obstacle *obstacle_alloue(type_obstacle_surfaces *, int, int, int) { return nullptr; }
void obstacle_affiche(type_obstacle *) {}
void obstacle_efface(type_obstacle *) {}
