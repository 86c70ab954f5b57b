#include "gst_visage.h"

void visage_cree(int, int, SDL_Surface *) {}
void visage_anime() {}
void visage_grimace() {}
int visage_souris_dessus() { return 0; }
