// The reacting face on the side panel, driven by ticks of the frame loop.
#pragma once

#include <SDL/SDL.h>

struct type_visage {
    SDL_Rect position;
    SDL_Rect source;
    SDL_Surface *ecran;
    SDL_Surface *images[2];  // 0 resting, 1 reacting
    int compteur;
};

// The constructor: loads both pictures and asks for a first reaction. Main thread, once.
void visage_cree(int x, int y, SDL_Surface *ecran);

// One tick: counts down and draws the picture that is due. Main thread.
void visage_anime();

// Asks for a reaction at the next tick. Any thread.
void visage_grimace();

// 1 when the mouse lies over the face, bounds included, else 0. Main thread.
int visage_souris_dessus();

// The face's record (read by tests).
const type_visage *visage_etat();
