#include "gst_caracteres.h"

void car_cree(SDL_Surface *, SDL_Surface *) {}
int car_affiche(int x, int, const char *) { return x; }
int car_affiche_lent(int x, int, const char *, int) { return x; }
void car_fondu(int, const int *, const int *, const char *const *, int) {}
void car_affiche_nombre(int, int, int, int) {}
void car_efface(int, int, int) {}
void car_efface_texte(int, int, const char *) {}
int car_largeur(const char *) { return 0; }
int car_centre(int x, int, const char *) { return x; }
