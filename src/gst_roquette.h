// The players' rockets: pictures, firing and the flight thread.
#pragma once

#include <SDL/SDL.h>

struct type_roquette_surfaces {
    SDL_Surface *ecran;
    SDL_Surface *fond;
    SDL_Surface *images[4][4];  // by direction: 0-1 flight, 2-3 explosion
    SDL_Rect tailles[4];
};

// Begins with its rectangle.
struct type_roquette {
    SDL_Rect position;
    Sint32 ancien_x;
    Sint32 ancien_y;
    Sint32 image;
    Sint32 delai;
    Sint32 direction;
    Sint32 *nombre;
    unsigned manche;  // the board's laying when the rocket was fired
};

// The constructor: loads the sixteen pictures. Main thread, once.
void roquette_cree(SDL_Surface *ecran, SDL_Surface *fond);

// Fires a rocket from cell (x, y) in direction; delai is the first wait. Main thread.
void roquette_tire(int x, int y, int direction, int delai, Sint32 *nombre);

// The number of rockets in flight or exploding (for tests).
int roquette_en_vol();

// The wait of the step after one of delai ms: the flight speeds up by 1 ms a step down to 5 ms.
Sint32 roquette_accelere(Sint32 delai);

// The picture record (read by tests).
const type_roquette_surfaces *roquette_etat();
