#include "gst_bombe.h"

static type_bmb_tab anneau;

void bombe_cree(SDL_Surface *, SDL_Surface *) {}
void bombe_pose(type_etre *, int, int, Sint32 *, type_etre *) {}
void bombe_explosion(int, int, int) {}
void bombe_redessine_fond(const SDL_Rect *) {}
int bombe_en_cours() { return 0; }
const type_bmb_tab *bombe_anneau() { return &anneau; }
