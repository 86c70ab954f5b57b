#include "gst_bombe.h"

#include <cstdio>
#include <cstdlib>

#include "gst_divers.h"
#include "gst_etre.h"
#include "gst_obstacle.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"

namespace {

constexpr int DERNIERE_ETAPE = BOMBE_ETAPE_FIN - 1;  // the second explosion picture
constexpr int BLESSURE_POSEUR = -50;                // the owner still on his own bomb's cell

// Down, left, up, right: one cell in each direction.
constexpr int flamme_pas[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};

type_bmb_tab *bmb_tab = nullptr;

void fabrique_nom_bombe(char *nom, size_t taille, int numero)
{
    snprintf(nom, taille, "./Images/bombe/bombe0%d.gif", numero);
}

int en_explosion(const type_bombe *bombe)
{
    return bombe->etape >= BOMBE_ETAPE_EXPLOSION && bombe->etape <= DERNIERE_ETAPE;
}

// The cell a laid bomb lies on.
int case_x(const type_bombe *bombe)
{
    return bombe->position.x / TAB_JEU_CASE;
}

int case_y(const type_bombe *bombe)
{
    return bombe->position.y / TAB_JEU_CASE;
}

// A bomb laid before the board was laid anew belongs to a round that is over: it may still
// draw and restore, but the cells, beings and stocks are the new round's.
int de_cette_manche(const type_bombe *bombe)
{
    return bombe->manche == tab_jeu_manche();
}

int se_touchent(const SDL_Rect &a, const SDL_Rect &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The next free record from index round the ring, marked as taken; -1 when all are under way.
int prend_record()
{
    for (int k = 0; k < BOMBE_ANNEAU; ++k) {
        const int i = (bmb_tab->index + k) % BOMBE_ANNEAU;
        type_bombe *bombe = bmb_tab->bombes[i];
        if (bombe->en_cours) continue;
        bombe->en_cours = 1;
        bmb_tab->index = (i + 1) % BOMBE_ANNEAU;
        return i;
    }
    return -1;
}

int demarre(int numero, int (*processus)(void *))
{
    if (fil_lance(processus, bmb_tab->bombes[numero])) return 1;
    bmb_tab->bombes[numero]->en_cours = 0;
    bmb_tab->bombes[numero]->etape = BOMBE_ETAPE_FIN;
    return 0;
}

// The background under the bomb, from the pristine picture: fond may hold another bomb's
// explosion there, which would come back as a ghost when this one is restored.
void sauve_fond(type_bombe *bombe)
{
    SDL_Surface *depuis = fond_pur() != nullptr ? fond_pur() : bombe->surfaces->fond;
    SDL_Rect zone = bombe->position;
    SDL_UpperBlit(depuis, &zone, bombe->sauvegarde, nullptr);
}

// Draws into fond, within zone only, the current picture of every bomb under way there except
// sauf; one whose thread has not drawn yet has no picture, and one that has ended neither.
void redessine_dans(const SDL_Rect *zone, const type_bombe *sauf)
{
    if (bmb_tab == nullptr) return;
    for (type_bombe *autre : bmb_tab->bombes) {
        if (autre == sauf || !autre->en_cours) continue;
        if (autre->etape == BOMBE_ETAPE_ATTENTE || autre->etape > DERNIERE_ETAPE) continue;
        if (!se_touchent(autre->position, *zone)) continue;
        type_bombe_surfaces *s = autre->surfaces;
        SDL_SetClipRect(s->fond, zone);
        SDL_Rect source = s->source;
        SDL_Rect vers = autre->position;
        SDL_UpperBlit(s->images[autre->etape], &source, s->fond, &vers);
        SDL_SetClipRect(s->fond, nullptr);
    }
}

// Puts the saved background back into fond, with whatever other bomb shares the rectangle.
void remet_fond(type_bombe *bombe)
{
    SDL_Rect source = bombe->surfaces->source;
    SDL_Rect vers = bombe->position;
    SDL_UpperBlit(bombe->sauvegarde, &source, bombe->surfaces->fond, &vers);
    redessine_dans(&bombe->position, bombe);
}

// An obstacle that a new round laid on the cell of a bomb from the round before is drawn on
// the screen only, so it comes back once the bomb has put its background there.
void redessine_obstacle(const type_bombe *bombe)
{
    const type_case &c = tab_jeu_case(case_x(bombe), case_y(bombe));
    if (c.genre == CASE_OBSTACLE) obstacle_redessine(static_cast<type_obstacle *>(c.objet));
}

// -- the six drawing operations; the flame walk hands the last three out -------------------

void bombe_rafraichit(type_bombe *bombe)
{
    ecran_rafraichit_rect(bombe->surfaces->ecran, &bombe->position);
}

// The saved background goes back into fond first, so ticking pictures never pile up there.
void bombe_dessine(type_bombe *bombe)
{
    type_bombe_surfaces *s = bombe->surfaces;
    remet_fond(bombe);
    SDL_Surface *image = s->images[bombe->etape];
    SDL_Rect source = s->source;
    SDL_Rect vers = bombe->position;
    SDL_UpperBlit(image, &source, s->ecran, &vers);
    source = s->source;
    vers = bombe->position;
    SDL_UpperBlit(image, &source, s->fond, &vers);
    bombe_rafraichit(bombe);
}

void bombe_efface(type_bombe *bombe)
{
    SDL_Rect source = bombe->surfaces->source;
    SDL_Rect vers = bombe->position;
    SDL_UpperBlit(bombe->sauvegarde, &source, bombe->surfaces->ecran, &vers);
}

void bombe_restaure_fond(type_bombe *bombe)
{
    type_bombe_surfaces *s = bombe->surfaces;
    remet_fond(bombe);
    SDL_Rect depuis = bombe->position;
    SDL_Rect vers = bombe->position;
    SDL_UpperBlit(s->fond, &depuis, s->ecran, &vers);
    bombe_rafraichit(bombe);
}

void bombe_dessine_flamme(type_bombe *bombe)
{
    type_bombe_surfaces *s = bombe->surfaces;
    SDL_Rect source = s->source;
    SDL_Rect vers = bombe->position;
    SDL_UpperBlit(s->images[bombe->etape], &source, s->ecran, &vers);
    bombe_rafraichit(bombe);
}

void bombe_efface_flamme(type_bombe *bombe)
{
    type_bombe_surfaces *s = bombe->surfaces;
    SDL_Rect depuis = bombe->position;
    SDL_Rect vers = bombe->position;
    SDL_UpperBlit(s->fond, &depuis, s->ecran, &vers);
}

// -- the explosion -------------------------------------------------------------------------

void bombe_touche_poseur(type_bombe *bombe)
{
    type_etre *poseur = bombe->poseur;
    if (poseur->case_x != case_x(bombe) || poseur->case_y != case_y(bombe)) return;
    etre_blesse(poseur, BLESSURE_POSEUR);
    tab_jeu_affecte(poseur->case_x, poseur->case_y, poseur, CASE_ETRE);
}

// Each flame stops at the first cell that is not empty, which takes the hit; portee keeps the
// empty cells crossed, which are the ones that show the flame.
void bombe_calcule_flammes(type_bombe *bombe)
{
    const int puissance = bombe->portee[0];
    const int cx = case_x(bombe);
    const int cy = case_y(bombe);
    for (int d = 0; d < 4; ++d) {
        int traversees = 0;
        for (int j = 1; j <= puissance; ++j) {
            if (tab_jeu_flamme(cx + j * flamme_pas[d][0], cy + j * flamme_pas[d][1]) == 0) break;
            ++traversees;
        }
        bombe->portee[d] = traversees;
    }
}

void bombe_pour_chaque_flamme(type_bombe *bombe, void (*operation)(type_bombe *))
{
    const Sint16 x = bombe->position.x;
    const Sint16 y = bombe->position.y;
    for (int d = 0; d < 4; ++d) {
        for (int j = 1; j <= bombe->portee[d]; ++j) {
            bombe->position.x = static_cast<Sint16>(x + j * flamme_pas[d][0] * TAB_JEU_CASE);
            bombe->position.y = static_cast<Sint16>(y + j * flamme_pas[d][1] * TAB_JEU_CASE);
            operation(bombe);
        }
    }
    bombe->position.x = x;
    bombe->position.y = y;
}

void bombe_explose(type_bombe *bombe)
{
    son_joue(SON_EXPLOSE);
    if (!de_cette_manche(bombe)) {
        // The new round's board is not this bomb's: no cell freed, no hit, no flame drawn.
        for (Sint32 &p : bombe->portee) p = 0;
        return;
    }
    tab_jeu_vide_case_bombe(bombe);
    bombe_touche_poseur(bombe);
    bombe_calcule_flammes(bombe);
}

// The picture of the current step, and at the explosion what the explosion does.
void bombe_montre_etape(type_bombe *bombe)
{
    bombe_dessine(bombe);
    if (bombe->etape == BOMBE_ETAPE_EXPLOSION) bombe_explose(bombe);
    if (en_explosion(bombe)) bombe_pour_chaque_flamme(bombe, bombe_dessine_flamme);
}

void bombe_termine(type_bombe *bombe)
{
    bombe_restaure_fond(bombe);
    bombe_pour_chaque_flamme(bombe, bombe_rafraichit);
    if (de_cette_manche(bombe))
        ++*bombe->nombre;
    else
        redessine_obstacle(bombe);
    bombe->en_cours = 0;
}

// Every step is worked under the lock and every wait is made without it; the board sets a
// ticking bomb off by raising its step under the same lock, so the step read after a wait is
// always the one to show next. A flame that came before the thread's first turn has already
// set the bomb off, and that is not undone here.
int bombe_processus(void *donnee)
{
    auto *bombe = static_cast<type_bombe *>(donnee);
    Uint32 delai;
    {
        Verrou verrou;
        if (bombe->etape == BOMBE_ETAPE_ATTENTE) bombe->etape = 0;
        delai = static_cast<Uint32>(bombe->delai);
        bombe_montre_etape(bombe);
    }
    for (;;) {
        attente(delai);
        Verrou verrou;
        bombe_efface(bombe);
        if (en_explosion(bombe)) bombe_pour_chaque_flamme(bombe, bombe_efface_flamme);
        if (++bombe->etape > DERNIERE_ETAPE) {
            bombe_termine(bombe);
            return 0;
        }
        bombe_montre_etape(bombe);
    }
}

int bombe_processus_explosion(void *donnee)
{
    auto *bombe = static_cast<type_bombe *>(donnee);
    Uint32 delai;
    {
        Verrou verrou;
        son_joue(SON_EXPLOSE);
        bombe->etape = BOMBE_ETAPE_EXPLOSION;
        delai = static_cast<Uint32>(bombe->delai);
        bombe_dessine(bombe);
    }
    for (;;) {
        attente(delai);
        Verrou verrou;
        bombe_efface(bombe);
        if (++bombe->etape > DERNIERE_ETAPE) {
            bombe_restaure_fond(bombe);
            bombe->en_cours = 0;
            return 0;
        }
        bombe_dessine(bombe);
    }
}

}  // namespace

void bombe_cree(SDL_Surface *ecran, SDL_Surface *fond)
{
    Verrou verrou;
    bmb_tab = static_cast<type_bmb_tab *>(calloc(1, sizeof(type_bmb_tab)));
    VERIFIE(bmb_tab != nullptr);
    auto *surfaces = static_cast<type_bombe_surfaces *>(calloc(1, sizeof(type_bombe_surfaces)));
    VERIFIE(surfaces != nullptr);

    for (int i = 0; i < BOMBE_NB_IMAGES; ++i) {
        char nom[64];
        fabrique_nom_bombe(nom, sizeof nom, i);
        surfaces->images[i] = img_secure_load(nom);
        image_transparente(surfaces->images[i]);
    }
    sdl_rect_affecte(&surfaces->source, 0, 0, static_cast<Uint16>(surfaces->images[0]->w),
                     static_cast<Uint16>(surfaces->images[0]->h));
    surfaces->ecran = ecran;
    surfaces->fond = fond;

    bmb_tab->index = 0;
    const SDL_PixelFormat *format = ecran->format;
    for (type_bombe *&bombe : bmb_tab->bombes) {
        bombe = static_cast<type_bombe *>(calloc(1, sizeof(type_bombe)));
        VERIFIE(bombe != nullptr);
        bombe->surfaces = surfaces;
        bombe->sauvegarde = SDL_CreateRGBSurface(
            SDL_HWSURFACE, surfaces->source.w, surfaces->source.h, format->BitsPerPixel,
            format->Rmask, format->Gmask, format->Bmask, format->Amask);
        VERIFIE(bombe->sauvegarde != nullptr);
        // Never used yet counts as burnt out: nothing of it is in fond to draw again.
        bombe->etape = BOMBE_ETAPE_FIN;
    }
}

void bombe_pose(type_etre *etre, int puissance, int delai, Sint32 *nombre, type_etre *poseur)
{
    Verrou verrou;
    const int cx = tab_jeu_arrondi_case(etre->position.x);
    const int cy = tab_jeu_arrondi_case(etre->position.y);
    if (!tab_jeu_case_contient(cx, cy, CASE_VIDE) && !tab_jeu_case_contient(cx, cy, CASE_ETRE))
        return;
    // With all sixteen under way the bomb is not laid, as on a cell that refuses it.
    const int numero = prend_record();
    if (numero < 0) return;
    type_bombe *bombe = bmb_tab->bombes[numero];

    son_joue(SON_POSE_BOMBE);
    --*nombre;
    bombe->nombre = nombre;
    bombe->portee[0] = puissance;
    bombe->delai = delai;
    bombe->poseur = poseur;
    sdl_rect_affecte(&bombe->position, static_cast<Sint16>(cx * TAB_JEU_CASE),
                     static_cast<Sint16>(cy * TAB_JEU_CASE), bombe->surfaces->source.w,
                     bombe->surfaces->source.h);
    sauve_fond(bombe);
    bombe->manche = tab_jeu_manche();
    // The cell refers to it from now on, before its thread first runs.
    bombe->etape = BOMBE_ETAPE_ATTENTE;
    const type_case avant = tab_jeu_case(cx, cy);
    tab_jeu_affecte(cx, cy, bombe, CASE_BOMBE);
    if (!demarre(numero, bombe_processus)) {
        tab_jeu_affecte(cx, cy, avant.objet, avant.genre);
        ++*nombre;
    }
}

void bombe_explosion(int x, int y, int delai)
{
    Verrou verrou;
    const int numero = prend_record();
    if (numero < 0) return;
    type_bombe *bombe = bmb_tab->bombes[numero];
    bombe->delai = delai;
    bombe->etape = BOMBE_ETAPE_ATTENTE;
    sdl_rect_affecte(&bombe->position, static_cast<Sint16>(x), static_cast<Sint16>(y),
                     bombe->surfaces->source.w, bombe->surfaces->source.h);
    sauve_fond(bombe);
    demarre(numero, bombe_processus_explosion);
}

void bombe_redessine_fond(const SDL_Rect *zone)
{
    Verrou verrou;
    redessine_dans(zone, nullptr);
}

int bombe_en_cours()
{
    Verrou verrou;
    if (bmb_tab == nullptr) return 0;
    int n = 0;
    for (const type_bombe *bombe : bmb_tab->bombes) n += bombe->en_cours;
    return n;
}

const type_bmb_tab *bombe_anneau()
{
    Verrou verrou;
    return bmb_tab;
}
