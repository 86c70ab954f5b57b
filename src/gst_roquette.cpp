#include "gst_roquette.h"

void roquette_cree(SDL_Surface *, SDL_Surface *) {}
void roquette_tire(int, int, int, int, Sint32 *) {}
int roquette_en_vol() { return 0; }
