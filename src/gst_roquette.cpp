#include "gst_roquette.h"

#include <cstdio>
#include <cstdlib>

#include "gst_divers.h"
#include "gst_etre.h"
#include "gst_obstacle.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"

namespace {

constexpr int NB_DIRECTIONS = 4;
constexpr int NB_IMAGES = 4;           // two flight pictures, then two explosion pictures
constexpr int IMAGE_EXPLOSION = 2;
constexpr int PAS = 5;                 // pixels per step of the flight
constexpr Sint32 DELAI_MINIMUM = 5;    // the flight speeds up by 1 ms a step down to this
constexpr Uint32 DELAI_EXPLOSION = 200;
// A rocket fired left starts at these offsets from its shooter's cell, whatever its size.
constexpr int GAUCHE_DX = -25;
constexpr int GAUCHE_DY = 18;

// Down, left, up, right.
constexpr int roquette_directions[NB_DIRECTIONS][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};

type_roquette_surfaces *roq_surfaces = nullptr;

int en_vol = 0;

void fabrique_nom_roquette(char *nom, size_t taille, int numero, int chiffre)
{
    snprintf(nom, taille, "./Images/roquette/roq%c%d.gif", 'a' + numero, chiffre);
}

// A rocket fired before the board was laid anew flies over a board that is not its own: it
// still flies and explodes, but hits nothing and gives no rocket back.
int de_cette_manche(const type_roquette *roquette)
{
    return roquette->manche == tab_jeu_manche();
}

int verticale(const type_roquette *roquette)
{
    return roquette->direction == BAS || roquette->direction == HAUT;
}

// The move test: the board's, which deals the hit, or, for a rocket of an earlier round, a
// look at the cell under the leading point that touches nothing.
int roquette_passe(type_roquette *roquette)
{
    if (de_cette_manche(roquette)) return tab_jeu_deplacement_roquette(roquette);
    int px = 0;
    int py = 0;
    tab_jeu_point_avance(&roquette->position, &px, &py, roquette->direction);
    return tab_jeu_case_vide(px / TAB_JEU_CASE, py / TAB_JEU_CASE);
}

// One update over the rocket and its previous place, which the erasing has just uncovered.
void roquette_rafraichit(type_roquette *roquette)
{
    const SDL_Rect &p = roquette->position;
    const int x = p.x < roquette->ancien_x ? p.x : roquette->ancien_x;
    const int y = p.y < roquette->ancien_y ? p.y : roquette->ancien_y;
    const int w = p.w + abs(p.x - roquette->ancien_x);
    const int h = p.h + abs(p.y - roquette->ancien_y);
    ecran_rafraichit(roq_surfaces->ecran, x, y, w, h);
}

void roquette_affiche(type_roquette *roquette)
{
    SDL_Rect vers = roquette->position;
    SDL_UpperBlit(roq_surfaces->images[roquette->direction][roquette->image], nullptr,
                  roq_surfaces->ecran, &vers);
    roquette_rafraichit(roquette);
}

void roquette_efface(type_roquette *roquette)
{
    SDL_Rect depuis = roquette->position;
    SDL_Rect vers = roquette->position;
    SDL_UpperBlit(roq_surfaces->fond, &depuis, roq_surfaces->ecran, &vers);
}

void roquette_avance(type_roquette *roquette)
{
    roquette->image = (roquette->image + 1) % 2;
    const int *pas = roquette_directions[roquette->direction];
    if (verticale(roquette)) {
        roquette->ancien_y = roquette->position.y;
        roquette->position.y = static_cast<Sint16>(roquette->position.y + PAS * pas[1]);
    } else {
        roquette->ancien_x = roquette->position.x;
        roquette->position.x = static_cast<Sint16>(roquette->position.x + PAS * pas[0]);
    }
}

void roquette_recule(type_roquette *roquette)
{
    roquette->position.x = static_cast<Sint16>(roquette->ancien_x);
    roquette->position.y = static_cast<Sint16>(roquette->ancien_y);
}

// Shown on the screen only, on the cell of the rocket's last place: the hit is already dealt.
void roquette_explose(type_roquette *roquette)
{
    {
        Verrou verrou;
        SDL_Rect &p = roquette->position;
        sdl_rect_affecte(&p, static_cast<Sint16>(p.x / TAB_JEU_CASE * TAB_JEU_CASE),
                         static_cast<Sint16>(p.y / TAB_JEU_CASE * TAB_JEU_CASE), TAB_JEU_CASE,
                         TAB_JEU_CASE);
    }
    for (int image = IMAGE_EXPLOSION; image < NB_IMAGES; ++image) {
        {
            Verrou verrou;
            roquette->image = image;
            roquette_affiche(roquette);
            ecran_rafraichit_rect(roq_surfaces->ecran, &roquette->position);
        }
        attente(DELAI_EXPLOSION);
        Verrou verrou;
        roquette_efface(roquette);
    }
}

// The first half of a flight step: the test, then the picture. Returns 0 when the rocket has
// stopped; otherwise *pause is the wait before it moves on.
int roquette_montre(type_roquette *roquette, Uint32 *pause)
{
    Verrou verrou;
    if (!roquette_passe(roquette)) return 0;
    roquette_affiche(roquette);
    *pause = static_cast<Uint32>(roquette->delai);
    roquette->delai = roquette_accelere(roquette->delai);
    return 1;
}

int roquette_vol(void *donnee)
{
    auto *roquette = static_cast<type_roquette *>(donnee);
    Uint32 pause = 0;
    while (roquette_montre(roquette, &pause)) {
        attente(pause);
        Verrou verrou;
        roquette_efface(roquette);
        roquette_avance(roquette);
    }
    {
        Verrou verrou;
        son_joue(SON_ROQ_EXPLOSE);
        roquette_recule(roquette);
    }
    roquette_explose(roquette);

    Verrou verrou;
    roquette_rafraichit(roquette);
    if (de_cette_manche(roquette)) {
        ++*roquette->nombre;
    } else {
        // A new round may have laid an obstacle where the explosion was erased from the screen.
        const type_case &c = tab_jeu_case(roquette->position.x / TAB_JEU_CASE,
                                          roquette->position.y / TAB_JEU_CASE);
        if (c.genre == CASE_OBSTACLE) obstacle_redessine(static_cast<type_obstacle *>(c.objet));
    }
    --en_vol;
    free(roquette);
    return 0;
}

}  // namespace

void roquette_cree(SDL_Surface *ecran, SDL_Surface *fond)
{
    Verrou verrou;
    roq_surfaces =
        static_cast<type_roquette_surfaces *>(calloc(1, sizeof(type_roquette_surfaces)));
    VERIFIE(roq_surfaces != nullptr);
    roq_surfaces->ecran = ecran;
    roq_surfaces->fond = fond;
    for (int d = 0; d < NB_DIRECTIONS; ++d) {
        for (int n = 0; n < NB_IMAGES; ++n) {
            // The explosion pictures are the same for every direction.
            const int chiffre = n < IMAGE_EXPLOSION ? d : 0;
            char nom[64];
            fabrique_nom_roquette(nom, sizeof nom, n, chiffre);
            printf("Nom du fichier : %s i %d, j %d\n", nom, d, n);
            fflush(NULL);
            roq_surfaces->images[d][n] = img_secure_load(nom);
            image_transparente(roq_surfaces->images[d][n]);
        }
        SDL_Surface *premiere = roq_surfaces->images[d][0];
        sdl_rect_affecte(&roq_surfaces->tailles[d], 0, 0, static_cast<Uint16>(premiere->w),
                         static_cast<Uint16>(premiere->h));
    }
}

void roquette_tire(int x, int y, int direction, int delai, Sint32 *nombre)
{
    Verrou verrou;
    VERIFIE(direction >= 0 && direction < NB_DIRECTIONS);
    auto *roquette = static_cast<type_roquette *>(calloc(1, sizeof(type_roquette)));
    VERIFIE(roquette != nullptr);

    const int X = x * TAB_JEU_CASE;
    const int Y = y * TAB_JEU_CASE;
    const int w = roq_surfaces->tailles[direction].w;
    const int h = roq_surfaces->tailles[direction].h;
    --*nombre;
    roquette->nombre = nombre;
    roquette->position.w = static_cast<Uint16>(w);
    roquette->position.h = static_cast<Uint16>(h);
    roquette->ancien_x = X;
    roquette->ancien_y = Y;

    // Just outside the shooter's cell, centred across the line of flight.
    int px;
    int py;
    switch (direction) {
    case HAUT:
        px = X + (TAB_JEU_CASE - w) / 2;
        py = Y - h;
        break;
    case BAS:
        px = X + (TAB_JEU_CASE - w) / 2;
        py = Y + TAB_JEU_CASE;
        printf("Pos (%d, %d) (%d, %d)\n", x, y, px / TAB_JEU_CASE, py / TAB_JEU_CASE);
        break;
    case DROITE:
        px = X + TAB_JEU_CASE;
        py = Y + (TAB_JEU_CASE - h) / 2;
        break;
    default:
        px = X + GAUCHE_DX;
        py = Y + GAUCHE_DY;
        break;
    }
    roquette->position.x = static_cast<Sint16>(px);
    roquette->position.y = static_cast<Sint16>(py);

    if (tab_jeu_case_vide(px / TAB_JEU_CASE, py / TAB_JEU_CASE)) {
        son_joue(SON_ROQ_TIR);
    } else {
        // The neighbour is taken: the rocket starts in the shooter's own cell and hits there.
        printf("Explose dans le joueur !!\n");
        roquette_recule(roquette);
    }
    roquette->image = 0;
    roquette->direction = direction;
    roquette->delai = delai;
    roquette->manche = tab_jeu_manche();

    ++en_vol;
    if (!fil_lance(roquette_vol, roquette)) {
        --en_vol;
        ++*nombre;
        free(roquette);
    }
}

int roquette_en_vol()
{
    Verrou verrou;
    return en_vol;
}

Sint32 roquette_accelere(Sint32 delai)
{
    return delai > DELAI_MINIMUM ? delai - 1 : delai;
}

const type_roquette_surfaces *roquette_etat()
{
    Verrou verrou;
    return roq_surfaces;
}
