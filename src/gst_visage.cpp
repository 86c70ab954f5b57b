#include "gst_visage.h"

#include <cstring>

#include "gst_divers.h"

namespace {

constexpr int VISAGE_GRIMACE = 50;   // set by a request
constexpr int VISAGE_REACTION = 49;  // the tick that draws the reacting face
constexpr int VISAGE_REPOS_MIN = 300;
constexpr int VISAGE_REPOS_HASARD = 500;

type_visage visage;

// Bounds included: the column x + w and the row y + h count as inside.
int souris_dans_rect(const SDL_Rect *rect)
{
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return rect->x <= x && x <= rect->x + rect->w && rect->y <= y && y <= rect->y + rect->h;
}

// Drawn over whatever is there, without restoring anything first.
void dessine(int index)
{
    SDL_UpperBlit(visage.images[index], &visage.source, visage.ecran, &visage.position);
    ecran_rafraichit_rect(visage.ecran, &visage.position);
}

}  // namespace

void visage_cree(int x, int y, SDL_Surface *ecran)
{
    Verrou verrou;
    for (int i = 0; i < 2; ++i) {
        char nom[] = "./Images/fond/visage .gif";
        *strchr(nom, ' ') = static_cast<char>('1' + i);
        visage.images[i] = img_secure_load(nom);
        image_transparente(visage.images[i]);
    }
    sdl_rect_affecte(&visage.position, static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0);
    sdl_rect_affecte(&visage.source, 0, 0, static_cast<Uint16>(visage.images[0]->w),
                     static_cast<Uint16>(visage.images[0]->h));
    visage.ecran = ecran;
    visage_grimace();
}

void visage_anime()
{
    Verrou verrou;
    --visage.compteur;
    if (visage.compteur == VISAGE_REACTION) {
        dessine(1);
    } else if (visage.compteur == 0) {
        dessine(0);
        visage.compteur = VISAGE_REPOS_MIN + hasard(VISAGE_REPOS_HASARD);
    }
}

void visage_grimace()
{
    Verrou verrou;
    visage.compteur = VISAGE_GRIMACE;
}

int visage_souris_dessus()
{
    Verrou verrou;
    return souris_dans_rect(&visage.position);
}

const type_visage *visage_etat()
{
    return &visage;
}
