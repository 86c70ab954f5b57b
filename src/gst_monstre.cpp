#include "gst_monstre.h"

void monstre_cree(SDL_Surface *, SDL_Surface *) {}
void monstre_apparait(int, int, int, int) {}
void monstre_tue_tous() {}
void monstre_suspend(int) {}
int monstre_nombre_actifs() { return 0; }
type_etre *monstre_modele_acces() { return nullptr; }
