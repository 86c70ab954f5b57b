#include "gst_etre.h"

#include <cstdlib>

type_etre *etre_cree(SDL_Surface *, SDL_Surface *, Sint32 *, const char *, int, int,
                     const type_position *)
{
    return static_cast<type_etre *>(calloc(1, sizeof(type_etre)));
}
type_etre *etre_cree_joueur(SDL_Surface *e, SDL_Surface *f, Sint32 *t, const char *p, int x,
                            int y, const type_position *pn)
{
    return etre_cree(e, f, t, p, x, y, pn);
}
type_etre *etre_duplique(const type_etre *, int, int)
{
    return static_cast<type_etre *>(calloc(1, sizeof(type_etre)));
}
void etre_libere(type_etre *etre) { free(etre); }
void etre_initialise(type_etre *, int) {}
void etre_place(type_etre *, int, int) {}
void etre_affiche(type_etre *) {}
void etre_efface(type_etre *) {}
void etre_gere_touche(type_etre *, int, int) {}
int etre_anime(type_etre *) { return 2; }
void etre_tourne(type_etre *, int) {}
void etre_releve_touches(type_etre *) {}
void etre_blesse(type_etre *, int) {}
int etre_ajoute_energie(type_etre *, int) { return 1; }
void etre_ajoute_score(type_etre *, int) {}
int etre_perd_vie(type_etre *) { return 0; }
void etre_affiche_compteurs(type_etre *) {}
void etre_efface_compteurs(type_etre *) {}
void etre_presente(type_etre *, int, int) {}
